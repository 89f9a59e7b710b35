// The watch-videos count: kept across closing the pop-up and reopening the settings, reset when paid.
#include "services/WatchVideosProgress.h"

#include "TempDir.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

using Outcome = WatchVideosProgress::Outcome;

TEST(WatchVideosProgress, TheCountSurvivesAReopenOfTheSettingsAndResetsWhenPaid) {
    testing_support::TempDir dir;
    const std::string database = dir.File("settings.db");
    // The same key is used by both pop-ups and by the direct read at the end, so all three look at
    // one stored count.
    const char* key = "current_num_videos_daily";
    auto previous = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(database));
    {
        // Two of three videos are rewarded, and the one closed early leaves the count alone. The
        // scope then ends the pop-up with the count at 2.
        WatchVideosProgress popup(key, 3);
        EXPECT_EQ(popup.OnVideoFinished(true), Outcome::Counted);
        EXPECT_EQ(popup.OnVideoFinished(false), Outcome::NothingChanged);  // closed without the reward
        EXPECT_EQ(popup.OnVideoFinished(true), Outcome::Counted);
        EXPECT_EQ(popup.ProgressText(), "2/3");
    }
    // The game quits: the settings database is closed and opened again.
    engine::PlayerPrefs::Attach(engine::SettingsStore::Open(database));
    {
        WatchVideosProgress reopened(key, 3);
        EXPECT_EQ(reopened.currentNumVideos(), 2);
        EXPECT_EQ(reopened.ProgressText(), "2/3");
        // The third rewarded video brings 2 + 1 to the needed 3. The same call reports the reward
        // and sets the count back to 0, so the next round starts afresh.
        EXPECT_EQ(reopened.OnVideoFinished(true), Outcome::RewardDue);
        EXPECT_EQ(reopened.currentNumVideos(), 0);
    }
    engine::PlayerPrefs::Attach(engine::SettingsStore::Open(database));
    // The default of -1 tells a stored 0 from a missing key: the reset has to be written to the
    // file, not just held in the object.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 0);
    engine::PlayerPrefs::Attach(std::move(previous));
}

TEST(WatchVideosProgress, OneVideoNeededPaysAtOnce) {
    auto previous = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    // With one video needed, the first rewarded one goes straight to RewardDue and Counted is
    // never returned.
    WatchVideosProgress popup("watch_key", 1);
    EXPECT_EQ(popup.ProgressText(), "0/1");
    EXPECT_EQ(popup.OnVideoFinished(false), Outcome::NothingChanged);
    EXPECT_EQ(popup.OnVideoFinished(true), Outcome::RewardDue);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("watch_key", -1), 0);
    engine::PlayerPrefs::Attach(std::move(previous));
}

}  // namespace
}  // namespace blockhat
