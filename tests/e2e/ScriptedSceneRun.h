// Drives the real game scene headless, started as the binary starts it, and writes the touches it makes
// as an input script that the binary replays (shared by the end-to-end planners).
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "rewards/CanvasAddMagicHat.h"
#include "rewards/CanvasDailyReward.h"
#include "rewards/RankingScreens.h"
#include "screens/FocusNavigator.h"
#include "screens/SceneRegistry.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/app/GlobalServices.h"
#include "services/app/LaunchServices.h"

namespace blockhat::e2e {

// The binary's frames under --fixed-step, until a script's step line changes them.
inline constexpr int kStepsPerSecond = 60;
inline constexpr float kFrame = 1.0f / kStepsPerSecond;
// New pieces slide into the tray from the right; a planner waits for them as a player would.
inline constexpr int kSlideInFrames = 20;

// One run of the game scene: one process of the real binary, with the same seed and start-up.
class ScriptedSceneRun {
  public:
    // How the binary was started: with --mode (straight into that game) or plainly (the first scene the
    // launch services choose: the first-run tutorial on an empty data folder, else the main menu).
    enum class Launch { ChosenGame, FirstScene };
    // Whether the runs made from now on answer the reward pop-ups with the keys instead of touches (set
    // before a run starts: a fresh data folder's daily reward opens while it is being made).
    static inline bool rewardsByKeys = false;

    // `beforeFirstFrame` runs on the launch services before the first frame, as the binary's options do
    // (a test clock, the sponsored video card). `stepsPerSecond` is the length of the first frames (see
    // SetStep).
    ScriptedSceneRun(unsigned seed, bool isHex, GameMode mode,
                     const std::function<void(LaunchServices&)>& beforeFirstFrame,
                     int stepsPerSecond = kStepsPerSecond)
        : ScriptedSceneRun(seed, isHex, mode, Launch::ChosenGame, beforeFirstFrame, stepsPerSecond) {}
    ScriptedSceneRun(unsigned seed, bool isHex, GameMode mode, Launch how = Launch::ChosenGame,
                     const std::function<void(LaunchServices&)>& beforeFirstFrame = {},
                     int stepsPerSecond = kStepsPerSecond) {
        ProgressData::ResetSharedProgressDataForTests();
        engine_ = std::make_unique<engine::Engine>();
        engine::Random::InitState(seed);
        GameController::isHex = isHex;
        GameController::gameMode = mode;
        // As the binary starts with --mode: the launch services open the game scene on the first frame.
        GlobalServices::startInChosenGame = how == Launch::ChosenGame;
        RegisterGameScenes();
        launch_ = CreateLaunchServices(std::nullopt);
        if (beforeFirstFrame) beforeFirstFrame(launch_);
        if (stepsPerSecond != kStepsPerSecond) SetStep(stepsPerSecond);
        Tick(kSlideInFrames);
        controller_ = GameController::instance.get();
        // (A run the hook started at the main menu has no game yet.)
        if (controller_ == nullptr && GlobalServices::startInChosenGame) {
            std::fprintf(stderr, "the launch services opened no game scene\n");
            std::exit(1);
        }
        // A fresh data folder shows the daily reward at the first game: it is claimed and closed first.
        WaitForRewardPopups();
    }
    virtual ~ScriptedSceneRun() = default;
    ScriptedSceneRun(const ScriptedSceneRun&) = delete;
    ScriptedSceneRun& operator=(const ScriptedSceneRun&) = delete;

    void Tick(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Tick(step_);
            // As the binary's fixed clock adds up its frames.
            clock_ += static_cast<double>(step_);
            ++frames_;
            AfterFrame();
            ClaimRewardPopups();
        }
    }

    // From the next frame on, every frame lasts 1/stepsPerSecond s, here and (through a script line) in
    // the binary: long waits pass in few frames. Touches want the usual 1/60 s frames.
    void SetStep(int stepsPerSecond) {
        script_ += fmt::format("{:.4f} step 1/{}\n", clock_, stepsPerSecond);
        step_ = 1.0f / static_cast<float>(stepsPerSecond);
    }
    [[nodiscard]] float step() const { return step_; }
    // Frames that last at least `seconds` at the current step.
    [[nodiscard]] int FramesFor(float seconds) const {
        return static_cast<int>(std::ceil(seconds / step_ - 1e-3f));
    }

    // A hat award or the daily reward pop-up is on screen.
    [[nodiscard]] static bool RewardPopupOpen() {
        return static_cast<bool>(CanvasAddMagicHat::instance) ||
               static_cast<bool>(CanvasDailyReward::instance) ||
               static_cast<bool>(CanvasShowNoti::instance) || static_cast<bool>(CanvasYourRanking::instance);
    }

