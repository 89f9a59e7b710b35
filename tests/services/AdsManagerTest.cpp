// Rewarded videos through our ad provider: availability, closing early, failures, analytics, revenue.
#include "services/AdsManager.h"

#include "MainThreadPump.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "services/DispatcherPost.h"
#include "services/FirebaseTracker.h"
#include "services/IronAdRevenuePostback.h"
#include "services/JsonLinesEventSink.h"
#include "services/LocalRewardedVideoProvider.h"
#include "services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace blockhat {
namespace {

using std::chrono::milliseconds;
using testing_support::PumpUntil;
using Mode = LocalRewardedVideoProvider::VideoMode;
// These tests run the service alone, without a frame loop to drive the game's clock.
constexpr auto kWallClock = LocalRewardedVideoProvider::Options::Clock::Wall;

// Stands in for the screen that draws the sponsored card.
class RecordingPresenter : public RewardedVideoPresenter {
  public:
    // Copies the card, so a test can still check its placement and countdown after the video has
    // closed.
    void ShowSponsoredCard(const SponsoredCard& card) override { shown.push_back(card); }
    void HideSponsoredCard() override { ++hidden; }
    std::vector<SponsoredCard> shown;
    int hidden = 0;
};

// Each test gets its own settings store, tracker state and sinks. StartAds gives the manager a
// poster for `queue`, so answers arrive only while the test pumps that queue; what a test checks
// right after a call, without pumping, must already have happened inside that call.
class RewardedVideos : public ::testing::Test {
  protected:
    void SetUp() override {
        // Attach hands back the store that was in use, which TearDown puts back. The fresh
        // in-memory store lets a test expect a stored reward count of exactly 1.
        previousStore = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        // The tracker's state is static and outlives a test, so counts such as rewardClickedCount
        // have to be cleared here.
        FirebaseTracker::ResetForTests();
        FirebaseTracker::SetAnalyticsSink(analytics);
        FirebaseTracker::SetAttributionSink(attribution);
    }
    void TearDown() override {
        // The manager goes first, then the fixture's hold on the provider, and only then is
        // leftover posted work run. That work still finds this test's sinks and store in place,
        // but it must cope with the manager being gone.
        ads.reset();
        provider.reset();
        queue.RunPending();
        FirebaseTracker::ResetForTests();
        engine::PlayerPrefs::Attach(std::move(previousStore));
    }

