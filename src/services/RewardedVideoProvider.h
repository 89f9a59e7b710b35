// The ad provider as the game sees it: rewarded videos, their events and the impression reports.
#pragma once

#include "services/AdImpressionData.h"

#include <functional>
#include <optional>
#include <string>

namespace blockhat {

// The reward a finished video grants.
struct RewardedVideoReward {
    std::string rewardName;
    int rewardAmount = 0;
};

// Events of the rewarded videos. The provider calls them from a thread of its own, never inside one of
// its methods called by the game.
class RewardedVideoEvents {
  public:
    virtual ~RewardedVideoEvents() = default;
    virtual void OnAvailabilityChanged(bool available) = 0;
    virtual void OnAdOpened() = 0;
    virtual void OnAdStarted() = 0;
    virtual void OnAdEnded() = 0;
    virtual void OnAdRewarded(const RewardedVideoReward& reward) = 0;
    virtual void OnAdClosed() = 0;
    virtual void OnAdShowFailed(int errorCode, const std::string& description) = 0;
    virtual void OnAdClicked() = 0;
};

class RewardedVideoProvider {
  public:
    using ImpressionListener = std::function<void(const std::optional<AdImpressionData>&)>;

    struct InitSettings {
        std::string applicationKey;
        bool clientSideRewardConfirmation = true;
        bool trackNetworkState = true;
        bool adapterDebug = true;
    };

    virtual ~RewardedVideoProvider() = default;

    [[nodiscard]] virtual std::string AdvertiserId() const = 0;
    [[nodiscard]] virtual std::string SdkVersion() const = 0;
    // Starts loading rewarded videos for the application key.
    virtual void Init(const InitSettings& settings) = 0;
    // Writes a report of the provider's set-up to the debug log.
    virtual void ValidateIntegration() = 0;

    // The one receiver of the video events; null stops them. Returns only when no event is being delivered
    // to the previous receiver, so a receiver can unset itself and then go away.
    virtual void SetEventsListener(RewardedVideoEvents* listener) = 0;
    // Impression reports, possibly without data; answers an id for RemoveImpressionListener, which also
    // waits for a report being delivered.
    virtual int AddImpressionListener(ImpressionListener listener) = 0;
    virtual void RemoveImpressionListener(int id) = 0;

    [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace blockhat
