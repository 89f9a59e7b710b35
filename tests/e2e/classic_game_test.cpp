// Plans the scripted classic game of the end-to-end test: plays the real game scene headless with a fixed
// seed, writes the drags it made as two input scripts (before and after a restart) and the state the real
// binary must reach: its saved games after the first part, and the final score.
//
// Usage: classic_game_planner OUTDIR SEED1 SEED2 PLACEMENTS_BEFORE_RESTART
// Writes OUTDIR/part1.txt, OUTDIR/part2.txt, OUTDIR/expected.txt ("frames1 N", "final_score S",
// "placements P") and OUTDIR/planned1.gd (the saved games after the first part).
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/PieceFit.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/GameScene.h"
#include "screens/SceneRegistry.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/app/LaunchServices.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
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
// A game the bot cannot finish within this many placements is a planning failure.
constexpr int kMaxPlacements = 400;
// New pieces slide into the tray from the right; the bot waits for them as a player would.
constexpr int kSlideInFrames = 20;

struct Move {
    int slot = 0;
    blockhat::CellIndex at;
};

std::optional<Move> FindMove(const Board& board, const blockhat::BlockList& tray) {
    const blockhat::FillGrid cells = board.CurrentCells();
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        if (const auto fit = blockhat::FirstFit(cells, piece->renderMatrix))
            return Move{static_cast<int>(i), *fit};
    }
    return std::nullopt;
}

Vec3 FingerFor(const Board& board, const Block& piece, blockhat::CellIndex at) {
    const Vec3 c00 = board.matrix(0, 0)->transform().position();
    const float cellX = c00.x + Board::tileWidth * static_cast<float>(at.x);
    const float cellY = c00.y - Board::tileHeight * static_cast<float>(at.y);
    const Vec3 centre{cellX + piece.blockWidth / 2.0f - Board::tileWidth / 2.0f,
                      cellY - piece.blockHeight / 2.0f + Board::tileHeight / 2.0f, 0.0f};
    return centre - Vec3{0.0f, GameController::kLiftSquare + piece.blockHeight / 2.0f, 0.0f};
}

// One run of the game scene (a process of the real binary), recording the events it is given.
class Run {
  public:
    explicit Run(unsigned seed) {
        blockhat::ProgressData::ResetSharedProgressDataForTests();
        engine_ = std::make_unique<engine::Engine>();
        engine::Random::InitState(seed);
        GameController::isHex = false;
        GameController::gameMode = blockhat::GameMode::Classic;
        // As the binary starts: the launch services open the game scene on the first frame.
        blockhat::RegisterGameScenes();
        launch_ = blockhat::CreateLaunchServices(std::nullopt);
        Tick(kSlideInFrames);
        controller_ = GameController::instance.get();
        if (controller_ == nullptr) {
            std::fprintf(stderr, "the launch services opened no game scene\n");
            std::exit(1);
        }
    }

    void Tick(int n) {
        for (int i = 0; i < n; ++i) engine_->Tick(kFrame);
        frames_ += n;
    }

    // Queues a touch event and writes it to the script at the time of the frame that will see it.
    void Event(const char* kind, Vec3 world, engine::InputEvent event) {
        script_ += fmt::format("{:.4f} {} world {:.4f} {:.4f}\n", static_cast<double>(frames_) * kFrame, kind,
                               world.x, world.y);
        engine::Input::Queue(event);
    }

    // Waits until play can go on; false once the game is over.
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

    // Makes one placement; false when the game is over.
    bool Place() {
        if (!Settle()) return false;
        Board& board = *controller_->boardMono;
        blockhat::BlockList& tray = *controller_->blockListMono;
        const std::optional<Move> move = FindMove(board, tray);
        if (!move) return false;
        Block& piece = *tray.listBlocks[static_cast<std::size_t>(move->slot)];
        const Vec3 from = piece.transform().position();
        const engine::Camera& camera = *engine::Camera::main();
        Event("down", from,
              engine::InputEvent::Down(camera.WorldToScreenPoint(engine::Vec2{from.x, from.y})));
        Tick(10);
        const Vec3 finger = FingerFor(board, piece, move->at);
        const engine::Vec2 screen = camera.WorldToScreenPoint(engine::Vec2{finger.x, finger.y});
        Event("move", finger, engine::InputEvent::Move(screen));
        Tick(4);
        Event("up", finger, engine::InputEvent::Up(screen));
        Tick(kSlideInFrames);
        return true;
    }

