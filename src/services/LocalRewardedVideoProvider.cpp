// Our ad provider: a video is "loaded" a few seconds after start and after each video, and showing it opens
// a full-screen sponsored card with a countdown; closing the card before the end earns nothing.
#include "services/LocalRewardedVideoProvider.h"

#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

namespace blockhat {

using std::chrono::milliseconds;

// The comparison is exact and case-sensitive, so "Off" or a misspelt value gives normal videos
// instead of an error.
LocalRewardedVideoProvider::VideoMode LocalRewardedVideoProvider::VideoModeFromSettings() {
    const std::string mode = engine::PlayerPrefs::GetString(KEY_VIDEO_MODE, "");
    if (mode == "off") return VideoMode::Off;
    if (mode == "fail") return VideoMode::FailToShow;
    return VideoMode::Normal;
}

namespace {

// The choice of clock also decides which thread runs the scheduled tasks, and with them the
// listener's events.
std::unique_ptr<ServiceClock> MakeClock(LocalRewardedVideoProvider::Options::Clock clock) {
    if (clock == LocalRewardedVideoProvider::Options::Clock::Wall) return std::make_unique<WallClockTimers>();
    return std::make_unique<GameClockTimers>();
}

}  // namespace

LocalRewardedVideoProvider::LocalRewardedVideoProvider(Options options)
    : options_(options), timer_(MakeClock(options.clock)) {}

LocalRewardedVideoProvider::~LocalRewardedVideoProvider() = default;

std::string LocalRewardedVideoProvider::AdvertiserId() const {
    return "local-advertiser";
}

std::string LocalRewardedVideoProvider::SdkVersion() const {
    return "blockhat-local-ads 1.0";
}

// Only the first call has an effect; a repeated one returns before it can schedule a second load.
// The log tells whether an application key was given, not the key itself.
void LocalRewardedVideoProvider::Init(const InitSettings& settings) {
    {
        std::lock_guard lock(stateMutex_);
        if (initialized_) return;
        initialized_ = true;
    }
    engine::Log::Debug(fmt::format("Local ads: started ({} application key, mode {})",
                                   settings.applicationKey.empty() ? "no" : "with an",
                                   options_.mode == VideoMode::Off          ? "off"
                                   : options_.mode == VideoMode::FailToShow ? "fail"
                                                                            : "normal"));
    ScheduleLoad();
}

void LocalRewardedVideoProvider::ValidateIntegration() {
    std::lock_guard lock(stateMutex_);
    engine::Log::Debug(fmt::format("Local ads: integration {}; card screen {}",
                                   initialized_ ? "initialised" : "not initialised",
                                   presenter_ ? "attached" : "not attached"));
}

void LocalRewardedVideoProvider::SetEventsListener(RewardedVideoEvents* listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = listener;
}

// Ids count up from 1 and are not reused after a removal, so a stale id cannot remove somebody
// else's listener.
int LocalRewardedVideoProvider::AddImpressionListener(ImpressionListener listener) {
    std::lock_guard lock(impressionMutex_);
    const int id = nextImpressionListener_++;
    impressionListeners_.emplace(id, std::move(listener));
    return id;
}

void LocalRewardedVideoProvider::RemoveImpressionListener(int id) {
    std::lock_guard lock(impressionMutex_);
    impressionListeners_.erase(id);
}

bool LocalRewardedVideoProvider::IsRewardedVideoAvailable() const {
    std::lock_guard lock(stateMutex_);
    return available_;
}

// The listener is looked up when the task runs, not when the event is queued: an event still
// waiting goes to whoever is registered by then, or is dropped if nobody is. Queuing also keeps
// stateMutex_ out of the callback, so a listener may query the provider. It must not call
// SetEventsListener from an event, because listenerMutex_ is held and not recursive.
void LocalRewardedVideoProvider::Deliver(std::function<void(RewardedVideoEvents&)> event) {
    timer_->Schedule(milliseconds(0), [this, event = std::move(event)] {
        std::lock_guard lock(listenerMutex_);
        if (listener_) event(*listener_);
    });
}

// The listeners run with impressionMutex_ held, so none may add or remove an impression listener
// from inside its callback.
void LocalRewardedVideoProvider::ReportImpression(const std::optional<AdImpressionData>& impression) {
    std::lock_guard lock(impressionMutex_);
    for (const auto& [id, listener] : impressionListeners_) listener(impression);
}

void LocalRewardedVideoProvider::ScheduleLoad() {
    // With no load ever scheduled, available_ stays false and every show ends in ERROR_NO_VIDEO.
    if (options_.mode == VideoMode::Off) return;
    timer_->Schedule(options_.loadDelay, [this] {
        {
            std::lock_guard lock(stateMutex_);
            // The state may have changed during the delay; a video already loaded or on screen
            // makes this load pointless, and no second availability event is sent.
            if (available_ || showing_) return;
            available_ = true;
        }
        std::lock_guard lock(listenerMutex_);
        if (listener_) listener_->OnAvailabilityChanged(true);
    });
}

// Refusals are checked in the order no video, failing mode, no screen. Each one only queues a
// failure event and leaves the state alone, so a loaded video stays available for another try. A
// show that passes uses up the video, and the next load is scheduled only by CloseVideo.
void LocalRewardedVideoProvider::ShowRewardedVideo(const std::string& placement) {
    RewardedVideoPresenter* presenter = nullptr;
    std::uint64_t showId = 0;
    {
        std::lock_guard lock(stateMutex_);
        if (!available_ || showing_) {
            Deliver([](RewardedVideoEvents& events) {
                events.OnAdShowFailed(ERROR_NO_VIDEO, "No video to show");
            });
            return;
        }
        if (options_.mode == VideoMode::FailToShow) {
            Deliver([](RewardedVideoEvents& events) {
                events.OnAdShowFailed(ERROR_SHOW_FAILED, "Showing videos fails (local setting)");
            });
            return;
        }
        if (!presenter_) {
            Deliver([](RewardedVideoEvents& events) {
                events.OnAdShowFailed(ERROR_NO_SCREEN, "No screen to show the video on");
            });
            return;
        }
        presenter = presenter_;
        available_ = false;
        showing_ = true;
        rewardEarned_ = false;
        // Numbers this show, so that its end-of-countdown task can tell it from a later one.
        showId = ++showId_;
        showStarted_ = timer_->NowSeconds();
    }

    const double seconds = static_cast<double>(options_.videoLength.count()) / 1000.0;
    // Called after stateMutex_ is released, since the screen may ask for SecondsLeft or
    // IsShowingVideo, which lock it again.
    presenter->ShowSponsoredCard(SponsoredCard{placement, seconds, "Sponsored",
                                               "Watch to the end of the countdown to earn your reward."});
    // One task carries all three events, which keeps them in this order with nothing in between.
    Deliver([](RewardedVideoEvents& events) {
        events.OnAvailabilityChanged(false);
        events.OnAdOpened();
        events.OnAdStarted();
    });
    timer_->Schedule(milliseconds(0), [this] {
        ReportImpression(
            AdImpressionData{"local", "rewarded_video", "sponsored_card", "0", "estimated", "0"});
    });
    // Closing does not cancel this task, so it must recognise its own show. With the default
    // times, show 1 opened at 0 s and closed at 1 s lets a video load at 4 s; if show 2 opens at
    // 4.5 s, the task of show 1 runs at 5 s, finds showId 1 against showId_ 2 and grants nothing.
    timer_->Schedule(options_.videoLength, [this, showId] {
        {
            std::lock_guard lock(stateMutex_);
            if (!showing_ || showId != showId_) return;  // closed before the end
            // Set before the events go out, so a listener calling IsRewardEarned from OnAdRewarded
            // gets true.
            rewardEarned_ = true;
        }
        std::lock_guard lock(listenerMutex_);
        if (!listener_) return;
        listener_->OnAdEnded();
        listener_->OnAdRewarded(RewardedVideoReward{"reward", 1});
    });
}

// A second close, or one with no card up, does nothing, so each show gives one closed event and
// one new load. rewardEarned_ is left as it is, and clearing showing_ first is what stops a
// pending countdown from paying.
void LocalRewardedVideoProvider::CloseVideo() {
    RewardedVideoPresenter* presenter = nullptr;
    {
        std::lock_guard lock(stateMutex_);
        if (!showing_) return;
        showing_ = false;
        presenter = presenter_;
    }
    if (presenter) presenter->HideSponsoredCard();
    Deliver([](RewardedVideoEvents& events) { events.OnAdClosed(); });
    ScheduleLoad();
}

void LocalRewardedVideoProvider::ClickVideo() {
    {
        std::lock_guard lock(stateMutex_);
        if (!showing_) return;
    }
    Deliver([](RewardedVideoEvents& events) { events.OnAdClicked(); });
}

// For a 5000 ms video started at 12.0 s, a call at 13.5 s answers 3.5. The result is held at 0
// because the clock can pass the end before the countdown task has run.
double LocalRewardedVideoProvider::SecondsLeft() const {
    std::lock_guard lock(stateMutex_);
    if (!showing_ || rewardEarned_) return 0.0;
    const double elapsed = timer_->NowSeconds() - showStarted_;
    const double left = std::chrono::duration<double>(options_.videoLength).count() - elapsed;
    return std::max(left, 0.0);
}

bool LocalRewardedVideoProvider::IsShowingVideo() const {
    std::lock_guard lock(stateMutex_);
    return showing_;
}

// Keeps its answer after the card is closed, until the next successful show resets it.
bool LocalRewardedVideoProvider::IsRewardEarned() const {
    std::lock_guard lock(stateMutex_);
    return rewardEarned_;
}

// Only logged; nothing here stops the countdown or a pending load.
void LocalRewardedVideoProvider::OnApplicationPause(bool paused) {
    engine::Log::Debug(paused ? "Local ads: application paused" : "Local ads: application resumed");
}

// The pointer is not owned: a screen must pass null here before it is destroyed.
void LocalRewardedVideoProvider::SetPresenter(RewardedVideoPresenter* presenter) {
    std::lock_guard lock(stateMutex_);
    presenter_ = presenter;
}

}  // namespace blockhat
