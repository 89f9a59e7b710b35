// A headless game scene with the reward pop-ups registered, an application services object whose
// daily calendar reads a test clock, and rewarded videos under the test's control.
#pragma once

#include "../core/GameControllerTestFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "rewards/CanvasAddMagicHat.h"
#include "rewards/CanvasDailyReward.h"
#include "rewards/DailyRewardTracker.h"
#include "rewards/RewardLayouts.h"
#include "rewards/TextMagicHat.h"
#include "screens/PrefabsManager.h"
#include "services/AdsManager.h"
#include "services/RewardedVideoProvider.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"
#include "services/app/HatAwardInputs.h"

namespace blockhat::test {

// Videos under the test's control: a shown one waits until the test closes it.
class ScriptedVideos : public RewardedVideoProvider {
  public:
    // Answer given to every availability query. Showing a video does not use it up, so it holds
    // until a test changes it.
    bool available = true;
    // Placements in the order they were requested. Close leaves the list alone, so its size is the
    // number of videos shown so far in the test.
    std::vector<std::string> shown;

    [[nodiscard]] std::string AdvertiserId() const override { return "test"; }
    [[nodiscard]] std::string SdkVersion() const override { return "test"; }
    void Init(const InitSettings& /*settings*/) override {}
    void ValidateIntegration() override {}
    // Keeps a plain pointer without owning the listener. Close calls through it unchecked, so a
    // listener must have been set before a test closes a video.
    void SetEventsListener(RewardedVideoEvents* l) override { listener = l; }
    int AddImpressionListener(ImpressionListener /*listener*/) override { return 1; }
    void RemoveImpressionListener(int /*id*/) override {}
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return available; }
    // Only records the request and sends no event, which leaves the caller waiting, as during a
    // real video, until Close is called.
    void ShowRewardedVideo(const std::string& placement) override { shown.push_back(placement); }
    void OnApplicationPause(bool /*paused*/) override {}

    // Ends the video. With `rewarded` false only the close is reported, as when a player leaves
    // early. The reward goes out before the close, so a listener that decides at closing time
    // already knows of it.
    void Close(bool rewarded) {
        if (rewarded) listener->OnAdRewarded({"x2", 1});
        listener->OnAdClosed();
    }

    RewardedVideoEvents* listener = nullptr;
};

// Base for reward tests. Every test starts from cleared prefabs and award inputs, and
// StartWithServices then adds the services object that Request needs.
class RewardsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        PrefabsManager::Clear();
        RegisterRewardLayouts();
        HatAwardInputs::Reset();
        // This count is static and outlives a test, so it is put back both here and in TearDown.
        DailyRewardTracker::dayCount = -1;
        videos = std::make_shared<ScriptedVideos>();
        // The second argument runs each step it is handed at once, inside the call, so ad events
        // take effect without waiting for a frame.
        ads = std::make_unique<AdsManager>(videos, [](std::function<void()> step) { step(); });
        ads->Start();
    }
    void TearDown() override {
        // The scene goes first, while the ads manager still exists; the manager is dropped only
        // afterwards.
        GameSceneTest::TearDown();
        ads.reset();
        PrefabsManager::Clear();
        HatAwardInputs::Reset();
        DailyRewardTracker::dayCount = -1;
        // SetUp does not touch this switch, so a test that turns the fades off relies on this line
        // to keep the change from later tests.
        VersionConfig::FADE_IN_OUT = true;
    }

    // The game scene of a mode with an application services object beside it (its start has run).
    GameController& StartWithServices(GameMode mode) {
        Start(mode);
        engine::GameObject& object = *engine::GameObject::Create("GlobalServices");
        services = &object.AddComponent<GlobalServices>();
        tracker = &object.AddComponent<DailyRewardTracker>();
        // The clock reads `now` at each call, so a test moves the calendar by assigning that
        // field. It is installed before the first frame, so the start step already sees test time.
        tracker->clock = [this] { return now; };
        services->dailyRewardTracker = tracker->GetRef<DailyRewardTracker>();
        Frames(1);
        return *controller;
    }

    // Asks for a hat award at a fixed position and delay. StartWithServices must have run, as
    // `services` is null before that.
    engine::Ref<engine::GameObject> Request(int hats, ClaimType type, bool forceAutoClaim = false) {
        return services->ShowCanvasReceivedMagicHatsCanX2(hats, {0.0f, -12.0f, 0.0f}, 0.2f, type,
                                                          forceAutoClaim);
    }

    // Null while no award pop-up exists, so callers check it before use.
    [[nodiscard]] static CanvasAddMagicHat* Award() { return CanvasAddMagicHat::instance.get(); }
    [[nodiscard]] static bool Shown(const engine::Ref<engine::ui::Button>& b) {
        // An empty reference counts as not shown, and so does a button whose own flag is on but
        // whose parent is inactive.
        return b && b->gameObject().activeInHierarchy();
    }

    // Runs frames until `done` holds (at most `seconds`); answers whether it did.
    template <class F>
    bool Until(F done, float seconds = 10.0f) {
        // Counts 60 frames to the second, so the default 10 seconds allow at most 600. The
        // condition is tested before each frame, so one that already holds runs none, and once
        // more after the last.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    bool UntilButtonsReady() {
        // The null check comes first because the pop-up may not have been created yet when the
        // waiting starts.
        return Until([] { return Award() != nullptr && Award()->claimButtonsReady(); });
    }
    bool UntilAwardGone() {
        // Watches the award inputs' instance rather than the pop-up's own handle.
        return Until([] { return !HatAwardInputs::instance; });
    }

    static int Hats() { return GameData::GetSharedGamedata().numMagicHat; }

    std::shared_ptr<ScriptedVideos> videos;
    std::unique_ptr<AdsManager> ads;
    // Both pointers are borrowed from components on the scene's services object and stay null
    // until StartWithServices fills them.
    GlobalServices* services = nullptr;
    DailyRewardTracker* tracker = nullptr;
    // Starts at 20:00, so moving it on by four hours reaches the next calendar day.
    LocalDateTime now = LocalDateTime::FromCivil(2026, 12, 22, 20, 0, 0);
};

}  // namespace blockhat::test
