// The audio manager and the buttons' click feedback: the sound, music and haptics switches, the bird
// song, and what a tap on an enabled or a disabled button does.
#include "../PresentationFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ButtonFeedback.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "services/VersionConfig.h"

namespace blockhat::test {
namespace {

// Helpers build the manager and buttons on demand, so a test can change the shared settings record
// before the manager starts, as the sound-off test does. Calls to the audio backend are recorded
// and counted by their text; a shorter text such as "effect" also catches calls that carry a clip
// name after it.
class AudioManagerTest : public PresentationTest {
  protected:
    // The object gets AudioManager's own object name, and one frame runs so the new component has
    // had its first update before a test reads the recorded calls.
    AudioManager& MakeManager() {
        engine::GameObject& o = *engine::GameObject::Create(std::string(AudioManager::kObjectName));
        AudioManager& manager = o.AddComponent<AudioManager>();
        Frames(1);
        return manager;
    }
    // A button on a camera canvas, with a hit area of its own.
    engine::GameObject& MakeButton(bool toggle = false) {
        engine::GameObject& canvas = *engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::SoundButton>();
        engine::GameObject& o = *engine::GameObject::Create("Button", &canvas);
        // The tests tap at world (0, 0), so this 2 by 2 image gives the button an area there to be
        // hit.
        o.AddComponent<engine::ui::Image>("").size = {2.0f, 2.0f};
        if (toggle)
            o.AddComponent<engine::ui::Toggle>();
        else
            o.AddComponent<engine::ui::Button>();
        // Nothing here adds ButtonClickSound or ButtonPressedEffect, yet tests look them up on the
        // returned object. SoundButton on the canvas equips the button, and this frame gives it
        // the chance.
        Frames(1);
        return o;
    }
    // Press and release go to the same screen point but in separate frames, so the button sees a
    // press in one frame and the lift in the next.
    void Tap(engine::Vec2 world) {
        const engine::Vec2 screen = camera->WorldToScreenPoint(world);
        engine::Input::Queue(engine::InputEvent::Down(screen));
        Frames(1);
        engine::Input::Queue(engine::InputEvent::Up(screen));
        Frames(1);
    }
};

TEST_F(AudioManagerTest, MusicStartsWithTheManagerAndMusicOffStopsItAndTheBirdSong) {
    AudioManager& manager = MakeManager();
    EXPECT_EQ(Count("music Sounds/musicBackground"), 1);
    EXPECT_TRUE(AudioManager::musicPlaying());
    manager.PlayBirdSings();
    EXPECT_EQ(Count("ambient Sounds/birdSings_"), 1);

    // The switch is just a field in the shared record; the call to UpdateMusic below is what
    // applies it to music that is already playing.
    GameData::GetSharedGamedata().isMusicOff = true;
    AudioManager::UpdateMusic();
    EXPECT_EQ(Count("stop music"), 1);
    EXPECT_EQ(Count("stop ambient"), 1);
    EXPECT_FALSE(AudioManager::musicPlaying());
    // No bird sings while the music is off.
    manager.PlayBirdSings();
    // Counts add up over the test, so a total still at 1 means the second PlayBirdSings made no
    // call.
    EXPECT_EQ(Count("ambient Sounds/birdSings_"), 1);
    // Back on: the loop starts again, once.
    GameData::GetSharedGamedata().isMusicOff = false;
    AudioManager::UpdateMusic();
    // A repeated update must not restart a loop that is already running: one start with the
    // manager and one after switching back on make the 2 expected below.
    AudioManager::UpdateMusic();
    EXPECT_EQ(Count("music Sounds/musicBackground"), 2);
}

TEST_F(AudioManagerTest, BirdsSingNowAndThenOnTheGameClockWhileTheMusicPlays) {
    MakeManager();
    // The gap is turned into frames at 60 to the second, with two to spare. After the longest gap
    // at least one song must have come; shorter gaps may give more, hence the "at least" check.
    Frames(static_cast<int>(AudioManager::kBirdSongMaxGap * 60.0f) + 2);
    EXPECT_GE(Count("ambient Sounds/birdSings_"), 1);
    const int sung = Count("ambient Sounds/birdSings_");
    GameData::GetSharedGamedata().isMusicOff = true;
    AudioManager::UpdateMusic();
    // With the music off, another full longest gap passes, so a song that was still being
    // scheduled would show up as a count above the one saved before.
    Frames(static_cast<int>(AudioManager::kBirdSongMaxGap * 60.0f) + 2);
    EXPECT_EQ(Count("ambient Sounds/birdSings_"), sung);
}

TEST_F(AudioManagerTest, WithSoundOffNoEffectPlaysButTheMusicStillDoes) {
    // Set before the manager exists, so the music expected below has to start even though sound is
    // already off.
    GameData::GetSharedGamedata().isSoundOff = true;
    MakeManager();
    AudioManager::PlaySound("Sounds/drop");
    EXPECT_EQ(Count("effect"), 0);
    EXPECT_EQ(Count("music Sounds/musicBackground"), 1);
    GameData::GetSharedGamedata().isSoundOff = false;
    AudioManager::PlaySound("Sounds/drop");
    EXPECT_EQ(Count("effect Sounds/drop"), 1);
}

TEST_F(AudioManagerTest, HapticsOffMakesNoTapAnywhere) {
    MakeManager();
    engine::GameObject& button = MakeButton();
    GameData::GetSharedGamedata().isVibrationOff = true;
    // Two routes to a haptic are tried, a direct request and the button's own tap feedback, and
    // the single count of "haptic" covers both.
    AudioManager::Haptic(engine::HapticStrength::Heavy);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Count("haptic"), 0);
    EXPECT_EQ(Count("effect Sounds/buttonClicked"), 1) << "the click still sounds";
    GameData::GetSharedGamedata().isVibrationOff = false;
    AudioManager::Haptic(engine::HapticStrength::Heavy);
    // Turning the setting on is not enough for this request: the build constant VIBRATE must be
    // true as well, otherwise the expected count stays 0.
    EXPECT_EQ(Count("haptic heavy"), VersionConfig::VIBRATE ? 1 : 0);
    (void)button;
}

// A tap on an enabled button clicks and taps; on a disabled one (plain or greyed) it only taps; with
// sound off it only taps.
TEST_F(AudioManagerTest, ATapClicksOnlyOnAnInteractiveButton) {
    MakeManager();
    struct Case {
        const char* name;
        bool toggle;
        int disable;  // 0 enabled, 1 SetInteractable(false), 2 grey look
        bool soundOff;
        int clicks;
    };
    for (const Case c : {Case{"enabled", false, 0, false, 1}, Case{"disabled", false, 1, false, 0},
                         Case{"greyed", false, 2, false, 0}, Case{"sound off", false, 0, true, 0},
                         Case{"toggle", true, 0, false, 1}, Case{"disabled toggle", true, 1, false, 0}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject& o = MakeButton(c.toggle);
        // The toggle rows must find a Button here too, because the "disabled toggle" row calls
        // SetInteractable through this pointer.
        auto* button = o.GetComponent<engine::ui::Button>();
        ASSERT_NE(o.GetComponent<engine::ui::ButtonClickSound>(), nullptr) << "SoundButton equipped it";
        if (c.disable == 1) button->SetInteractable(false);
        if (c.disable == 2) button->SetGreyLook();
        // Written in every round, so the "sound off" row does not carry over into the toggle rows
        // that follow it.
        GameData::GetSharedGamedata().isSoundOff = c.soundOff;
        // Drops the calls of earlier rounds and of the setup, so the counts below belong to this
        // one tap.
        audio.ClearCalls();
        Tap({0.0f, 0.0f});
        EXPECT_EQ(Count("effect Sounds/buttonClicked"), c.clicks);
        EXPECT_EQ(Count("haptic light"), 1);
        // Destroying the canvas takes the button with it. Otherwise an old button would still lie
        // at (0, 0) when the next round taps there.
        engine::GameObject::Destroy(o.transform().parent()->gameObject());
        Frames(1);
    }
}

TEST_F(AudioManagerTest, APressedButtonShrinksUntilTheFingerLifts) {
    engine::GameObject& o = MakeButton();
    auto* effect = o.GetComponent<engine::ui::ButtonPressedEffect>();
    ASSERT_NE(effect, nullptr);
    const engine::Vec2 screen = camera->WorldToScreenPoint(engine::Vec2(0.0f, 0.0f));
    engine::Input::Queue(engine::InputEvent::Down(screen));
    Frames(2);
    EXPECT_TRUE(effect->pressed());
    EXPECT_NEAR(o.transform().localScale.x, engine::ui::ButtonPressedEffect::kPressedScale, 1e-6f);
    engine::Input::Queue(engine::InputEvent::Up(screen));
    Frames(2);
    EXPECT_FALSE(effect->pressed());
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 1.0f);
    // A disabled button does not move.
    o.GetComponent<engine::ui::Button>()->SetInteractable(false);
    engine::Input::Queue(engine::InputEvent::Down(screen));
    Frames(2);
    EXPECT_FALSE(effect->pressed());
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 1.0f);
}

}  // namespace
}  // namespace blockhat::test

