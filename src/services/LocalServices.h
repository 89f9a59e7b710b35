// The outside services of a desktop run, each provided by our own local implementation, in one place.
#pragma once

#include "services/JsonLinesEventSink.h"
#include "services/JsonRemoteConfigProvider.h"
#include "services/LocalGamesService.h"
#include "services/LocalOnlineAuth.h"
#include "services/LocalRewardedVideoProvider.h"
#include "services/MainThreadPost.h"

#include <memory>
#include <optional>
#include <string>

namespace blockhat {

// Made once at start-up, before the service objects (FirebaseRemoteConfig, FirebaseTracker, AdsManager,
// FacebookAnalytics, IronAdRevenuePostback) that take these providers. Files go to the persistent data
// folder; the analytics and attribution sinks are handed to FirebaseTracker here.
struct LocalServices {
    std::shared_ptr<JsonRemoteConfigProvider> remoteConfig;
    std::shared_ptr<JsonLinesEventSink> analytics;
    std::shared_ptr<JsonLinesEventSink> social;
    std::shared_ptr<JsonLinesEventSink> attribution;
    std::shared_ptr<LocalRewardedVideoProvider> ads;
    // Null when its database cannot be opened (logged); the game then runs without leaderboards.
    std::shared_ptr<LocalGamesService> games;
    std::shared_ptr<LocalOnlineAuth> onlineAuth;

    // remoteConfigSource is the command-line value, if any (else the stored setting is used).
    [[nodiscard]] static LocalServices Create(const MainThreadPost& postToMainThread,
                                              const std::optional<std::string>& remoteConfigSource);
};

}  // namespace blockhat
