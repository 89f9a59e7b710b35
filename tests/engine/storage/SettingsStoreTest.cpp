#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include "TempDir.h"

namespace engine {
namespace {

TEST(SettingsStore, ValuesSurviveReopeningTheDatabase) {
    testing_support::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = SettingsStore::Open(path);
        ASSERT_TRUE(store);
        store->SetInt("numMagicHat", 7);
        store->SetString("lastOpenTime", "638400000000000000");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("numMagicHat"), 7);
    EXPECT_EQ(store->GetString("lastOpenTime"), "638400000000000000");
    EXPECT_FALSE(store->HasKey("gone"));
}

TEST(SettingsStore, MissingOrOtherKindAnswersTheDefault) {
    auto store = SettingsStore::Open(":memory:");
    ASSERT_TRUE(store);
    store->SetString("text", "abc");
    store->SetInt("number", -3);
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    EXPECT_EQ(store->GetInt("text", 5), 5);
    EXPECT_EQ(store->GetString("number", "d"), "d");
    EXPECT_TRUE(store->HasKey("text"));
    // Writing the other kind replaces the value.
    store->SetInt("text", 9);
    EXPECT_EQ(store->GetInt("text"), 9);
    EXPECT_EQ(store->GetString("text", "none"), "none");
}

TEST(SettingsStore, TwoOpenCopiesSeeEachOthersWrites) {
    testing_support::TempDir dir;
    auto first = SettingsStore::Open(dir.File("shared.db"));
    auto second = SettingsStore::Open(dir.File("shared.db"));
    ASSERT_TRUE(first && second);
    first->SetInt("NumGames", 3);
    EXPECT_EQ(second->GetInt("NumGames"), 3);
    second->DeleteAll();
    EXPECT_FALSE(first->HasKey("NumGames"));
}

TEST(SettingsStore, UnopenablePathAnswersNothing) {
    EXPECT_EQ(SettingsStore::Open("/nonexistent-folder/for/sure/settings.db"), nullptr);
}

TEST(PlayerPrefs, UsesTheAttachedStore) {
    auto previous = PlayerPrefs::Attach(SettingsStore::Open(":memory:"));
    PlayerPrefs::SetInt("key_a", 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("key_a"));
    auto mine = PlayerPrefs::Attach(std::move(previous));
    EXPECT_EQ(mine->GetInt("key_a"), 1);
}

}  // namespace
}  // namespace engine
