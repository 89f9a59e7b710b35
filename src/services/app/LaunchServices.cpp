// Creates the launch scene's long-lived service objects, each kept across scene loads.
#include "services/app/LaunchServices.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/storage/Application.h"
#include "persistence/GPG_CloudSaveSystem.h"
#include "persistence/GamesServiceSaveStore.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/theme/ThemeModeController.h"
#include "rewards/DailyRewardTracker.h"
#include "screens/moregames/WWWImage.h"
#include "services/DispatcherPost.h"
#include "services/app/RateManager.h"

namespace blockhat {

// A copy made by Instantiate shares nothing: the service objects are one per process.
LaunchServiceHolder::LaunchServiceHolder(const LaunchServiceHolder& other) : Clonable(other) {}

void LaunchServiceHolder::Start() {
    // A copied holder has null service pointers because the copy constructor copies none of them,
    // so this test and the ones in Update and OnApplicationPause leave such a copy idle.
    if (adsManager) adsManager->Start();
}

void LaunchServiceHolder::Update() {
    // The tracker is a plain class, so the frame's time step is handed to it from here.
    if (tracker) tracker->Update(static_cast<double>(engine::Time::deltaTime()));
}

void LaunchServiceHolder::OnApplicationPause(bool paused) {
    if (adsManager) adsManager->OnApplicationPause(paused);
}

LaunchServices CreateLaunchServices(const std::optional<std::string>& remoteConfigSource,
                                    std::shared_ptr<UrlOpener> urlOpener) {
    LaunchServices made;

    engine::GameObject& dispatcherObject = *engine::GameObject::Create("AllInOneMainThreadDispatcher");
    engine::GameObject::DontDestroyOnLoad(dispatcherObject);
    // The dispatcher has to exist first: the post made from it goes into the providers, the ads
    // manager and the web picture loader below.
    auto& dispatcher = dispatcherObject.AddComponent<AllInOneMainThreadDispatcher>();
    made.dispatcher = dispatcher.GetRef<AllInOneMainThreadDispatcher>();
    const MainThreadPost post = PostThroughDispatcher(dispatcher);

    auto providers = std::make_shared<LocalServices>(LocalServices::Create(post, remoteConfigSource));

    engine::GameObject& centerObject =
        *engine::GameObject::Create(std::string(NotificationCenter::kObjectName));
    made.notificationCenter = centerObject.AddComponent<NotificationCenter>().GetRef<NotificationCenter>();

    engine::GameObject& holderObject = *engine::GameObject::Create("LaunchServices");
    engine::GameObject::DontDestroyOnLoad(holderObject);
    auto& holder = holderObject.AddComponent<LaunchServiceHolder>();
    // The holder shares ownership of the providers, and the services below are built from the same
    // set, so the ads manager and the revenue forwarder work on one ads provider.
    holder.providers = providers;
    holder.remoteConfig = std::make_shared<FirebaseRemoteConfig>(providers->remoteConfig);
    holder.tracker = std::make_shared<FirebaseTracker>();
    holder.adsManager = std::make_shared<AdsManager>(providers->ads, post);
    holder.facebookAnalytics = std::make_shared<FacebookAnalytics>(providers->social);
    holder.adRevenuePostback =
        std::make_shared<IronAdRevenuePostback>(providers->ads, providers->attribution, true, true);
    const std::string dataFolder = engine::Application::persistentDataPath();
    // With a data folder of "/data" the pictures are cached in "/data/web_images".
    holder.webImages =
        std::make_shared<WebImageLoader>(WebImageLoader::Options{dataFolder + "/web_images", post});
    WWWImage::SetLoader(holder.webImages);
    // The opener captures nothing and goes through the static OpenURL, which finds shareInstance
    // when an address is opened. That is why the share service can be built before the
    // GlobalServices object.
    holder.shareService = std::make_shared<DesktopShareService>(
        dataFolder, [](const std::string& address) { return GlobalServices::OpenURL(address); });
    ShareService::SetShared(holder.shareService);
    made.holder = holder.GetRef<LaunchServiceHolder>();

    engine::GameObject& servicesObject = *engine::GameObject::Create("GlobalServices");
    // Either provider may be null, and the game then runs without that service.
    made.globalServices = servicesObject.AddComponent<GlobalServices>(providers->games, providers->onlineAuth)
                              .GetRef<GlobalServices>();
    // The parameter is moved from here, so it must not be used further down. A null one is
    // replaced by the recording opener, which keeps urlOpener set.
    made.globalServices->urlOpener =
        urlOpener ? std::move(urlOpener) : std::make_shared<RecordingUrlOpener>();
    servicesObject.AddComponent<RateManager>();
    // The tracker sits on the same object as GlobalServices, so the two live and die together.
    made.globalServices->dailyRewardTracker =
        servicesObject.AddComponent<DailyRewardTracker>().GetRef<DailyRewardTracker>();

    // The cloud copy of the settings goes to the games service's saved games (while its build switch is on).
    GPG_CloudSaveSystem& cloud = GPG_CloudSaveSystem::Instance();
    // Without a games service the cloud save is given a null store.
    cloud.SetStore(providers->games ? std::make_shared<GamesServiceSaveStore>(providers->games) : nullptr);
    // The callback outlives this function, so it captures Refs instead of raw pointers. Once the
    // notification center is destroyed its Ref yields null and the update is dropped.
    cloud.postUpdateWithNewGameData = [center = made.notificationCenter, services = made.globalServices] {
        if (NotificationCenter* c = center.get())
            c->PostNotification(services.get(), GlobalServices::UpdateNotificationID);
    };

    // Skins and the theme, then the sound: both start with the first frame, before the first scene.
    engine::GameObject& themeObject =
        *engine::GameObject::Create(std::string(ThemeModeController::kObjectName));
    themeObject.AddComponent<ThemeModeController>();
    engine::GameObject& audioObject = *engine::GameObject::Create(std::string(AudioManager::kObjectName));
    audioObject.AddComponent<AudioManager>();
    // The theme and audio objects are not part of the result; it refers to the dispatcher, the
    // notification center, the holder and GlobalServices.
    return made;
}

}  // namespace blockhat
