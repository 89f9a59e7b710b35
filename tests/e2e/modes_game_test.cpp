// Plans the scripted rotate, hard and double-cross games of the end-to-end tests: plays the real game scene
// headless with a fixed seed, writes the touches as input scripts and what the real binary must reach (its
// saved games, scores and the frames worth a picture).
//
// Usage: modes_game_planner OUTDIR MODE SEED1 SEED2      (MODE: rotate, hard or double_cross)
// Writes OUTDIR/part1.txt and OUTDIR/planned1.gd (the saved games when part one ends), OUTDIR/expected.txt
// ("frames1 F", "score1 S", "shot F" and per mode: "turned ROWS", "held ROWS"; "dotted_score S",
// "final_score S", "placements P") and, for double cross, OUTDIR/part2.txt played after a restart.
//
// rotate: taps the rotate button of a piece that can turn, places the turned piece, turns a second piece
//   and keeps it in the tray, places one more piece; the tray's saved matrix must be the turned one.
// hard: eight placements, the tray topped up to three pieces after each one.
// double_cross: fills the board without clearing until dots appear, then plays the placement clearing the
//   most lines until one clears lines over dotted tiles (part one ends there); resumed, it plays on until
//   no piece fits: the game ends at once.
#include "ScriptedSceneRun.h"
#include "SquareDrop.h"
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/LineClear.h"
#include "core/LinePoints.h"
#include "core/LineScan.h"
#include "core/PieceFit.h"
#include "core/ShapeText.h"
#include "core/Tile.h"
#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveLoadProgress.h"
#include "services/FirebaseRemoteConfig.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using blockhat::Block;
using blockhat::BlockList;
using blockhat::Board;
using blockhat::CellIndex;
using blockhat::GameController;
using blockhat::GameMode;
using blockhat::GameState;
using engine::Vec3;

constexpr int kMaxPlacements = 300;
// Frames a dragged piece is held over its cell before the drop (the line markers fade in meanwhile).
constexpr int kHoldFrames = 16;
// Frames after a tap on a rotate button until the quarter turn (0.1 s) is surely over.
constexpr int kTurnFrames = 12;

struct Move {
    std::size_t slot = 0;
    CellIndex at;
    int lines = 0;
};

// The first fit of the piece in a slot, in board order.
std::optional<Move> FitOf(const Board& board, const BlockList& tray, std::size_t slot) {
    const Block* piece = slot < tray.listBlocks.size() ? tray.listBlocks[slot].get() : nullptr;
    if (piece == nullptr) return std::nullopt;
    if (const auto fit = blockhat::FirstFit(board.CurrentCells(), piece->renderMatrix))
        return Move{slot, *fit, 0};
    return std::nullopt;
}

// The placement clearing the most lines (or, with `fewest`, the fewest); among equals the first in tray
// order and board order.
std::optional<Move> BestMove(const Board& board, const BlockList& tray, bool fewest = false) {
    const blockhat::FillGrid cells = board.CurrentCells();
    std::optional<Move> best;
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x) {
                const CellIndex at(x, y);
                if (!blockhat::MatrixFitsAt(cells, piece->renderMatrix, at)) continue;
                const int lines = static_cast<int>(
                    blockhat::PreviewColumnLines(cells, piece->renderMatrix, at).boardLines.size() +
                    blockhat::PreviewRowLines(cells, piece->renderMatrix, at).boardLines.size());
                if (!best || (fewest ? lines < best->lines : lines > best->lines)) best = Move{i, at, lines};
            }
    }
    return best;
}

// What the rules clear when the piece is placed at `at`: the board with the piece's cells filled in.
blockhat::ClearPlan ClearAfter(const blockhat::FillGrid& cells, const blockhat::IntMatrix& shape,
                               CellIndex at) {
    blockhat::FillGrid after = cells;
    for (int i = 0; i < shape.width(); ++i)
        for (int j = 0; j < shape.height(); ++j)
            if (shape(i, j) != 0) after(at.x + i, at.y + j).filled = true;
    return blockhat::PlanLineClear(after, GameMode::DoubleCross, at, shape.width(), shape.height());
}