    // Starts the manager on a provider whose videos load at once and play for videoLength.
    void StartAds(Mode mode, milliseconds videoLength, bool withScreen = true) {
        provider = std::make_shared<LocalRewardedVideoProvider>(
            LocalRewardedVideoProvider::Options{mode, milliseconds(0), videoLength, kWallClock});
        // The provider gets a plain pointer, so the presenter has to outlive it; without one,
        // showing fails with code 520.
        if (withScreen) provider->SetPresenter(&presenter);
        ads = std::make_unique<AdsManager>(provider, queue.Poster());
        ads->Start();
    }
    bool WaitForVideo() {
        return PumpUntil(queue, [&] { return ads->IsRewardAdsLoaded(); });
    }
    // Shows a video and records the callback's answers.
    void Show(const std::string& from) {
        // An answer of false and no answer at all are different outcomes: the first adds an entry,
        // the second leaves the list empty.
        ads->ShowRewardAds(from, [this](bool rewarded) { answers.push_back(rewarded); });
    }

    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<JsonLinesEventSink> analytics = std::make_shared<JsonLinesEventSink>("analytics", "");
    std::shared_ptr<JsonLinesEventSink> attribution = std::make_shared<JsonLinesEventSink>("attribution", "");
    // The queue and the presenter are declared before the provider and the manager that use them,
    // so they are built first and destroyed last.
    MainThreadQueue queue;
    RecordingPresenter presenter;
    std::shared_ptr<LocalRewardedVideoProvider> provider;
    std::unique_ptr<AdsManager> ads;
    std::vector<bool> answers;
};

TEST_F(RewardedVideos, AVideoClosedBeforeTheEndCallsBackFalse) {
    // Ten minutes is far longer than the test runs, so the video can't end by itself before
    // CloseVideo. It also gives the countdown below: 10 * 60 = 600 seconds.
    StartAds(Mode::Normal, std::chrono::minutes(10));
    EXPECT_EQ(AdsManager::instance, ads.get());
    ASSERT_TRUE(WaitForVideo());
    Show("continue_video");
    EXPECT_TRUE(ads->isViewingRewardAd);
    EXPECT_EQ(ads->currentRewardFrom, "continue_video");
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].placement, "continue_video");
    EXPECT_DOUBLE_EQ(presenter.shown[0].countdownSeconds, 600.0);
    EXPECT_GT(provider->SecondsLeft(), 0.0);
    // The loaded video is used up while it is being shown, so no other is offered until this one
    // is done.
    EXPECT_FALSE(ads->IsRewardAdsLoaded());

    provider->CloseVideo();
    // The card is hidden inside CloseVideo itself, while the answer needs the queue to be pumped.
    // Comparing the whole list also catches a second answer.
    EXPECT_EQ(presenter.hidden, 1);
    ASSERT_TRUE(PumpUntil(queue, [&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ads->isViewingRewardAd);
    EXPECT_TRUE(analytics->HasEvent("ADS_REWARD_SHOW"));
    // The event's name ends in the placement passed to Show.
    EXPECT_TRUE(analytics->HasEvent("ads_reward_count_continue_video"));
    // A new video loads after each one.
    EXPECT_TRUE(WaitForVideo());
}

TEST_F(RewardedVideos, AVideoWatchedToTheEndCallsBackTrue) {
    StartAds(Mode::Normal, milliseconds(1));
    ASSERT_TRUE(WaitForVideo());
    Show("video_gift");
    // Earning the reward and answering the caller are separate steps: the flag turns on when the
    // video has run its length, the answer waits for the close.
    ASSERT_TRUE(PumpUntil(queue, [&] { return ads->haveReward.load(); }));
    EXPECT_TRUE(provider->IsRewardEarned());
    // More than the 1 ms of video has passed by now, yet the time left stops at exactly zero and
    // doesn't go negative.
    EXPECT_DOUBLE_EQ(provider->SecondsLeft(), 0.0);
    EXPECT_TRUE(answers.empty());  // nothing until the card is closed
    provider->CloseVideo();
    ASSERT_TRUE(PumpUntil(queue, [&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseTracker::KEY_REWARD_COUNT), 1);
}

TEST_F(RewardedVideos, AVideoThatFailsToShowCallsNothing) {
    // The capture must exist before the show, since the log is the only place where this failure
    // appears: the caller gets no answer.
    engine::LogCapture log;
    StartAds(Mode::FailToShow, milliseconds(1));
    ASSERT_TRUE(WaitForVideo());
    Show("free_gift");
    // The failure comes from the provider's thread at once, so the viewing flag may already be off here.
    ASSERT_TRUE(PumpUntil(queue, [&] { return log.Contains("Rewarded video failed to show: 510"); }));
    // Runs whatever is still posted, so that a wrongly sent answer would turn up before the
    // checks.
    queue.RunPending();
    EXPECT_FALSE(ads->isViewingRewardAd);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_FALSE(analytics->HasEvent("ADS_REWARD_SHOW"));
    // The video stays loaded, so the player can try again and fail again.
    EXPECT_TRUE(ads->IsRewardAdsLoaded());
}

TEST_F(RewardedVideos, WithoutAScreenForTheCardShowingFails) {
    engine::LogCapture log;
    StartAds(Mode::Normal, milliseconds(1), /*withScreen=*/false);
    ASSERT_TRUE(WaitForVideo());
    Show("more_daily");
    // Code 520 tells a missing screen apart from the 510 of a video that fails by its mode.
    ASSERT_TRUE(PumpUntil(queue, [&] { return log.Contains("Rewarded video failed to show: 520"); }));
    queue.RunPending();
    EXPECT_TRUE(answers.empty());
}

TEST_F(RewardedVideos, VideosTurnedOffNeverLoadAndShowingDoesNothing) {
    StartAds(Mode::Off, milliseconds(1));
    queue.RunPending();
    EXPECT_FALSE(ads->IsRewardAdsLoaded());
    Show("continue_video");
    EXPECT_FALSE(ads->isViewingRewardAd);
    EXPECT_TRUE(presenter.shown.empty());
    queue.RunPending();
    EXPECT_TRUE(answers.empty());
}

TEST_F(RewardedVideos, AClickIsCountedOnTheMainThread) {
    StartAds(Mode::Normal, std::chrono::minutes(10));
    ASSERT_TRUE(WaitForVideo());
    Show("x2_daily_gift");
    provider->ClickVideo();
    ASSERT_TRUE(PumpUntil(queue, [&] { return analytics->HasEvent("user_click_reward"); }));
    EXPECT_TRUE(analytics->HasEvent("ADS_REWARD_CLICK"));
    EXPECT_EQ(FirebaseTracker::rewardClickedCount, 1);
    provider->CloseVideo();
    ASSERT_TRUE(PumpUntil(queue, [&] { return !answers.empty(); }));
    // A click earns nothing: closing early still answers false.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(RewardedVideos, ImpressionsReachAnalyticsAndTheRevenuePostback) {
    StartAds(Mode::Normal, std::chrono::minutes(10));
    // Made before the show so that it hears the impression. The two flags turn on the analytics
    // and the attribution copy, in that order.
    IronAdRevenuePostback postback(provider, attribution, true, true);
    ASSERT_TRUE(WaitForVideo());
    Show("video_gift");
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return analytics->HasEvent("ad_impression") && analytics->HasEvent("iron_inapp_ad_revenue") &&
               attribution->HasEvent("iron_inapp_ad_revenue");
    }));
    EXPECT_TRUE(analytics->HasEvent("ad_revenue_sdk"));
    const auto records = attribution->Records();
    // Refers into the local `records`, which therefore has to stay alive while the parameters are
    // read.
    const auto& revenue = records.back();
    ASSERT_EQ(revenue.parameters.size(), 7u);
    EXPECT_EQ(revenue.parameters[5], EventParameter("af_revenue", "0"));
    EXPECT_EQ(revenue.parameters[6], EventParameter("af_currency", "USD"));
    provider->CloseVideo();
    // Lets the answer arrive while the postback, a local of this test, still exists.
    PumpUntil(queue, [&] { return !answers.empty(); });
}

