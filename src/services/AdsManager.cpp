// The game's one controller of rewarded videos: availability, showing, the reward flag on the main thread.
#include "services/AdsManager.h"

#include "engine/Log.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"

#include <fmt/format.h>

#include <cassert>

namespace blockhat {

AdsManager::AdsManager(std::shared_ptr<RewardedVideoProvider> provider, MainThreadPost dispatcher)
    : mainThreadDispatcher(std::move(dispatcher)),
      provider_(std::move(provider)),
      alive_(std::make_shared<AdsManager*>(this)) {
    assert(provider_ && "AdsManager needs an ad provider");
    assert(mainThreadDispatcher && "AdsManager needs the main-thread dispatcher");
}

AdsManager::~AdsManager() {
    // Only a started manager has subscribed, and impressionListenerId_ is meaningful only after
    // Start.
    if (started_) {
        provider_->SetEventsListener(nullptr);
        provider_->RemoveImpressionListener(impressionListenerId_);
    }
    // A manager started later may have taken over instance, and its pointer must survive this
    // destructor.
    if (instance == this) instance = nullptr;
}

void AdsManager::Start() {
    // A second Start would add another impression listener and lose the first one's id, so it is
    // ignored.
    if (started_) return;
    started_ = true;
    instance = this;
    engine::Log::Debug("Advertiser id: " + provider_->AdvertiserId());
    engine::Log::Debug("Ad provider version: " + provider_->SdkVersion());

    // The configuration is loaded before the application key is read from it below.
    VersionConfig::EnsureConfigurationLoaded();
    RewardedVideoProvider::InitSettings settings;
    settings.applicationKey = VersionConfig::KEY_IRONSOURCE_APP_ID;
    settings.clientSideRewardConfirmation = true;
    settings.trackNetworkState = true;
    settings.adapterDebug = true;
    // Both listeners are in place before Init, so events raised during initialisation are not
    // missed.
    provider_->SetEventsListener(this);
    impressionListenerId_ =
        provider_->AddImpressionListener([](const std::optional<AdImpressionData>& impression) {
            FirebaseTracker::TrackAdImpression(impression);
        });
    provider_->Init(settings);
    provider_->ValidateIntegration();
}

bool AdsManager::IsRewardAdsLoaded() const {
    return provider_->IsRewardedVideoAvailable();
}

void AdsManager::ShowRewardAds(const std::string& from, std::function<void(bool)> onWatched) {
    if (!provider_->IsRewardedVideoAvailable()) return;
    // The callback, flag and placement are stored before the provider is asked to show, because
    // its events may arrive on another thread before ShowRewardedVideo returns.
    onRewardVideoWatched = std::move(onWatched);
    isViewingRewardAd = true;
    currentRewardFrom = from;
    provider_->ShowRewardedVideo(from);
}

void AdsManager::OnApplicationPause(bool paused) {
    provider_->OnApplicationPause(paused);
}

void AdsManager::OnMainThread(std::function<void(AdsManager&)> step) {
    // The queued step holds only a weak pointer, so it does not prolong the token's life. If the
    // manager is destroyed before the step runs, lock() gives null and the step is dropped.
    std::weak_ptr<AdsManager*> alive = alive_;
    mainThreadDispatcher([alive, step = std::move(step)] {
        if (const auto self = alive.lock()) step(**self);
    });
}

void AdsManager::OnAvailabilityChanged(bool available) {
    engine::Log::Debug(fmt::format("Rewarded video availability: {}", available));
}

void AdsManager::OnAdOpened() {
    // Reset at each opening, so a reward from an earlier video cannot count for this one.
    haveReward = false;
    OnMainThread([](AdsManager& self) {
        FirebaseTracker::LogEvent(
            std::optional<std::string>(std::string(FirebaseTracker::EVENT_ADS_REWARD_SHOW)));
        FirebaseTracker::CountReward(self.currentRewardFrom);
    });
}

void AdsManager::OnAdStarted() {
    engine::Log::Debug("Rewarded video started");
}

void AdsManager::OnAdEnded() {
    engine::Log::Debug("Rewarded video ended");
}

void AdsManager::OnAdRewarded(const RewardedVideoReward& reward) {
    engine::Log::Debug(fmt::format("Rewarded video reward: {} {}", reward.rewardAmount, reward.rewardName));
    // Only the flag is set here; the caller hears of the reward when the video closes.
    haveReward = true;
}

void AdsManager::OnAdClosed() {
    // Cleared at once on the provider's thread, so readers need not wait for the main thread to
    // run the queued step.
    isViewingRewardAd = false;
    OnMainThread([](AdsManager& self) {
        // The flag is read when this step runs, not when the video closed, so a reward event
        // arriving in between still counts.
        if (self.onRewardVideoWatched) self.onRewardVideoWatched(self.haveReward.load());
        self.isViewingRewardAd = false;
    });
}

void AdsManager::OnAdShowFailed(int errorCode, const std::string& description) {
    // Cleared before the log line, so whoever reads the line sees the video over.
    isViewingRewardAd = false;
    engine::Log::Debug(fmt::format("Rewarded video failed to show: {} {}", errorCode, description));
}

void AdsManager::OnAdClicked() {
    OnMainThread([](AdsManager&) {
        FirebaseTracker::LogEvent(
            std::optional<std::string>(std::string(FirebaseTracker::EVENT_ADS_REWARD_CLICK)));
        FirebaseTracker::CountRewardClicked();
    });
}

}  // namespace blockhat
