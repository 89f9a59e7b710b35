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

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxPlacements = 400;
constexpr int kSlideInFrames = 20;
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

Vec3 FingerFor(const Board& board, const Block& piece, blockhat::CellIndex at) {
    const Vec3 c00 = board.matrix(0, 0)->transform().position();
    const float cellX = c00.x + Board::tileWidth * static_cast<float>(at.x);
    const float cellY = c00.y - Board::tileHeight * static_cast<float>(at.y);
    const Vec3 centre{cellX + piece.blockWidth / 2.0f - Board::tileWidth / 2.0f,
                      cellY - piece.blockHeight / 2.0f + Board::tileHeight / 2.0f, 0.0f};
    return centre - Vec3{0.0f, GameController::kLiftSquare + piece.blockHeight / 2.0f, 0.0f};
}

class Run {
  public:
    explicit Run(unsigned seed) {
        blockhat::ProgressData::ResetSharedProgressDataForTests();
        engine_ = std::make_unique<engine::Engine>();
        engine::Random::InitState(seed);
        GameController::isHex = false;
        GameController::gameMode = blockhat::GameMode::Classic;
        blockhat::RegisterGameScenes();
        launch_ = blockhat::CreateLaunchServices(std::nullopt);
        Tick(kSlideInFrames);
        controller_ = GameController::instance.get();
    }

    void Tick(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Tick(kFrame);
            ++frames_;
            if (gameOverFrame_ == 0 && GameController::gameState == GameState::GameOver)
                gameOverFrame_ = frames_;
        }
    }

    void Event(const char* kind, Vec3 world, engine::InputEvent event) {
        script_ += fmt::format("{:.4f} {} world {:.4f} {:.4f}\n", static_cast<double>(frames_) * kFrame, kind,
                               world.x, world.y);
        engine::Input::Queue(event);
    }

    bool Settle() {
        for (int guard = 0; guard < 60 * 30; ++guard) {
            if (GameController::gameState == GameState::GameOver && !controller_->sequenceRunning())
                return false;
            if (!controller_->sequenceRunning() && GameController::gameState == GameState::Playing)
                return true;
            Tick(1);
        }
        return false;
    }

    // One placement; nothing when no piece fits. dragFrame is the frame the piece is held over its cell,
    // dropFrame the frame of the drop.
    std::optional<Move> Place(int& dragFrame, int& dropFrame) {
        if (!Settle()) return std::nullopt;
        Board& board = *controller_->boardMono;
        blockhat::BlockList& tray = *controller_->blockListMono;
        const std::optional<Move> move = BestMove(board, tray);
        if (!move) return std::nullopt;
        Block& piece = *tray.listBlocks[move->slot];
        const Vec3 from = piece.transform().position();
        const engine::Camera& camera = *engine::Camera::main();
        Event("down", from,
              engine::InputEvent::Down(camera.WorldToScreenPoint(engine::Vec2{from.x, from.y})));
        Tick(10);
        const Vec3 finger = FingerFor(board, piece, move->at);
        const engine::Vec2 screen = camera.WorldToScreenPoint(engine::Vec2{finger.x, finger.y});
        Event("move", finger, engine::InputEvent::Move(screen));
        Tick(4);
        dragFrame = frames_;
        Event("up", finger, engine::InputEvent::Up(screen));
        dropFrame = frames_ + 1;
        Tick(kSlideInFrames);
        return move;
    }

    void Quit() { script_ += fmt::format("{:.4f} quit\n", static_cast<double>(frames_) * kFrame); }

    [[nodiscard]] const std::string& script() const { return script_; }
    [[nodiscard]] int frames() const { return frames_; }
    [[nodiscard]] GameController* controller() const { return controller_; }
    // The first frame that ended with the game over (the no-moves sequence starts), or 0.
    [[nodiscard]] int gameOverFrame() const { return gameOverFrame_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    blockhat::LaunchServices launch_;
    GameController* controller_ = nullptr;
    std::string script_;
    int frames_ = 0;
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

    Run run(seed);
    if (run.controller() == nullptr) {
        std::fprintf(stderr, "the launch services opened no game scene\n");
        return 1;
    }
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
