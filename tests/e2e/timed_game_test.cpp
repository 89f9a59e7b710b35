// Plans a scripted timed game (time mode or the daily challenge) for the end-to-end test: plays the real
// game scene headless with a fixed seed, aiming its placements at the ice, and writes the touches as an
// input script for the real binary, with what the binary must show.
//
// Usage: timed_game_planner OUTDIR MODE SEED PLAN
//   MODE is time_mode or daily_mode; PLAN is "win" (clear every ice cell in time, then press the end
//   screen's button: restart or OK) or a number N (make N placements, then let the clock run out).
// Writes OUTDIR/game.txt (the script) and OUTDIR/expected.txt: "playing F" (the first frame of play),
// "shot F" (a frame with ice and the clock after a few placements), "end F" (the frame the end screen has
// slid in), "placements P", "ice_cleared I", "final_score S", "result win|timeup".
#include "ScriptedSceneRun.h"
#include "SquareDrop.h"
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/LineScan.h"
#include "core/PieceFit.h"
#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "rewards/CanvasGameOverWonDailyMode.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/CanvasPopupConfirmWatchAds.h"
#include "services/FirebaseRemoteConfig.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

using blockhat::Block;
using blockhat::Board;
using blockhat::CellIndex;
using blockhat::GameController;
using blockhat::GameState;
using engine::Vec3;

constexpr int kMaxPlacements = 200;
// Frames an end screen takes to slide in and count its score up, with a margin.
constexpr int kEndScreenFrames = 90;

struct Move {
    std::size_t slot = 0;
    CellIndex at;
    int iceCleared = 0;
    int value = 0;
};

[[nodiscard]] bool IsIce(const Board& board, int x, int y) {
    const engine::GameObject* o = board.matrixFill(x, y).get();
    return o != nullptr && o->CompareTag("TileIce");
}

[[nodiscard]] int IceLeft(const Board& board) {
    int n = 0;
    for (int x = 0; x < board.matrixFill.width(); ++x)
        for (int y = 0; y < board.matrixFill.height(); ++y)
            if (IsIce(board, x, y)) ++n;
    return n;
}

// The placement that clears the most ice; then the most lines; then the one that fills most cells in the
// lines that still hold ice (building towards clearing them). Ties go to the first in tray and board order.
std::optional<Move> BestMove(const Board& board, const blockhat::BlockList& tray) {
    const blockhat::FillGrid cells = board.CurrentCells();
    std::vector<int> iceInColumn(static_cast<std::size_t>(cells.width()), 0);
    std::vector<int> iceInRow(static_cast<std::size_t>(cells.height()), 0);
    for (int x = 0; x < cells.width(); ++x)
        for (int y = 0; y < cells.height(); ++y)
            if (IsIce(board, x, y)) {
                ++iceInColumn[static_cast<std::size_t>(x)];
                ++iceInRow[static_cast<std::size_t>(y)];
            }
    std::optional<Move> best;
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        const blockhat::IntMatrix& shape = piece->renderMatrix;
        for (int x = 0; x < cells.width(); ++x) {
            for (int y = 0; y < cells.height(); ++y) {
                const CellIndex at(x, y);
                if (!blockhat::MatrixFitsAt(cells, shape, at)) continue;
                const std::vector<int> columns = blockhat::PreviewColumnLines(cells, shape, at).boardLines;
                const std::vector<int> rows = blockhat::PreviewRowLines(cells, shape, at).boardLines;
                std::set<std::pair<int, int>> cleared;
                for (int cx : columns)
                    for (int cy = 0; cy < cells.height(); ++cy)
                        if (IsIce(board, cx, cy)) cleared.emplace(cx, cy);
                for (int cy : rows)
                    for (int cx = 0; cx < cells.width(); ++cx)
                        if (IsIce(board, cx, cy)) cleared.emplace(cx, cy);
                int towards = 0;
                for (int i2 = 0; i2 < shape.width(); ++i2)
                    for (int j = 0; j < shape.height(); ++j)
                        if (shape(i2, j) != 0)
                            towards += iceInColumn[static_cast<std::size_t>(x + i2)] +
                                       iceInRow[static_cast<std::size_t>(y + j)];
                const int lines = static_cast<int>(columns.size() + rows.size());
                const int value = static_cast<int>(cleared.size()) * 1000 + lines * 100 + towards;
                if (!best || value > best->value) best = Move{i, at, static_cast<int>(cleared.size()), value};
            }
        }
    }
    return best;
}