int DoubleCrossLinePoints(const blockhat::ClearPlan& clear) {
    return blockhat::LinePoints(GameMode::DoubleCross, static_cast<int>(clear.rows.size()),
                                static_cast<int>(clear.cols.size()), clear.totalNumDots, 0);
}

// The placement whose clear scores the most line points (none: the first fit); among equals the first in
// tray order and board order.
std::optional<Move> RichestMove(const Board& board, const BlockList& tray) {
    const blockhat::FillGrid cells = board.CurrentCells();
    std::optional<Move> best;
    int bestPoints = -1;
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x) {
                const CellIndex at(x, y);
                if (!blockhat::MatrixFitsAt(cells, piece->renderMatrix, at)) continue;
                const blockhat::ClearPlan clear = ClearAfter(cells, piece->renderMatrix, at);
                const int points = DoubleCrossLinePoints(clear);
                if (points > bestPoints) {
                    bestPoints = points;
                    best = Move{i, at, static_cast<int>(clear.rows.size() + clear.cols.size())};
                }
            }
    }
    return best;
}

bool AnyDots(const Board& board) {
    for (int x = 0; x < board.matrixFill.width(); ++x)
        for (int y = 0; y < board.matrixFill.height(); ++y)
            if (const blockhat::Tile* t = board.TileAt(x, y); t != nullptr && t->myNumDots > 0) return true;
    return false;
}

class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    Run(unsigned seed, GameMode mode) : ScriptedSceneRun(seed, false, mode) {}

    Board& board() const { return *controller().boardMono; }
    BlockList& tray() const { return *controller().blockListMono; }

    // Drags the piece of a move onto its cell, holding it there a moment. Answers the frame it is held
    // over the cell.
    int Place(const Move& move) {
        Block& piece = *tray().listBlocks[move.slot];
        const Vec3 from = piece.transform().position();
        const engine::Camera& camera = *engine::Camera::main();
        Event("down", from,
              engine::InputEvent::Down(camera.WorldToScreenPoint(engine::Vec2{from.x, from.y})));
        Tick(10);
        const Vec3 finger = testing_support::FingerForSquareDrop(board(), piece, move.at);
        const engine::Vec2 screen = camera.WorldToScreenPoint(engine::Vec2{finger.x, finger.y});
        Event("move", finger, engine::InputEvent::Move(screen));
        Tick(kHoldFrames);
        const int held = frames();
        Event("up", finger, engine::InputEvent::Up(screen));
        Tick(blockhat::e2e::kSlideInFrames);
        return held;
    }

    // Taps the rotate button of a slot and waits for the turn.
    void TurnSlot(std::size_t slot) {
        engine::ui::Button* button = tray().buttonRotates.at(slot).get();
        Tap(button->transform().position());
        Tick(kTurnFrames);
    }

    [[nodiscard]] int gameOverFrame() const { return gameOverFrame_; }

  protected:
    void AfterFrame() override {
        if (gameOverFrame_ == 0 && GameController::gameState == GameState::GameOver)
            gameOverFrame_ = frames();
    }

  private:
    int gameOverFrame_ = 0;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "modes_game_planner: %s\n", message.c_str());
    return 1;
}

struct Plan {
    std::string part1;
    std::string part2;
    std::string expected;
};