    // Answers the question to continue with "no thanks" (a tap on its button), which ends the game.
    void DeclineContinue() {
        Tick(60);  // the question slides in
        const blockhat::CanvasGameOverContinue* popup =
            dynamic_cast<blockhat::CanvasGameOverContinue*>(blockhat::CanvasGameOver::instance.get());
        if (popup == nullptr || !popup->canContinue || !popup->buttonNo) return;
        const Vec3 at = popup->buttonNo->transform().position();
        const engine::Camera& camera = *engine::Camera::main();
        const engine::Vec2 screen = camera.WorldToScreenPoint(engine::Vec2{at.x, at.y});
        Event("down", at, engine::InputEvent::Down(screen));
        Tick(2);
        Event("up", at, engine::InputEvent::Up(screen));
        Tick(2);
    }

    void Quit(float afterSeconds) {
        Tick(static_cast<int>(afterSeconds * 60.0f));
        script_ += fmt::format("{:.4f} quit\n", static_cast<double>(frames_) * kFrame);
    }

    [[nodiscard]] const std::string& script() const { return script_; }
    [[nodiscard]] int frames() const { return frames_; }
    [[nodiscard]] GameController& controller() const { return *controller_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    blockhat::LaunchServices launch_;
    GameController* controller_ = nullptr;
    std::string script_;
    int frames_ = 0;
};

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: classic_game_planner OUTDIR SEED1 SEED2 PLACEMENTS_BEFORE_RESTART\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed1 = static_cast<unsigned>(std::stoul(argv[2]));
    const auto seed2 = static_cast<unsigned>(std::stoul(argv[3]));
    const int before = std::stoi(argv[4]);
    const std::filesystem::path data = out / "planned1";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    engine::LogCapture quiet;
    engine::Application::SetPersistentDataPath(data.string());
    auto previous = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    blockhat::GameData::ResetSharedGamedataForTests();
    blockhat::FirebaseRemoteConfig::ResetToDefaults();

    int placements = 0;
    int frames1 = 0;
    std::string part1;
    {
        Run first(seed1);
        for (int i = 0; i < before; ++i) {
            if (!first.Place()) {
                std::fprintf(stderr, "the game ended after %d placements, before the restart\n", placements);
                return 1;
            }
            ++placements;
        }
        if (!first.Settle()) return 1;
        first.Tick(30);
        frames1 = first.frames();
        part1 = first.script();
    }
    // The first part's saved games, as the real binary must leave them.
    std::error_code copyError;
    std::filesystem::copy_file(data / "progress.gd", out / "planned1.gd",
                               std::filesystem::copy_options::overwrite_existing, copyError);
    if (copyError) {
        std::fprintf(stderr, "no saved game after the first part: %s\n", copyError.message().c_str());
        return 1;
    }
    std::string part2;
    int finalScore = 0;
    {
        Run second(seed2);
        if (!second.controller().resumedGame()) {
            std::fprintf(stderr, "the restarted game did not resume\n");
            return 1;
        }
        while (placements < kMaxPlacements && second.Place()) ++placements;
        if (placements >= kMaxPlacements) {
            std::fprintf(stderr, "the game did not end within %d placements\n", kMaxPlacements);
            return 1;
        }
        second.DeclineContinue();
        second.Quit(3.0f);
        finalScore = second.controller().pointsScored();
        part2 = second.script();
    }
    if (!WriteText(out / "part1.txt", part1) || !WriteText(out / "part2.txt", part2) ||
        !WriteText(out / "expected.txt", fmt::format("frames1 {}\nfinal_score {}\nplacements {}\n", frames1,
                                                     finalScore, placements))) {
        std::fprintf(stderr, "cannot write the plan into %s\n", out.string().c_str());
        return 1;
    }
    engine::PlayerPrefs::Attach(std::move(previous));
    return 0;
}
