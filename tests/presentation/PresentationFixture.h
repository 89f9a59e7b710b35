// A small world for the theme and audio tests: an engine with a main camera, an in-memory settings store,
// a fresh shared settings record and a silent audio output that records what would play.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/SilentAudioOutput.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/theme/ThemeModeController.h"

namespace blockhat::test {

// The engine's settings store, registry, theme, audio and game mode live outside the fixture and
// outlast a test, so SetUp and TearDown both reset most of them. A derived fixture that overrides
// either must call this version too.
class PresentationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Attach hands back the store that was in use; it is kept here and attached again as the
        // last step of TearDown.
        previousStore_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        GameData::ResetSharedGamedataForTests();
        engine::ResourceRegistry::Shared().Clear();
        ThemeModeController::Reset();
        AudioManager::ResetForTests();
        engine::AudioOutput::SetCurrent(&audio);
        engine::Input::Reset();
        engine_ = std::make_unique<engine::Engine>();
        // The camera object is created only once the engine exists.
        engine::GameObject& cameraObject = *engine::GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The engine goes first, while the audio output, registry and settings store it ran with
        // are still in place.
        engine_.reset();
        engine::Input::Reset();
        // The current output points at a member of this fixture, so it must be cleared before the
        // fixture is destroyed.
        engine::AudioOutput::SetCurrent(nullptr);
        ThemeModeController::Reset();
        AudioManager::ResetForTests();
        // SetUp does not set the mode, so a test that changes it would otherwise pass it on to the
        // next one.
        GameController::gameMode = GameMode::Classic;
        engine::ResourceRegistry::Shared().Clear();
        GameData::ResetSharedGamedataForTests();
        engine::PlayerPrefs::Attach(std::move(previousStore_));
    }

    static void RegisterSprite(const std::string& path) {
        engine::ResourceRegistry::Shared().RegisterSprite(path, engine::Image(4, 4), engine::SpriteInfo{});
    }
    // Skin s of a folder with `sprites` cell sprites and, when asked, its night and day empty-cell sprites.
    static void RegisterSkin(const std::string& folder, int s, int sprites, bool night = true,
                             bool day = true) {
        // Sprites count from 0: skin 2 with 3 sprites registers the folder name followed by 2_0,
        // 2_1 and 2_2.
        for (int n = 0; n < sprites; ++n)
            RegisterSprite(folder + std::to_string(s) + "_" + std::to_string(n));
        if (night) RegisterSprite(folder + std::to_string(s) + "_theme_0");
        if (day) RegisterSprite(folder + std::to_string(s) + "_theme_1");
    }

    [[nodiscard]] int Count(std::string_view prefix) const {
        const auto calls = audio.calls();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; an empty prefix counts every call.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    // The step is fixed at a sixtieth of a second, so 30 frames stand for half a second of game
    // time.
    void Frames(int n) { engine_->Run(n, 1.0f / 60.0f); }

    engine::SilentAudioOutput audio;
    engine::Camera* camera = nullptr;

  private:
    std::unique_ptr<engine::SettingsStore> previousStore_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace blockhat::test