// Rotate mode: two turns by tapping, the first turned piece placed, the second kept in the tray.
int PlanRotate(unsigned seed, Plan& plan) {
    Run run(seed, GameMode::CanRotate);
    if (!run.Settle()) return Fail("the rotate game did not start");
    auto turnable = [&run](std::optional<std::size_t> except) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < run.tray().listBlocks.size(); ++i)
            if (i != except && run.tray().listBlocks[i]->CheckBlockCanRotate()) return i;
        return std::nullopt;
    };
    // The slot index is also the button's: the tray binds button i to the piece in slot i when it fills.
    const std::optional<std::size_t> first = turnable(std::nullopt);
    if (!first) return Fail("no piece of the first tray can turn");
    const std::string before = blockhat::MatrixToRows(run.tray().listBlocks[*first]->renderMatrix);
    run.TurnSlot(*first);
    Block& turnedPiece = *run.tray().listBlocks[*first];
    const std::string turned = blockhat::MatrixToRows(turnedPiece.renderMatrix);
    if (turned == before || turnedPiece.rotateDegree != 90)
        return Fail("the tap on the rotate button did not turn");
    const std::optional<Move> place = FitOf(run.board(), run.tray(), *first);
    if (!place) return Fail("the turned piece fits nowhere");
    (void)run.Place(*place);
    if (!run.Settle()) return Fail("the game ended after the first placement");
    // Two pieces are left (the tray refills only when empty); the buttons keep their slots, the list
    // closes up: find the button of each left piece.
    auto buttonOf = [&run](std::size_t listIndex) {
        const Block& b = *run.tray().listBlocks[listIndex];
        for (std::size_t k = 0; k < run.tray().buttonRotates.size(); ++k)
            if (b.rotateButton.get() == run.tray().buttonRotates[k].get()) return k;
        return std::size_t{0};
    };
    const std::optional<std::size_t> second = turnable(std::nullopt);
    if (!second) return Fail("no piece left that can turn");
    run.TurnSlot(buttonOf(*second));
    const std::string held = blockhat::MatrixToRows(run.tray().listBlocks[*second]->renderMatrix);
    if (run.tray().listBlocks[*second]->rotateDegree != 90) return Fail("the second tap did not turn");
    const int shot = run.frames() - 2;
    const std::size_t other = *second == 0 ? 1 : 0;
    if (const std::optional<Move> last = FitOf(run.board(), run.tray(), other)) {
        (void)run.Place(*last);
        if (!run.Settle()) return Fail("the game ended after the second placement");
    }
    run.Tick(30);
    // The saved tray holds the kept piece with its turned matrix.
    const auto saved = blockhat::ProgressData::GetSharedProgressData().GetGameProgress1010(
        blockhat::persistence::GameMode::CanRotate);
    bool heldSaved = false;
    if (saved && saved->blockList)
        for (const auto& record : *saved->blockList) {
            if (!record || !record->matrix) continue;
            blockhat::IntMatrix m(record->matrix->GetLength(0), record->matrix->GetLength(1), 0);
            for (int x = 0; x < m.width(); ++x)
                for (int y = 0; y < m.height(); ++y) m(x, y) = (*record->matrix)(x, y);
            heldSaved = heldSaved || blockhat::MatrixToRows(m) == held;
        }
    if (!heldSaved) return Fail(fmt::format("the saved tray does not hold the turned piece {}", held));
    const int frames1 = run.frames();
    run.Quit();
    plan.part1 = run.script();
    plan.expected = fmt::format("frames1 {}\nscore1 {}\nshot {}\nturned {}\nheld {}\n", frames1,
                                run.controller().pointsScored(), shot, turned, held);
    return 0;
}

// Hard mode: eight greedy placements, the tray topped up after every one.
int PlanHard(unsigned seed, Plan& plan) {
    Run run(seed, GameMode::Hard);
    int shot = 0;
    for (int k = 0; k < 8; ++k) {
        if (!run.Settle()) return Fail(fmt::format("the hard game ended after {} placements", k));
        std::optional<Move> move;
        for (std::size_t i = 0; i < run.tray().listBlocks.size() && !move; ++i)
            move = FitOf(run.board(), run.tray(), i);
        if (!move) return Fail("no piece of the hard tray fits");
        (void)run.Place(*move);
        shot = run.frames();  // the tray has closed up and the new piece has slid in
        if (run.tray().listBlocks.size() != 3) return Fail("the hard tray was not topped up to three");
    }
    if (!run.Settle()) return Fail("the hard game ended");
    run.Tick(30);
    const int frames1 = run.frames();
    run.Quit();
    plan.part1 = run.script();
    plan.expected =
        fmt::format("frames1 {}\nscore1 {}\nshot {}\n", frames1, run.controller().pointsScored(), shot);
    return 0;
}

