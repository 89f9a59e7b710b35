// A simple bot playing classic games headless through the real game scene as fast as the machine allows:
// touches, tweens, timed sequences, saves and all. Reports placements per second.
#include "SquareDrop.h"
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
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
#include "services/FirebaseRemoteConfig.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

using blockhat::Block;
using blockhat::Board;
using blockhat::GameController;
using blockhat::GameState;
using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// One move the bot can make: a tray slot and the board cell for the piece's top-left cell.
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

Vec2 ToScreen(Vec3 world) {
    return engine::Camera::main()->WorldToScreenPoint(Vec2{world.x, world.y});
}

// The world point under the finger that puts the piece's top-left cell over board cell `at`.
// A private data folder and in-memory settings for the whole run.
class BotWorld {
  public:
    BotWorld() {
        std::random_device device;
        dir_ = std::filesystem::temp_directory_path() / ("blockhat-bot-" + std::to_string(device()));
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        previous_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        blockhat::GameData::ResetSharedGamedataForTests();
        blockhat::ProgressData::ResetSharedProgressDataForTests();
        blockhat::FirebaseRemoteConfig::ResetToDefaults();
    }
    ~BotWorld() {
        blockhat::GameData::ResetSharedGamedataForTests();
        blockhat::ProgressData::ResetSharedProgressDataForTests();
        engine::PlayerPrefs::Attach(std::move(previous_));
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BotWorld(const BotWorld&) = delete;
    BotWorld& operator=(const BotWorld&) = delete;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::SettingsStore> previous_;
};

void BM_GameBotPlacements(benchmark::State& state) {
    engine::LogCapture quiet;  // the game logs every drop
    BotWorld world;
    engine::Engine engine;
    engine::Random::InitState(2026u);
    GameController::isHex = false;
    GameController::gameMode = blockhat::GameMode::Classic;
    GameController& controller = blockhat::BuildGameScene();
    engine.Tick(kFrame);

    std::int64_t placements = 0;
    std::int64_t games = 1;
    std::int64_t frames = 0;
    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
        frames += n;
    };

    for (auto _ : state) {
        // Let any running celebration or end-of-moves sequence finish.
        while (controller.sequenceRunning() || GameController::gameState == GameState::Pause) tick(1);
        if (GameController::gameState == GameState::GameOver) {
            controller.RestartGame();
            ++games;
            tick(15);
        }
        Board& board = *controller.boardMono;
        blockhat::BlockList& tray = *controller.blockListMono;
        const std::optional<Move> move = FindMove(board, tray);
        if (!move) {
            tick(1);
            continue;
        }
        Block& piece = *tray.listBlocks[static_cast<std::size_t>(move->slot)];
        engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
        tick(8);
        const Vec2 finger = ToScreen(testing_support::FingerForSquareDrop(board, piece, move->at));
        engine::Input::Queue(engine::InputEvent::Move(finger));
        tick(1);
        engine::Input::Queue(engine::InputEvent::Up(finger));
        tick(8);
        ++placements;
    }
    state.counters["placements_per_s"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
    state.counters["frames_per_placement"] =
        placements > 0 ? static_cast<double>(frames) / static_cast<double>(placements) : 0.0;
    state.counters["games"] = static_cast<double>(games);
    state.counters["score"] = controller.pointsScored();
}

BENCHMARK(BM_GameBotPlacements)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
