// The local services keep time by the game's clock: a delay is a number of frames of game time, whatever
// the wall clock does, so a fixed-step replay meets every event in the same frame on any machine.
#include "engine/Engine.h"
#include "engine/Time.h"
#include "services/LocalRewardedVideoProvider.h"
#include "services/ServiceClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace blockhat {
namespace {

using std::chrono::milliseconds;
constexpr float kFrame = 1.0f / 60.0f;

TEST(GameClockTimers, RunsEachTaskInTheFrameItsGameTimeComesInOrder) {
    engine::Engine engine;
    GameClockTimers clock;
    std::vector<std::string> ran;
    clock.Schedule(milliseconds(500), [&] { ran.push_back("b"); });
    clock.Schedule(milliseconds(100), [&] { ran.push_back("a"); });
    clock.Schedule(milliseconds(500), [&] {
        ran.push_back("c");
        clock.Schedule(milliseconds(0), [&] { ran.push_back("d"); });
    });
    engine.Run(5, kFrame);  // 0.083 s
    EXPECT_TRUE(ran.empty());
    engine.Run(2, kFrame);  // 0.117 s
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    engine.Run(23, kFrame);  // 0.5 s
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    engine.Run(1, kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(GameClockTimers, DropsItsTasksWhenDestroyed) {
    engine::Engine engine;
    int ran = 0;
    {
        GameClockTimers clock;
        clock.Schedule(milliseconds(10), [&] { ++ran; });
    }
    engine.Run(10, kFrame);
    EXPECT_EQ(ran, 0);
}

class CountingEvents : public RewardedVideoEvents {
  public:
    void OnAvailabilityChanged(bool available) override { availability.push_back(available); }
    void OnAdOpened() override {}
    void OnAdStarted() override {}
    void OnAdEnded() override {}
    void OnAdRewarded(const RewardedVideoReward&) override { ++rewarded; }
    void OnAdClosed() override {}
    void OnAdShowFailed(int, const std::string&) override {}
    void OnAdClicked() override {}
    std::vector<bool> availability;
    int rewarded = 0;
};

class SilentPresenter : public RewardedVideoPresenter {
  public:
    void ShowSponsoredCard(const SponsoredCard&) override {}
    void HideSponsoredCard() override {}
};

TEST(LocalRewardedVideoProvider, LoadsAndPaysAfterItsSecondsOfGameTimeNotOfWallTime) {
    engine::Engine engine;
    LocalRewardedVideoProvider provider(LocalRewardedVideoProvider::Options{});  // 3 s load, 5 s video
    CountingEvents events;
    SilentPresenter presenter;
    provider.SetEventsListener(&events);
    provider.SetPresenter(&presenter);
    provider.Init({});
    // Frames run as fast as the machine goes: only the game's seconds count.
    engine.Run(179, kFrame);
    EXPECT_FALSE(provider.IsRewardedVideoAvailable());
    engine.Run(2, kFrame);
    ASSERT_TRUE(provider.IsRewardedVideoAvailable());
    EXPECT_EQ(events.availability, std::vector<bool>{true});

    provider.ShowRewardedVideo("continue_video");
    engine.Run(60, kFrame);
    EXPECT_NEAR(provider.SecondsLeft(), 4.0, 0.02);
    engine.Run(60 * 4 - 2, kFrame);
    EXPECT_FALSE(provider.IsRewardEarned());
    engine.Run(3, kFrame);
    EXPECT_TRUE(provider.IsRewardEarned());
    EXPECT_EQ(events.rewarded, 1);
    EXPECT_DOUBLE_EQ(provider.SecondsLeft(), 0.0);
    provider.SetEventsListener(nullptr);
}

}  // namespace
}  // namespace blockhat
