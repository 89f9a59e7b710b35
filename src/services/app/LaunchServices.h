// Creates the launch scene's long-lived service objects, each kept across scene loads.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/AdsManager.h"
#include "services/FacebookAnalytics.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/FirebaseTracker.h"
#include "services/IronAdRevenuePostback.h"
#include "services/LocalServices.h"
#include "services/ShareService.h"
#include "services/WebImageLoader.h"
#include "services/app/GlobalServices.h"
#include "services/notifications/AllInOneMainThreadDispatcher.h"
#include "services/notifications/NotificationCenter.h"

namespace blockhat {

// Owns the service objects that are plain classes (remote config, analytics tracker, ads manager) on a
// kept object, and drives them from the frame loop: the tracker's per-frame step, the ads manager's start
// and pause handling.
class LaunchServiceHolder : public engine::Clonable<LaunchServiceHolder> {
  public:
    LaunchServiceHolder() = default;
    LaunchServiceHolder(const LaunchServiceHolder&);

    std::shared_ptr<LocalServices> providers;
    std::shared_ptr<FirebaseRemoteConfig> remoteConfig;
    std::shared_ptr<FirebaseTracker> tracker;
    std::shared_ptr<AdsManager> adsManager;
    // The forwarders to the social network's app events and of ad revenue (their own JSON-lines files).
    std::shared_ptr<FacebookAnalytics> facebookAnalytics;
    std::shared_ptr<IronAdRevenuePostback> adRevenuePostback;
    // The web pictures of the more-games panels and the share facility.
    std::shared_ptr<WebImageLoader> webImages;
    std::shared_ptr<ShareService> shareService;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
};

struct LaunchServices {
    engine::Ref<AllInOneMainThreadDispatcher> dispatcher;
    engine::Ref<NotificationCenter> notificationCenter;
    engine::Ref<LaunchServiceHolder> holder;
    engine::Ref<GlobalServices> globalServices;
};

// Builds, in this order and each kept across scene loads: the main-thread dispatcher, our local service
// providers (LocalServices::Create, posting through the dispatcher), the notification center object
// "Default Notification Center", the remote configuration (its load starts), the analytics tracker, the
// ads manager, the social and ad-revenue forwarders, the web picture loader (cache "web_images" in the
// data folder), the share service, the object "GlobalServices" (whose start runs the start-up sequence on
// the first frame), "ThemeModeController" and "AudioManager"; it also points the cloud save at the games
// service. remoteConfigSource is the command line's remote-config file or address, if any; urlOpener opens
// outside addresses (absent: a RecordingUrlOpener, which opens nothing and logs).
LaunchServices CreateLaunchServices(const std::optional<std::string>& remoteConfigSource = std::nullopt,
                                    std::shared_ptr<UrlOpener> urlOpener = nullptr);

}  // namespace blockhat
