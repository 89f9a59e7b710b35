// Plans the scripted classic game behind the documentation's pictures of the square game: plays the real
// game scene headless with a fixed seed, always taking the placement that clears the most lines, and
// writes the drags as one input script and the frames worth a picture.
//
// Usage: square_screenshots_planner OUTDIR SEED
// Writes OUTDIR/game.txt (the script) and OUTDIR/frames.txt: "start F" (the tray has slid in), "drag F"
// (the first piece held over the board), "combo F" (the drop of the first placement clearing two or more
// lines), "no_moves F" (the board dimmed because no piece fits, before the question to continue), "end F".
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/LineScan.h"
#include "core/PieceFit.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "screens/GameScene.h"
#include "screens/SceneRegistry.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/app/LaunchServices.h"

#include "ScriptedSceneRun.h"
#include "SquareDrop.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using blockhat::Block;
using blockhat::Board;
using blockhat::GameController;
using blockhat::GameState;
using engine::Vec3;

constexpr int kMaxPlacements = 400;
using blockhat::e2e::kSlideInFrames;
// Frames from the start of the no-moves sequence until the whole board is dimmed (1.36 s), and one more.
constexpr int kDimmedFrames = 83;

struct Move {
    std::size_t slot = 0;
    blockhat::CellIndex at;
    int lines = 0;
};

// The placement clearing the most lines; among equals the first in tray order and board order.
std::optional<Move> BestMove(const Board& board, const blockhat::BlockList& tray) {
    const blockhat::FillGrid cells = board.CurrentCells();
    std::optional<Move> best;
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        for (int y = 0; y < cells.height(); ++y) {
            for (int x = 0; x < cells.width(); ++x) {
                const blockhat::CellIndex at(x, y);
                if (!blockhat::MatrixFitsAt(cells, piece->renderMatrix, at)) continue;
                const int lines = static_cast<int>(
                    blockhat::PreviewColumnLines(cells, piece->renderMatrix, at).boardLines.size() +
                    blockhat::PreviewRowLines(cells, piece->renderMatrix, at).boardLines.size());
                if (!best || lines > best->lines) best = Move{i, at, lines};
            }
        }
    }
    return best;
}

// One run of the game scene, recording the touches it makes and the frame the game ended.
class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    explicit Run(unsigned seed) : ScriptedSceneRun(seed, false, blockhat::GameMode::Classic) {}

    // One placement; nothing when no piece fits. dragFrame is the frame the piece is held over its cell,
    // dropFrame the frame of the drop.
    std::optional<Move> Place(int& dragFrame, int& dropFrame) {
        if (!Settle()) return std::nullopt;
        Board& board = *controller().boardMono;
        blockhat::BlockList& tray = *controller().blockListMono;
        const std::optional<Move> move = BestMove(board, tray);
        if (!move) return std::nullopt;
        Block& piece = *tray.listBlocks[move->slot];
        const Vec3 from = piece.transform().position();
        const engine::Camera& camera = *engine::Camera::main();
        Event("down", from,
              engine::InputEvent::Down(camera.WorldToScreenPoint(engine::Vec2{from.x, from.y})));
        Tick(10);
        const Vec3 finger = testing_support::FingerForSquareDrop(board, piece, move->at);
        const engine::Vec2 screen = camera.WorldToScreenPoint(engine::Vec2{finger.x, finger.y});
        Event("move", finger, engine::InputEvent::Move(screen));
        Tick(4);
        dragFrame = frames();
        Event("up", finger, engine::InputEvent::Up(screen));
        dropFrame = frames() + 1;
        Tick(kSlideInFrames);
        return move;
    }

    // The first frame that ended with the game over (the no-moves sequence starts), or 0.
    [[nodiscard]] int gameOverFrame() const { return gameOverFrame_; }

  protected:
    void AfterFrame() override {
        if (gameOverFrame_ == 0 && GameController::gameState == GameState::GameOver)
            gameOverFrame_ = frames();
    }

  private:
    int gameOverFrame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: square_screenshots_planner OUTDIR SEED\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed = static_cast<unsigned>(std::stoul(argv[2]));
    const std::filesystem::path data = out / "planned";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    engine::LogCapture quiet;
    engine::Application::SetPersistentDataPath(data.string());
    auto previous = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    blockhat::GameData::ResetSharedGamedataForTests();
    blockhat::FirebaseRemoteConfig::ResetToDefaults();

    Run run(seed);  // exits when the launch services open no game scene
    const int start = run.frames();
    int firstDrag = 0;
    int combo = 0;
    int placements = 0;
    for (; placements < kMaxPlacements; ++placements) {
        int drag = 0;
        int drop = 0;
        const std::optional<Move> move = run.Place(drag, drop);
        if (!move) break;
        if (placements == 0) firstDrag = drag;
        if (combo == 0 && move->lines >= 2) combo = drop;
    }
    if (placements >= kMaxPlacements || combo == 0) {
        std::fprintf(stderr, "after %d placements: no combo or no end of the game\n", placements);
        return 1;
    }
    // The no-moves sequence dims the board diagonal by diagonal (the last one is dimmed 1.36 s after the
    // start) and then asks to continue: the picture is taken in between.
    run.Tick(180);
    if (run.gameOverFrame() == 0) {
        std::fprintf(stderr, "no piece fits, but the game did not end\n");
        return 1;
    }
    const int noMoves = run.gameOverFrame() + kDimmedFrames;
    run.Quit();
    std::ofstream(out / "game.txt") << run.script();
    std::ofstream(out / "frames.txt") << fmt::format("start {}\ndrag {}\ncombo {}\nno_moves {}\nend {}\n",
                                                     start + 1, firstDrag, combo, noMoves, run.frames());
    engine::PlayerPrefs::Attach(std::move(previous));
    return 0;
}
