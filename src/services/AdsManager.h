// The game's one controller of rewarded videos: availability, showing, the reward flag on the main thread.
#pragma once

#include "services/MainThreadPost.h"
#include "services/RewardedVideoProvider.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace blockhat {

// Video events arrive on the provider's thread. The completion of a video is moved to the main thread
// through the dispatcher before the caller's callback runs; the analytics of opened and clicked videos
// are moved there too, because the analytics counters live on the main thread.
class AdsManager : public RewardedVideoEvents {
  public:
    static inline AdsManager* instance = nullptr;

    // A rewarded video was started and has not closed (read by the app's return-to-foreground handling).
    std::atomic<bool> isViewingRewardAd{false};
    // The provider granted the reward of the current video.
    std::atomic<bool> haveReward{false};
    // Completion of the current video (main thread only).
    std::function<void(bool)> onRewardVideoWatched;
    // Placement name of the current video (main thread only).
    std::string currentRewardFrom;
    // The main-thread dispatcher.
    MainThreadPost mainThreadDispatcher;

    AdsManager(std::shared_ptr<RewardedVideoProvider> provider, MainThreadPost dispatcher);
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // The object's start step: become the instance, set up and initialise the provider with the
    // application key VersionConfig::KEY_IRONSOURCE_APP_ID, subscribe to its events and impressions.
    void Start();

    [[nodiscard]] bool IsRewardAdsLoaded() const;
    // Shows a video for placement from. Without an available video nothing happens and the callback is
    // never called; otherwise it is called on the main thread with the reward flag when the video closes,
    // or never if showing fails.
    void ShowRewardAds(const std::string& from, std::function<void(bool)> onWatched);
    // Does nothing: the provider loads videos by itself.
    void RequestRewardAds() {}
    void OnApplicationPause(bool paused);

    // Provider events (provider thread).
    void OnAvailabilityChanged(bool available) override;
    void OnAdOpened() override;
    void OnAdStarted() override;
    void OnAdEnded() override;
    void OnAdRewarded(const RewardedVideoReward& reward) override;
    void OnAdClosed() override;
    void OnAdShowFailed(int errorCode, const std::string& description) override;
    void OnAdClicked() override;

  private:
    // Runs step on the main thread unless this object is gone by then.
    void OnMainThread(std::function<void(AdsManager&)> step);

    std::shared_ptr<RewardedVideoProvider> provider_;
    int impressionListenerId_ = 0;
    bool started_ = false;
    // Expires with this object; steps queued on the main thread check it.
    std::shared_ptr<AdsManager*> alive_;
};

}  // namespace blockhat
