// A headless game scene driven like a player would: the real scene builder, frames of 1/60 s, touches
// queued through the engine's input, a private data folder and a recording audio output.
#pragma once

#include "TempDir.h"
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/GameControllerServices.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/AudioOutput.h"
#include "engine/render/Camera.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/TweenManager.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "rewards/RewardLayouts.h"
#include "screens/GameScene.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseRemoteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace blockhat::test {

// Remembers every clip and haptic tap asked for.
class RecordingAudio : public engine::AudioOutput {
  public:
    std::vector<std::string> effects;
    std::vector<engine::HapticStrength> taps;

    void PlayEffect(std::string_view clipPath, float /*volume*/) override { effects.emplace_back(clipPath); }
    void PlayMusic(std::string_view /*clipPath*/, float /*volume*/) override {}
    void StopMusic() override {}
    void SetMusicVolume(float /*volume*/) override {}
    void StopAllEffects() override {}
    void Haptic(engine::HapticStrength strength) override { taps.push_back(strength); }

    [[nodiscard]] int Count(std::string_view clip) const {
        return static_cast<int>(std::count(effects.begin(), effects.end(), std::string(clip)));
    }
    [[nodiscard]] int CountPrefix(std::string_view prefix) const {
        return static_cast<int>(std::count_if(effects.begin(), effects.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
};

// A saved tray piece from rows of text ('#' a cell).
inline BlockData PieceFromRows(std::initializer_list<std::string_view> rows, int colour = 0) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.begin()->size());
    Array2D<std::int32_t> m(w, h, 0);
    int y = 0;
    for (std::string_view row : rows) {
        for (int x = 0; x < w; ++x) m(x, y) = row[static_cast<std::size_t>(x)] == '#' ? 1 : 0;
        ++y;
    }
    return BlockData(std::move(m), colour);
}

// The reward and daily screens registered for one test, and every template forgotten after it, so
// that later tests of the binary find the registry as they expect it.
struct RewardLayoutsForTest {
    RewardLayoutsForTest() { RegisterRewardLayouts(); }
    ~RewardLayoutsForTest() { PrefabsManager::Clear(); }
    RewardLayoutsForTest(const RewardLayoutsForTest&) = delete;
    RewardLayoutsForTest& operator=(const RewardLayoutsForTest&) = delete;
};

// Records what the turn loop asks of the application services.
class RecordingServices : public GameControllerServices {
  public:
    bool awardOpens = true;
    int numGames = 0;
    int plays = 0;
    int finishes = 0;
    int rateAsks = 0;
    int allScores = 0;
    std::vector<std::pair<std::string, int>> posted;
    std::vector<std::pair<int, float>> awards;
    void AddNumGames(int num) override { numGames += num; }
    void LogPlayOneGame(bool, GameMode) override { ++plays; }
    void LogFinishOneGame(bool, GameMode) override { ++finishes; }
    void PostScoreToLeaderboard(const std::string& id, int score) override { posted.emplace_back(id, score); }
    void PostAllScoresOnce() override { ++allScores; }
    bool ShowRateUs() override {
        ++rateAsks;
        return false;
    }
    int GetScoresLayer(bool, GameMode, int score) override { return score >= 100 ? 2 : 0; }
    bool ShowCheckpointHatAward(int numHat, engine::Vec3, float startScale) override {
        awards.emplace_back(numHat, startScale);
        return awardOpens;
    }
};

class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousPath_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        previousStore_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::AudioOutput::SetCurrent(&audio);
        engine::Input::Reset();
        GameController::isHex = false;
        GameController::isTutorialStatic = false;
        GameController::gameState = GameState::Playing;
    }

    void TearDown() override {
        engine_.reset();
        engine::Input::Reset();
        engine::AudioOutput::SetCurrent(nullptr);
        GameController::gameMode = GameMode::Classic;
        GameController::gameState = GameState::Playing;
        Board::matrixWidth = Board::matrixHeight = 10;
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::PlayerPrefs::Attach(std::move(previousStore_));
        engine::Application::SetPersistentDataPath(previousPath_);
    }

    // Builds the game scene for a mode (a fresh engine each time) and runs its first frame.
    GameController& Start(GameMode mode, unsigned seed = 7u) {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        engine::Random::InitState(seed);
        GameController::gameMode = mode;
        controller = &BuildGameScene();
        Frames(1);
        board = controller->boardMono.get();
        tray = controller->blockListMono.get();
        return *controller;
    }

    // Leaves the scene as a killed app would: objects gone, and the saved games read again from the file.
    void Kill() {
        engine_.reset();
        controller = nullptr;
        board = nullptr;
        tray = nullptr;
        ProgressData::ResetSharedProgressDataForTests();
    }

    // A fresh, empty engine without a game scene (for scenes and screens built by the test itself).
    void StartEmptyScene() {
        Kill();
        engine_ = std::make_unique<engine::Engine>();
    }

    void Frames(int n) { engine_->Run(n, 1.0f / 60.0f); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }

  public:
    // Replaces the tray by these pieces, in order (public: case tables arrange scenes through them).
    void SetTray(std::vector<std::optional<BlockData>> pieces) {
        tray->RemoveAllBlocks();
        (void)tray->RandomBlocks(&pieces);
        Frames(20);  // the pieces slide to their slots
    }

    // Rebuilds the board with these cells filled (colour 1).
    void SetBoard(const std::vector<CellIndex>& filled) {
        TileMatrix saved(Board::matrixWidth, Board::matrixHeight);
        for (CellIndex c : filled) saved(c.x, c.y) = TileData(1, 0, 0);
        board->InitBoard(&saved);
        Frames(1);
    }

  protected:
    // Waits out the timed start of a time-mode or daily game (its messages and the ice) until play begins.
    void WaitForTimedStart() {
        Seconds(GameController::kMessageSeconds + GameController::kPlayAfterBegin + 0.1f);
    }

    // Puts ice cells on the board, grown (SetBoard removes the ones the timed start scattered).
    void AddIce(const std::vector<CellIndex>& cells) {
        for (CellIndex c : cells) board->PlaceIceTile(c, 0, 0.0f);
        Frames(10);
    }

    [[nodiscard]] Block& Piece(int slot) const {
        Block* b = tray->listBlocks.at(static_cast<std::size_t>(slot)).get();
        EXPECT_NE(b, nullptr);
        return *b;
    }

    [[nodiscard]] static engine::Vec2 ToScreen(engine::Vec3 world) {
        const engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        return camera->WorldToScreenPoint(engine::Vec2{world.x, world.y});
    }

    // Where the piece's centre must be for its top-left cell to lie over board cell (x, y); x or y may
    // be off the board.
    [[nodiscard]] engine::Vec3 PieceCentreOver(const Block& piece, int x, int y) const {
        const engine::Vec3 c00 = board->matrix(0, 0)->transform().position();
        const float cellX = c00.x + Board::tileWidth * static_cast<float>(x);
        const float cellY = c00.y - Board::tileHeight * static_cast<float>(y);
        return {cellX + piece.blockWidth / 2.0f - Board::tileWidth / 2.0f,
                cellY - piece.blockHeight / 2.0f + Board::tileHeight / 2.0f, 0.0f};
    }

    // Presses on the piece in a slot, drags it so that its top-left cell is over (x, y), and lets go;
    // then lets `after` seconds of frames run.
    void Drop(int slot, int x, int y, float after = 0.5f) {
        Block& piece = Piece(slot);
        const engine::Vec3 from = piece.transform().position();
        engine::Input::Queue(engine::InputEvent::Down(ToScreen(from)));
        Frames(12);  // the 0.1 s lift ends
        const engine::Vec3 centre = PieceCentreOver(piece, x, y);
        const engine::Vec3 finger = centre - engine::Vec3{0.0f, 1.0f + piece.blockHeight / 2.0f, 0.0f};
        engine::Input::Queue(engine::InputEvent::Move(ToScreen(finger)));
        Frames(2);
        engine::Input::Queue(engine::InputEvent::Up(ToScreen(finger)));
        Frames(1);
        Seconds(after);
    }

    // A press and release on the piece in the next frame.
    void Tap(int slot) {
        const engine::Vec3 at = Piece(slot).transform().position();
        engine::Input::Queue(engine::InputEvent::Down(ToScreen(at)));
        Frames(1);
        engine::Input::Queue(engine::InputEvent::Up(ToScreen(at)));
        Frames(1);
    }

    [[nodiscard]] int FilledCount() const {
        int n = 0;
        for (int x = 0; x < board->matrixFill.width(); ++x)
            for (int y = 0; y < board->matrixFill.height(); ++y)
                if (board->matrixFill(x, y)) ++n;
        return n;
    }

    engine::LogCapture log;
    RecordingAudio audio;
    testing_support::TempDir dir_;
    GameController* controller = nullptr;
    Board* board = nullptr;
    BlockList* tray = nullptr;

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::string previousPath_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

}  // namespace blockhat::test
