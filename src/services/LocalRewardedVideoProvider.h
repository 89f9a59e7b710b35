// Our ad provider: a video is "loaded" a few seconds after start and after each video, and showing it opens
// a full-screen sponsored card with a countdown; closing the card before the end earns nothing.
#pragma once

#include "services/RewardedVideoPresenter.h"
#include "services/RewardedVideoProvider.h"
#include "services/ServiceClock.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace blockhat {

class LocalRewardedVideoProvider : public RewardedVideoProvider {
  public:
    // How the provider behaves, chosen by a stored setting so every branch can be reached by a player.
    enum class VideoMode {
        Normal,      // videos load and play
        Off,         // no video ever loads
        FailToShow,  // videos load, but every show fails
    };
    // Stored text setting: "off", "fail", anything else (or missing) is normal.
    static constexpr std::string_view KEY_VIDEO_MODE = "local_ads_video_mode";
    [[nodiscard]] static VideoMode VideoModeFromSettings();

    // Error codes of failed shows.
    static constexpr int ERROR_NO_VIDEO = 509;
    static constexpr int ERROR_SHOW_FAILED = 510;
    static constexpr int ERROR_NO_SCREEN = 520;

    struct Options {
        VideoMode mode = VideoMode::Normal;
        // Delay before a video becomes available, after Init and after each closed video.
        std::chrono::milliseconds loadDelay{3000};
        // Length of the countdown.
        std::chrono::milliseconds videoLength{5000};
        // Which clock the delays and the countdown follow: the game's (events then come on the main
        // thread, in the frame their time has come), or the wall clock for a provider used without a
        // frame loop (events on a timer thread).
        enum class Clock { Game, Wall } clock = Clock::Game;
    };

    explicit LocalRewardedVideoProvider(Options options);
    ~LocalRewardedVideoProvider() override;

    [[nodiscard]] std::string AdvertiserId() const override;
    [[nodiscard]] std::string SdkVersion() const override;
    void Init(const InitSettings& settings) override;
    void ValidateIntegration() override;
    void SetEventsListener(RewardedVideoEvents* listener) override;
    int AddImpressionListener(ImpressionListener listener) override;
    void RemoveImpressionListener(int id) override;
    [[nodiscard]] bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placement) override;
    void OnApplicationPause(bool paused) override;

    // The screen that draws the card (main thread); null when there is none, in which case a show fails.
    void SetPresenter(RewardedVideoPresenter* presenter);

    // Called by the card's screen, on the main thread.
    // Close button: removes the card; before the countdown ended no reward is granted.
    void CloseVideo();
    // The card was tapped.
    void ClickVideo();
    // Seconds left on the countdown of the card being shown (0 once earned or when nothing is shown).
    [[nodiscard]] double SecondsLeft() const;
    [[nodiscard]] bool IsShowingVideo() const;
    [[nodiscard]] bool IsRewardEarned() const;

  private:
    // Delivers one event to the listener from the clock (next frame, or the timer thread).
    void Deliver(std::function<void(RewardedVideoEvents&)> event);
    void ScheduleLoad();
    void ReportImpression(const std::optional<AdImpressionData>& impression);

    Options options_;
    mutable std::mutex stateMutex_;
    bool initialized_ = false;
    bool available_ = false;
    bool showing_ = false;
    bool rewardEarned_ = false;
    std::uint64_t showId_ = 0;
    double showStarted_ = 0.0;  // on the clock below
    RewardedVideoPresenter* presenter_ = nullptr;
    // Held while an event is delivered, so a listener can be replaced safely.
    std::mutex listenerMutex_;
    RewardedVideoEvents* listener_ = nullptr;
    std::mutex impressionMutex_;
    std::map<int, ImpressionListener> impressionListeners_;
    int nextImpressionListener_ = 1;
    // Declared last: stopped first when the provider goes away, so no task outlives it.
    std::unique_ptr<ServiceClock> timer_;
};

}  // namespace blockhat