TEST_F(RewardedVideos, TheCompletionReachesTheCallerThroughTheMainThreadDispatcher) {
    // This test posts through a dispatcher driven by the engine's Tick instead of the fixture's
    // queue, so it builds the provider and manager by hand rather than with StartAds.
    engine::Engine engine;
    auto& dispatcher = engine::GameObject::Create("AllInOneMainThreadDispatcher")
                           ->AddComponent<AllInOneMainThreadDispatcher>();
    provider = std::make_shared<LocalRewardedVideoProvider>(LocalRewardedVideoProvider::Options{
        Mode::Normal, milliseconds(0), std::chrono::minutes(10), kWallClock});
    provider->SetPresenter(&presenter);
    ads = std::make_unique<AdsManager>(provider, PostThroughDispatcher(dispatcher));
    ads->Start();
    // One deadline of 20 seconds covers both waiting loops, so a lost callback fails the test
    // instead of hanging it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // No Tick runs here: the loaded state has to become visible without the main thread's help.
    while (!ads->IsRewardAdsLoaded() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(milliseconds(2));
    }
    ASSERT_TRUE(ads->IsRewardAdsLoaded());
    const auto mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> calledOn;
    ads->ShowRewardAds("continue_video", [&](bool rewarded) {
        answers.push_back(rewarded);
        calledOn = std::this_thread::get_id();
    });
    provider->CloseVideo();
    while (answers.empty() && std::chrono::steady_clock::now() < giveUp) {
        // The posted answer runs inside Tick, which is why it is expected on this thread.
        engine.Tick(0.016f);
        std::this_thread::sleep_for(milliseconds(2));
    }
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(calledOn, mainThread);
    // The manager posts through the dispatcher, so it is dropped before the engine goes at the end
    // of the test; the last Tick runs what was still posted.
    ads.reset();
    engine.Tick(0.016f);
}

// Covers each flag alone and both off; both on is covered by the impression test above.
TEST(RevenuePostback, SendsOnlyWhereItIsTold) {
    const struct {
        bool firebase;
        bool appsflyer;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        // New sinks for each case, so an event from an earlier case can't satisfy a later one.
        auto analytics = std::make_shared<JsonLinesEventSink>("analytics", "");
        auto attribution = std::make_shared<JsonLinesEventSink>("attribution", "");
        FirebaseTracker::SetAnalyticsSink(analytics);
        auto provider = std::make_shared<LocalRewardedVideoProvider>(LocalRewardedVideoProvider::Options{});
        IronAdRevenuePostback postback(provider, attribution, c.firebase, c.appsflyer);
        postback.OnImpression(AdImpressionData{"net", "rewarded_video", "inst", "7", "BID", "0.25"});
        // An impression without data must be accepted too. It comes second, so record 0 below
        // belongs to the filled one, whose "0.25" is passed on as the same text.
        postback.OnImpression(std::nullopt);
        EXPECT_EQ(analytics->HasEvent("iron_inapp_ad_revenue"), c.firebase);
        EXPECT_EQ(attribution->HasEvent("iron_inapp_ad_revenue"), c.appsflyer);
        if (c.appsflyer) {
            EXPECT_EQ(attribution->Records()[0].parameters[5], EventParameter("af_revenue", "0.25"));
        }
    }
    // There is no fixture here to reset the tracker, so a new sink replaces the last case's.
    FirebaseTracker::SetAnalyticsSink(std::make_shared<JsonLinesEventSink>("analytics", ""));
}

TEST(LocalVideoMode, ComesFromTheStoredSetting) {
    auto previous = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    const struct {
        // No value means the key is absent from the store, which gives the normal mode, as "on"
        // does.
        std::optional<const char*> setting;
        Mode mode;
    } cases[] = {
        {std::nullopt, Mode::Normal}, {"off", Mode::Off}, {"fail", Mode::FailToShow}, {"on", Mode::Normal}};
    for (const auto& c : cases) {
        if (c.setting) {
            engine::PlayerPrefs::SetString(LocalRewardedVideoProvider::KEY_VIDEO_MODE, *c.setting);
        } else {
            // The cases share one store, so the key is removed to keep a value from another case
            // from deciding this one, whatever their order.
            engine::PlayerPrefs::DeleteKey(LocalRewardedVideoProvider::KEY_VIDEO_MODE);
        }
        EXPECT_EQ(LocalRewardedVideoProvider::VideoModeFromSettings(), c.mode);
    }
    engine::PlayerPrefs::Attach(std::move(previous));
}

}  // namespace
}  // namespace blockhat