    // Plays until no reward pop-up is open (they are claimed as they come, see ClaimRewardPopups).
    void WaitForRewardPopups() {
        for (int guard = 0; guard < 60 * 30 && RewardPopupOpen(); ++guard) Tick(1);
    }

    // Queues a touch event and writes it to the script at the time of the frame that will see it.
    void Event(const char* kind, engine::Vec3 world, engine::InputEvent event) {
        fingerDown_ = std::string_view(kind) != "up";
        script_ += fmt::format("{:.4f} {} world {:.4f} {:.4f}\n", clock_, kind, world.x, world.y);
        engine::Input::Queue(event);
    }

    // Presses a key for a frame (`name` as scripts write it: "tab", "left", "1", ...), as a player taps it;
    // a key held as briefly never repeats.
    void Press(engine::Key key, std::string_view name) {
        script_ += fmt::format("{:.4f} key down {}\n", clock_, name);
        engine::Input::Queue(engine::InputEvent::KeyDown(key));
        Tick(1);
        script_ += fmt::format("{:.4f} key up {}\n", clock_, name);
        engine::Input::Queue(engine::InputEvent::KeyUp(key));
        Tick(1);
    }

    // Moves the focus ring over `screen` to `target` with Tab and presses it with Enter, as a player
    // without a pointer answers a pop-up. The first Tab only shows the ring; the keys wait until the
    // screen has slid in and owns them. Answers false when the ring cannot reach the button.
    [[nodiscard]] bool PressWithRing(CanvasGame& screen, engine::ui::Button& target) {
        const auto reachable = [&] {
            if (FocusNavigator::ActiveScreen() != &screen || !screen.panelMain ||
                engine::Tweens::IsTweening(&screen.panelMain->transform()))
                return false;
            for (const FocusNavigator::Focusable& focusable : FocusNavigator::FocusableButtons(screen))
                if (focusable.button == &target) return true;
            return false;
        };
        for (int guard = 0; guard < FramesFor(5.0f) && !reachable(); ++guard) Tick(1);
        const auto* ring = screen.gameObject().GetComponent<FocusNavigator>();
        if (!reachable() || ring == nullptr) return false;
        for (int tabs = 0; tabs < 8 && !(FocusNavigator::RingShown() && ring->focused() == &target); ++tabs)
            Press(engine::Key::Tab, "tab");
        if (ring->focused() != &target) return false;
        Press(engine::Key::Enter, "enter");
        return true;
    }

    // Touches a world point: down, then up a few frames later, as a tap on a button.
    void Tap(engine::Vec3 at) {
        const engine::Vec2 screen = engine::Camera::main()->WorldToScreenPoint(engine::Vec2{at.x, at.y});
        Event("down", at, engine::InputEvent::Down(screen));
        Tick(2);
        Event("up", at, engine::InputEvent::Up(screen));
        Tick(2);
    }

    // Picks up the piece at `from`, moves the finger to `finger` and drops it there.
    void Drag(engine::Vec3 from, engine::Vec3 finger) {
        const engine::Camera& camera = *engine::Camera::main();
        Event("down", from,
              engine::InputEvent::Down(camera.WorldToScreenPoint(engine::Vec2{from.x, from.y})));
        Tick(10);
        const engine::Vec2 screen = camera.WorldToScreenPoint(engine::Vec2{finger.x, finger.y});
        Event("move", finger, engine::InputEvent::Move(screen));
        Tick(4);
        Event("up", finger, engine::InputEvent::Up(screen));
        Tick(kSlideInFrames);
    }

    // Waits until play can go on; false once the game is over.
    bool Settle() {
        for (int guard = 0; guard < 60 * 30; ++guard) {
            if (RewardPopupOpen()) {
                Tick(1);
                continue;
            }
            if (GameController::gameState == GameState::GameOver && !controller_->sequenceRunning())
                return false;
            if (!controller_->sequenceRunning() && GameController::gameState == GameState::Playing)
                return true;
            Tick(1);
        }
        return false;
    }

    void Quit(float afterSeconds = 0.0f) {
        Tick(FramesFor(afterSeconds));
        script_ += fmt::format("{:.4f} quit\n", clock_);
    }

