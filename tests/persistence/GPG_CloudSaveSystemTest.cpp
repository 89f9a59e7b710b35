// The cloud copy: off as built, not signed in, and a real write of the 256-byte block to the folder store.
#include "persistence/GPG_CloudSaveSystem.h"

#include <gtest/gtest.h>

#include "PersistenceTestSupport.h"
#include "engine/Log.h"
#include "persistence/FolderCloudSaveStore.h"
#include "services/VersionConfig.h"

namespace blockhat {
namespace {

using testing_persistence::PersistenceTest;

// Runs the cloud save against a store that keeps its data in a folder of the test. SaveToCloud
// passes the saveGameData switch and the sign-in check, then opens the entry game_data and writes
// the shared GameData block to it. Some tests stop it at one of these gates, others call its open
// and written callbacks directly with a failure, and the last two use the store alone. The save
// system is a singleton, so SetUp brings it into a known state and TearDown detaches it from the
// fixture.
class CloudSaveTest : public PersistenceTest {
  protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        // The lambda reads signedIn_ when it is called, so a test can still sign out after the
        // set-up.
        store_ =
            std::make_shared<FolderCloudSaveStore>(DataFile("/saved_games"), [this] { return signedIn_; });
        cloud().SetStore(store_);
        cloud().saveGameData = true;
        // The singleton outlives each test, so a save still marked as running would otherwise
        // carry over into the next one.
        cloud().m_saving = false;
        cloud().postUpdateWithNewGameData = [this] { ++updates_; };
    }
    void TearDown() override {
        // Both the store and the listener capture this fixture, so neither may stay in the
        // singleton after the test ends.
        cloud().SetStore(nullptr);
        cloud().saveGameData = VersionConfig::SAVE_GAME_DATA;
        cloud().postUpdateWithNewGameData = nullptr;
        PersistenceTest::TearDown();
    }
    static GPG_CloudSaveSystem& cloud() { return GPG_CloudSaveSystem::Instance(); }

    bool signedIn_ = true;
    int updates_ = 0;
    std::shared_ptr<FolderCloudSaveStore> store_;
};

TEST_F(CloudSaveTest, OffAsBuiltWritesAndLogsNothing) {
    EXPECT_FALSE(VersionConfig::SAVE_GAME_DATA);
    cloud().saveGameData = VersionConfig::SAVE_GAME_DATA;
    engine::LogCapture log;
    cloud().SaveToCloud();
    // An empty log sets this case apart from the signed-out one, which also writes nothing but
    // says so.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(store_->ReadData("game_data").has_value());
    EXPECT_FALSE(cloud().m_saving);
}

TEST_F(CloudSaveTest, NotSignedInLogsAndSendsNothing) {
    signedIn_ = false;
    engine::LogCapture log;
    EXPECT_FALSE(cloud().Authenticated());
    cloud().SaveToCloud();
    EXPECT_TRUE(log.Contains("Not authenticated!"));
    EXPECT_FALSE(store_->ReadData("game_data").has_value());
}

TEST_F(CloudSaveTest, SignedInWritesTheBlockToGameData) {
    GameData::GetSharedGamedata().numMagicHat = 12;
    engine::LogCapture log;
    cloud().SaveToCloud();
    EXPECT_TRUE(log.Contains("Saving progress to the cloud... filename: game_data"));
    EXPECT_TRUE(log.Contains("Game  written"));
    const auto data = store_->ReadData("game_data");
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->size(), 256u);
    // The leading bytes are spelled out because a comparison with ToBytes alone would still pass
    // if the layout changed on both sides.
    EXPECT_EQ(std::vector<std::uint8_t>(data->begin(), data->begin() + 4),
              (std::vector<std::uint8_t>{0x61, 0x2A, 0x09, 0x00}));
    EXPECT_EQ(GameData(*data).numMagicHat, 12);
    EXPECT_EQ(*data, GameData::GetSharedGamedata().ToBytes());
    // Listeners are not told about a successful write; in these tests the refresh comes with a
    // failed open.
    EXPECT_EQ(updates_, 0);
}

TEST_F(CloudSaveTest, OpenFailureIsLoggedAndListenersRefresh) {
    engine::LogCapture log;
    // Calling the callback directly reaches the failure branch without a store that has to fail.
    cloud().SavedGameOpened(SavedGameStatus::InternalError, SavedGameMetadata{});
    EXPECT_TRUE(log.Contains("Error opening game: InternalError"));
    EXPECT_EQ(updates_, 1);
}

TEST_F(CloudSaveTest, CommitFailureIsOnlyLogged) {
    engine::LogCapture log;
    // This is a copy and not a reference, so a change to the shared data would show in the
    // comparison.
    const GameData before = GameData::GetSharedGamedata();
    cloud().SavedGameWritten(SavedGameStatus::AuthenticationError, SavedGameMetadata{});
    EXPECT_TRUE(log.Contains("Error saving game: AuthenticationError"));
    EXPECT_EQ(GameData::GetSharedGamedata(), before);
}

TEST_F(CloudSaveTest, FolderStoreRefusesNamesOutsideItsFolder) {
    // Starting from Success makes the first check fail if the callback never runs. The callback
    // writes to a local, so the store has to answer before the call returns.
    SavedGameStatus status = SavedGameStatus::Success;
    store_->OpenWithAutomaticConflictResolution(
        "../escape", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameStatus s, const SavedGameMetadata&) { status = s; });
    EXPECT_EQ(status, SavedGameStatus::BadInputError);
    SavedGameMetadata notOpened;
    notOpened.name = "game_data";
    store_->CommitUpdate(notOpened, {}, {1, 2, 3},
                         [&](SavedGameStatus s, const SavedGameMetadata&) { status = s; });
    EXPECT_EQ(status, SavedGameStatus::BadInputError);
}

TEST_F(CloudSaveTest, FolderStoreKeepsDescriptions) {
    SavedGameMetadata opened;
    store_->OpenWithAutomaticConflictResolution(
        "slot-1", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameStatus, const SavedGameMetadata& m) { opened = m; });
    ASSERT_TRUE(opened.isOpen);
    SavedGameMetadataChange change;
    change.description = "best run";
    store_->CommitUpdate(opened, change, {9}, [](SavedGameStatus, const SavedGameMetadata&) {});
    // Opening again replaces the metadata, so the description checked below is the one the store
    // kept, not the one in the change object.
    store_->OpenWithAutomaticConflictResolution(
        "slot-1", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameStatus, const SavedGameMetadata& m) { opened = m; });
    EXPECT_EQ(opened.description, "best run");
    EXPECT_EQ(store_->ReadData("slot-1"), (std::vector<std::uint8_t>{9}));
}

}  // namespace
}  // namespace blockhat
