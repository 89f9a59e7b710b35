// The outside services of a desktop run, each provided by our own local implementation, in one place.
#include "services/LocalServices.h"

#include "engine/storage/Application.h"
#include "services/FirebaseTracker.h"

namespace blockhat {

// Builds the providers in one pass and hands the caller shared ownership of them.
LocalServices LocalServices::Create(const MainThreadPost& postToMainThread,
                                    const std::optional<std::string>& remoteConfigSource) {
    // Comes first because the event files below are placed in this folder.
    engine::Application::EnsureDataFolder();
    const std::string folder = engine::Application::persistentDataPath() + "/";
    LocalServices services;
    services.remoteConfig = JsonRemoteConfigProvider::Create(
        {JsonRemoteConfigProvider::ChooseSource(remoteConfigSource),
         JsonRemoteConfigProvider::DefaultCacheFilePath(), postToMainThread, std::chrono::seconds(10)});
    services.analytics = std::make_shared<JsonLinesEventSink>(
        "analytics", folder + std::string(JsonLinesEventSink::ANALYTICS_FILE));
    services.social =
        std::make_shared<JsonLinesEventSink>("social", folder + std::string(JsonLinesEventSink::SOCIAL_FILE));
    services.attribution = std::make_shared<JsonLinesEventSink>(
        "attribution", folder + std::string(JsonLinesEventSink::ATTRIBUTION_FILE));
    // The tracker gets the same sink objects that are returned in services, so both write through
    // one sink per file. The social sink is not handed over here.
    FirebaseTracker::SetAnalyticsSink(services.analytics);
    FirebaseTracker::SetAttributionSink(services.attribution);

    LocalRewardedVideoProvider::Options adOptions;
    // The setting is read once, so a changed mode takes effect only when the services are created
    // again. The other options keep their defaults, including the game clock, which brings ad
    // events on the main thread.
    adOptions.mode = LocalRewardedVideoProvider::VideoModeFromSettings();
    services.ads = std::make_shared<LocalRewardedVideoProvider>(adOptions);
    // May be null, so callers must check games before using it.
    services.games = LocalGamesService::Open(LocalGamesService::DefaultOptions(postToMainThread));
    services.onlineAuth = std::make_shared<LocalOnlineAuth>();
    return services;
}

}  // namespace blockhat
