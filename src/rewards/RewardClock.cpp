// The clock and the video requests the reward screens share.
#include "rewards/RewardClock.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "services/AdsManager.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

namespace blockhat {

// Time and scene changes go through GlobalServices when its shared instance exists, and fall back
// to the device clock or SceneManager when it does not. The device clock also steps in when the
// services object has no clock set. Video requests need an AdsManager instance with an ad loaded.
LocalDateTime RewardNow() {
    if (const GlobalServices* services = GlobalServices::shareInstance.get(); services && services->clock)
        return services->clock();
    return LocalDateTime::Now();
}

bool RewardVideoLoaded() {
    return AdsManager::instance != nullptr && AdsManager::instance->IsRewardAdsLoaded();
}

bool ShowRewardVideo(const std::string& placement, std::function<void(bool)> onWatched) {
    if (!RewardVideoLoaded()) return false;
    AdsManager::instance->ShowRewardAds(placement, std::move(onWatched));
    return true;
}

int DrawHatsInclusive(int min, int max) {
    // One is added because Range leaves out its upper end: 2 and 5 become Range(2, 6), while 5 and
    // 2 become Range(5, 6), which gives 5.
    return engine::Random::Range(min, std::max(min, max) + 1);
}

void ChangeSceneTo(std::string_view scene) {
    if (GlobalServices* services = GlobalServices::shareInstance.get())
        services->ChangeScene(scene);
    else
        engine::SceneManager::LoadScene(scene);
}

bool InMainMenuScene() {
    return engine::SceneManager::activeSceneName() == VersionConfig::SCENE_MAIN_MENU_NAME;
}

}  // namespace blockhat