// Double cross: greedy until a clear over dotted tiles (part one), then resumed until no piece fits.
int PlanDoubleCross(unsigned seed1, unsigned seed2, Plan& plan) {
    int placements = 0;
    int shot = 0;
    int dottedScore = 0;
    int score1 = 0;
    {
        Run run(seed1, GameMode::DoubleCross);
        bool dottedClear = false;
        while (!dottedClear && placements < kMaxPlacements) {
            if (!run.Settle()) return Fail("the double-cross game ended before a clear over dotted tiles");
            // Until a colour covers ten cells the board is filled without clearing; then lines are cleared.
            const bool dots = AnyDots(run.board());
            const std::optional<Move> move =
                dots ? RichestMove(run.board(), run.tray()) : BestMove(run.board(), run.tray(), true);
            if (!move) return Fail("no piece fits in part one");
            const Block& piece = *run.tray().listBlocks[move->slot];
            // The line points the rules give this placement, from the board before it.
            const blockhat::ClearPlan clear =
                ClearAfter(run.board().CurrentCells(), piece.renderMatrix, move->at);
            const int expected = piece.GetPointScrored() + DoubleCrossLinePoints(clear);
            const int before = run.controller().pointsScored();
            const int held = run.Place(*move);
            ++placements;
            if (dots && move->lines > 0 && clear.totalNumDots > static_cast<int>(clear.removals.size())) {
                if (!run.Settle()) return Fail("the game ended at the dotted clear");
                dottedScore = run.controller().pointsScored() - before;
                if (dottedScore != expected)
                    return Fail(
                        fmt::format("the dotted clear scored {}, the rules say {}", dottedScore, expected));
                shot = held;
                dottedClear = true;
            }
        }
        if (!dottedClear) return Fail("no clear over dotted tiles");
        run.Tick(30);
        score1 = run.controller().pointsScored();
        plan.part1 = run.script();
        plan.expected += fmt::format("frames1 {}\nscore1 {}\nshot {}\ndotted_score {}\n", run.frames(),
                                     score1, shot, dottedScore);
    }
    std::error_code copyError;
    const std::filesystem::path data = engine::Application::persistentDataPath();
    blockhat::SaveLoadProgress::Flush();  // the game saves in the background
    std::filesystem::copy_file(data / "progress.gd", data.parent_path() / "planned1.gd",
                               std::filesystem::copy_options::overwrite_existing, copyError);
    if (copyError) return Fail("no saved game after part one");
    {
        Run run(seed2, GameMode::DoubleCross);
        if (!run.controller().resumedGame()) return Fail("the restarted double-cross game did not resume");
        while (placements < kMaxPlacements && run.Settle()) {
            const std::optional<Move> move = BestMove(run.board(), run.tray());
            if (!move) break;
            (void)run.Place(*move);
            ++placements;
        }
        if (placements >= kMaxPlacements) return Fail("the double-cross game did not end");
        if (run.gameOverFrame() == 0) return Fail("no piece fits, but the game did not end");
        run.Quit(3.0f);
        plan.part2 = run.script();
        plan.expected +=
            fmt::format("final_score {}\nplacements {}\n", run.controller().pointsScored(), placements);
    }
    return 0;
}

using blockhat::e2e::WriteText;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: modes_game_planner OUTDIR rotate|hard|double_cross SEED1 SEED2\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string mode = argv[2];
    const auto seed1 = static_cast<unsigned>(std::stoul(argv[3]));
    const auto seed2 = static_cast<unsigned>(std::stoul(argv[4]));
    const std::filesystem::path data = out / "planned";
    const blockhat::e2e::PlannerProcess process(data);

    Plan plan;
    int result = 0;
    if (mode == "rotate")
        result = PlanRotate(seed1, plan);
    else if (mode == "hard")
        result = PlanHard(seed1, plan);
    else if (mode == "double_cross")
        result = PlanDoubleCross(seed1, seed2, plan);
    else
        result = Fail(fmt::format("unknown mode '{}'", mode));
    if (result != 0) return result;

    if (mode != "double_cross") {
        std::error_code copyError;
        blockhat::SaveLoadProgress::Flush();  // the game saves in the background
        std::filesystem::copy_file(data / "progress.gd", out / "planned1.gd",
                                   std::filesystem::copy_options::overwrite_existing, copyError);
        if (copyError) return Fail("no saved game after part one");
    }
    if (!WriteText(out / "part1.txt", plan.part1) || !WriteText(out / "expected.txt", plan.expected) ||
        (!plan.part2.empty() && !WriteText(out / "part2.txt", plan.part2)))
        return Fail(fmt::format("cannot write the plan into {}", out.string()));
    return 0;
}
