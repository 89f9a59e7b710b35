// The local services of a desktop run are made in the data folder and wired to the tracker.
#include "services/LocalServices.h"

#include "TempDir.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "services/FirebaseTracker.h"
#include "services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace blockhat {
namespace {

TEST(LocalServices, AreMadeInTheDataFolderAndFeedTheTracker) {
    testing_support::TempDir dir;
    // The data folder and the attached store are shared by the whole process, so both old values
    // are kept here and put back at the end.
    const std::string previousFolder = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dir.path().string());
    auto previousStore = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    // The mode is stored before the services are created, and it is why no video is available
    // after Init further down.
    engine::PlayerPrefs::SetString(LocalRewardedVideoProvider::KEY_VIDEO_MODE, "off");
    {
        // Declared before the services that receive its poster, so it is destroyed after them.
        MainThreadQueue queue;
        LocalServices services = LocalServices::Create(queue.Poster(), std::nullopt);
        ASSERT_TRUE(services.remoteConfig && services.analytics && services.ads && services.games &&
                    services.onlineAuth);
        services.analytics->KeepRecordsInMemory();
        // The event goes through the static tracker and not through the services object, so
        // finding it in analytics proves that Create connected the two.
        FirebaseTracker::LogPressButton("home_play_1010");
        EXPECT_TRUE(services.analytics->HasEvent("Press_Button"));
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "analytics_events.jsonl"));
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "games_service.db"));
        services.ads->Init({});
        EXPECT_FALSE(services.ads->IsRewardedVideoAvailable());
        queue.RunPending();
    }
    // The tracker is static and keeps its sinks beyond the scope above, so fresh ones replace
    // those made for the temporary folder.
    FirebaseTracker::SetAnalyticsSink(std::make_shared<JsonLinesEventSink>("analytics", ""));
    FirebaseTracker::SetAttributionSink(std::make_shared<JsonLinesEventSink>("attribution", ""));
    engine::PlayerPrefs::Attach(std::move(previousStore));
    engine::Application::SetPersistentDataPath(previousFolder);
}

}  // namespace
}  // namespace blockhat