#include "core/GameControllerAudio.h"

namespace blockhat::test {
namespace {

// The turn loop's and the rewards' sounds and taps follow the settings record at once, whatever the
// copy they were started with.
TEST_F(AudioManagerTest, TheGamesSoundsAndTapsFollowTheSwitchesAtOnce) {
    // Created before the switches change, so a copy of the settings taken now would still say "on"
    // and the two zero counts below would fail.
    const GameControllerAudio game;  // started with everything on
    GameData& data = GameData::GetSharedGamedata();
    data.isSoundOff = true;
    data.isVibrationOff = true;
    game.Play("Sounds/drop");
    game.Tap(engine::HapticStrength::Heavy);
    EXPECT_EQ(Count("effect"), 0);
    EXPECT_EQ(Count("haptic"), 0);
    data.isSoundOff = false;
    data.isVibrationOff = false;
    game.Play("Sounds/drop");
    game.Tap(engine::HapticStrength::Heavy);
    // Exactly 1 also shows that the sound asked for while the switch was off was dropped, not held
    // back and played later.
    EXPECT_EQ(Count("effect Sounds/drop"), 1);
    EXPECT_EQ(Count("haptic heavy"), VersionConfig::VIBRATE ? 1 : 0);
}

}  // namespace
}  // namespace blockhat::test
