// A simple bot playing whole classic games headless through the real game scene as fast as the machine
// allows: touches, tweens, timed sequences, saves and all. When nothing fits it says "no thanks" to the
// continue offer, confirms, and restarts from the game-over panel, all by touch. Reports placements per
// second of wall-clock time (the saves' waits on the disk count).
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
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/GameScene.h"
#include "services/FirebaseRemoteConfig.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

[[nodiscard]] bool Shown(const engine::Ref<engine::ui::Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->interactable();
}

// The button a player would press on the pop-up now open at the end of a game: confirm a question,
// decline the continue offer, restart from the game-over panel. Nothing while none is up.
struct Answer {
    engine::ui::Button* button = nullptr;
    bool restarts = false;  // the game-over panel's restart: a new game begins
};
Answer EndOfGameAnswer() {
    if (const auto* question = blockhat::CanvasPopupConfirm::instance.get();
        question != nullptr && Shown(question->buttonYes))
        return {question->buttonYes.get(), false};
    auto* offer = dynamic_cast<blockhat::CanvasGameOverContinue*>(blockhat::CanvasGameOver::instance.get());
    if (offer == nullptr) return {};
    if (GameController::gameState == GameState::GameOver && Shown(offer->buttonRestart))
        return {offer->buttonRestart.get(), true};
    if (Shown(offer->buttonNo)) return {offer->buttonNo.get(), false};
    return {};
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

    auto tap = [&](const engine::ui::Button& button) {
        const Vec2 at = ToScreen(button.transform().position());
        engine::Input::Queue(engine::InputEvent::Down(at));
        tick(2);
        engine::Input::Queue(engine::InputEvent::Up(at));
        tick(2);
    };
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Let any running celebration finish; answer the end-of-game pop-ups as they come.
        for (int waited = 0; controller.sequenceRunning() || GameController::gameState != GameState::Playing;
             ++waited) {
            if (waited > 60 * 60) {
                state.SkipWithError(
                    "the game stayed paused for a minute of game time with nothing to answer");
                return;
            }
            if (const Answer answer = EndOfGameAnswer(); answer.button != nullptr) {
                tap(*answer.button);
                if (answer.restarts) {
                    ++games;
                    tick(15);
                }
            } else {
                tick(1);
            }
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
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.counters["placements_per_s_wall"] =
        wallSeconds > 0 ? static_cast<double>(placements) / wallSeconds : 0;
    state.counters["frames_per_placement"] =
        placements > 0 ? static_cast<double>(frames) / static_cast<double>(placements) : 0.0;
    state.counters["games"] = static_cast<double>(games);
    state.counters["score"] = controller.pointsScored();
}

BENCHMARK(BM_GameBotPlacements)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

// A refill of the tray inside the game scene: the board half full (a saved grid), the tray emptied,
// then filled again at random, pieces, cells and the fit tests against the board included. The frame
// that destroys the emptied pieces is not timed.
void BM_TrayRefillInGame(benchmark::State& state) {
    engine::LogCapture quiet;
    BotWorld world;
    engine::Engine engine;
    engine::Random::InitState(2026u);
    GameController::isHex = false;
    GameController::gameMode = blockhat::GameMode::Classic;
    GameController& controller = blockhat::BuildGameScene();
    engine.Tick(kFrame);
    Board& board = *controller.boardMono;
    blockhat::TileMatrix saved(10, 10);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if ((x * 7 + y * 3) % 5 < 2 && y != 4) saved(x, y) = blockhat::TileData(1, 0, 0);
    board.InitBoard(&saved);
    blockhat::BlockList& tray = *controller.blockListMono;
    for (auto _ : state) {
        state.PauseTiming();
        tray.RemoveAllBlocks();
        engine.Tick(kFrame);
        state.ResumeTiming();
        benchmark::DoNotOptimize(tray.RandomBlocks(nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrayRefillInGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