class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    Run(unsigned seed, blockhat::GameMode mode) : ScriptedSceneRun(seed, false, mode) {}

    // One placement aimed at the ice; nothing once the game is over or no piece fits.
    std::optional<Move> Place() {
        if (!Settle()) return std::nullopt;
        if (playingFrame_ == 0) playingFrame_ = frames();
        Board& board = *controller().boardMono;
        blockhat::BlockList& tray = *controller().blockListMono;
        const std::optional<Move> move = BestMove(board, tray);
        if (!move) return std::nullopt;
        Block& piece = *tray.listBlocks[move->slot];
        Drag(piece.transform().position(), testing_support::FingerForSquareDrop(board, piece, move->at));
        return move;
    }

    // Runs frames until the game's end screen has opened: the daily win screen with its gifts or the
    // game-over panel (false when the guard runs out first).
    bool WaitForTheEndScreen(bool daily, int guardFrames) {
        for (int i = 0; i < guardFrames; ++i) {
            if (daily ? static_cast<bool>(engine::GameObject::Find("CanvasGameOverWonDailyMode"))
                      : static_cast<bool>(blockhat::CanvasGameOver::instance))
                return true;
            Tick(1);
        }
        return false;
    }

    [[nodiscard]] int playingFrame() const { return playingFrame_; }

  private:
    int playingFrame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: timed_game_planner OUTDIR MODE SEED PLAN\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string modeName = argv[2];
    const auto seed = static_cast<unsigned>(std::stoul(argv[3]));
    const std::string plan = argv[4];
    if (modeName != "time_mode" && modeName != "daily_mode") {
        std::fprintf(stderr, "timed_game_planner: MODE is time_mode or daily_mode\n");
        return 2;
    }
    const bool daily = modeName == "daily_mode";
    const bool toWin = plan == "win";
    const int placementsBeforeIdle = toWin ? kMaxPlacements : std::stoi(plan);
    const std::filesystem::path data = out / "planned";
    const blockhat::e2e::PlannerProcess process(data);

    Run run(seed, daily ? blockhat::GameMode::DailyMode : blockhat::GameMode::TimeMode);
    int placements = 0;
    int iceCleared = 0;
    int shot = 0;
    while (placements < placementsBeforeIdle) {
        const std::optional<Move> move = run.Place();
        if (!move) break;
        ++placements;
        iceCleared += move->iceCleared;
        if (placements == 4) shot = run.frames();
    }
    Board& board = *run.controller().boardMono;
    const bool won = IceLeft(board) == 0;
    if (toWin != won) {
        std::fprintf(stderr,
                     "timed_game_planner: planned to %s, but %d ice cells are left after %d placements\n",
                     toWin ? "win" : "run out of time", IceLeft(board), placements);
        return 1;
    }
    if (shot == 0) {
        std::fprintf(stderr, "timed_game_planner: fewer than four placements\n");
        return 1;
    }
    // The end: the win sequence or the clock, the dimming, and the end screen sliding in.
    if (!run.WaitForTheEndScreen(daily, 60 * 100)) {
        std::fprintf(stderr, "timed_game_planner: the game did not end\n");
        return 1;
    }
    run.Tick(kEndScreenFrames);
    if (!daily) {
        // A new best that climbed a ranking step: its notice and the medal ladder are read and closed
        // before the panel is looked at.
        run.Tick(static_cast<int>(GameController::kRankingNoticeDelay * 60.0f) + 2);
        if (run.RewardPopupOpen()) {
            run.WaitForRewardPopups();
            run.Tick(kEndScreenFrames);
        }
    }
    const int end = run.frames();
    const int finalScore = run.controller().pointsScored();
    // Press the end screen's button: a gift of the daily win screen (its award is claimed, then the
    // extra-play offer is closed, which leads home), or the time-mode panel's restart.
    if (daily) {
        const engine::Ref<engine::GameObject> winScreen =
            engine::GameObject::Find("CanvasGameOverWonDailyMode");
        const auto* screen =
            winScreen ? winScreen->GetComponent<blockhat::CanvasGameOverWonDailyMode>() : nullptr;
        if (screen == nullptr || screen->giftButtons.empty()) {
            std::fprintf(stderr, "timed_game_planner: no daily win screen with gifts\n");
            return 1;
        }
        run.Tap(screen->giftButtons.front()->transform().position());
        for (int i = 0; i < 60 * 20 && !blockhat::CanvasPopupConfirmWatchAds::instance; ++i) run.Tick(1);
        const blockhat::CanvasPopupConfirmWatchAds* offer =
            blockhat::CanvasPopupConfirmWatchAds::instance.get();
        if (offer == nullptr || !offer->buttonClose) {
            std::fprintf(stderr, "timed_game_planner: no extra-play offer after the prize\n");
            return 1;
        }
        run.Tick(kEndScreenFrames);
        run.Tap(offer->buttonClose->transform().position());
    } else {
        const blockhat::CanvasGameOver* panel = blockhat::CanvasGameOver::instance.get();
        const auto* over = dynamic_cast<const blockhat::CanvasGameOverContinue*>(panel);
        if (over == nullptr || !over->buttonRestart) {
            std::fprintf(stderr, "timed_game_planner: no game-over panel\n");
            return 1;
        }
        run.Tap(over->buttonRestart->transform().position());
    }
    run.Quit(3.0f);
    std::ofstream(out / "game.txt") << run.script();
    std::ofstream(out / "expected.txt") << fmt::format(
        "playing {}\nshot {}\nend {}\nplacements {}\nice_cleared {}\nfinal_score {}\nresult {}\n",
        run.playingFrame(), shot, end, placements, iceCleared, finalScore, won ? "win" : "timeup");
    return 0;
}