    // Frames worth a picture, in order: "daily_shown" (the daily reward has slid in, before its gift) and
    // "claim_" + claim name (an award's buttons at rest, just before the scripted press).
    [[nodiscard]] const std::vector<std::pair<std::string, int>>& rewardMoments() const {
        return rewardMoments_;
    }
    [[nodiscard]] const std::string& script() const { return script_; }
    [[nodiscard]] int frames() const { return frames_; }
    [[nodiscard]] GameController& controller() const { return *controller_; }
    // After a scene change: the game controller of the scene now running (false when it has none).
    bool FollowScene() {
        controller_ = GameController::instance.get();
        return controller_ != nullptr;
    }
    // The long-lived services the run started with (as the binary's launch scene holds them).
    [[nodiscard]] LaunchServices& launch() { return launch_; }

  protected:
    // Called after every frame, for planners that watch the game (the frame count is already advanced).
    virtual void AfterFrame() {}

    // The player's part in the reward pop-ups, as scripted touches on their real buttons, or presses
    // through the focus ring with `rewardsByKeys` (so the binary's replay does the same): an award is claimed
    // with its single-claim button once its buttons are at rest, and the daily reward is closed once today's
    // gift was claimed. Never while a finger is down.
    void ClaimRewardPopups() {
        if (claiming_ || fingerDown_) return;
        claiming_ = true;
        if (CanvasDailyReward* daily = CanvasDailyReward::instance.get();
            daily != nullptr && !dailySeen_ && daily->started() && !daily->showGift && daily->panelMain &&
            !engine::Tweens::IsTweening(&daily->panelMain->transform())) {
            dailySeen_ = true;
            rewardMoments_.emplace_back("daily_shown", frames_);
        }
        if (CanvasAddMagicHat* award = CanvasAddMagicHat::instance.get();
            award != nullptr && award->claimButtonsReady()) {
            rewardMoments_.emplace_back(
                fmt::format("claim_{}",
                            CanvasGameOverWonDailyMode::GetClaimTypeNameString(award->GetClaimType())),
                frames_);
            AnswerReward(*award, *award->buttonOK);
        } else if (CanvasDailyReward* daily = CanvasDailyReward::instance.get();
                   daily != nullptr && daily->canClose() && daily->buttonClose) {
            AnswerReward(*daily, *daily->buttonClose);
        } else if (CanvasShowNoti* notice = CanvasShowNoti::instance.get(); AtRest(notice)) {
            // A new best's ranking notice, then the medal ladder it leads to: read, then OK.
            AnswerReward(*notice, *notice->buttonOk);
        } else if (CanvasYourRanking* ladder = CanvasYourRanking::instance.get(); AtRest(ladder)) {
            AnswerReward(*ladder, *ladder->buttonOk);
        }
        claiming_ = false;
    }

  private:
    void AnswerReward(CanvasGame& popup, engine::ui::Button& button) {
        if (!rewardsByKeys) {
            Tap(button.transform().position());
        } else if (!PressWithRing(popup, button)) {
            std::fprintf(stderr, "the keys cannot answer %s\n", popup.gameObject().name().c_str());
            std::exit(1);
        }
    }

    // A pop-up that has slid in and is not leaving.
    [[nodiscard]] static bool AtRest(const CanvasGame* popup) {
        return popup != nullptr && popup->started() && !popup->hiding() && popup->panelMain &&
               !engine::Tweens::IsTweening(&popup->panelMain->transform());
    }

    std::unique_ptr<engine::Engine> engine_;
    LaunchServices launch_;
    GameController* controller_ = nullptr;
    std::string script_;
    int frames_ = 0;
    // The game clock at the start of the next frame, and the length of a frame.
    double clock_ = 0.0;
    float step_ = kFrame;
    std::vector<std::pair<std::string, int>> rewardMoments_;
    bool dailySeen_ = false;
    bool fingerDown_ = false;
    bool claiming_ = false;
};

// What a planner's process starts from, as the binary on a fresh install: an empty data folder, the log
// kept quiet, the settings in memory and the built-in configuration. Held for the planner's whole run;
// the settings store in place before comes back at its end.
class PlannerProcess {
  public:
    explicit PlannerProcess(const std::filesystem::path& data) : previousPrefs_(StartIn(data)) {
        GameData::ResetSharedGamedataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
    }
    ~PlannerProcess() { engine::PlayerPrefs::Attach(std::move(previousPrefs_)); }

  private:
    static std::unique_ptr<engine::SettingsStore> StartIn(const std::filesystem::path& data) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data.string());
        return engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    }

    engine::LogCapture quiet_;
    std::unique_ptr<engine::SettingsStore> previousPrefs_;
};

// Writes a planner's output file (a script, the expected values); false when it could not be written.
inline bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace blockhat::e2e
