// The lost-progress list: matching entries to the player, the done markers, bad lists, the hat restore.
#include "rewards/LostScoreManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "persistence/GameData.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/VersionConfig.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <thread>

namespace blockhat {
namespace {

// The signed-in player's id for this file; list entries that carry another id stand for someone
// else.
constexpr const char* kMe = "PlayerOne0000000000000000000";

// Gives each test an empty in-memory settings store, default remote config and kMe as the player.
// The manager is used through static calls, and its id, list and done markers live in process-wide
// state, so a value left behind would leak into the next test. A typical test sets a list, looks
// an entry up, marks it done and looks again.
class LostScoreManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Attach hands back the store that was in use before. It is kept so TearDown can put it
        // back, and the markers a test writes disappear with the in-memory store.
        previous_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        FirebaseRemoteConfig::ResetToDefaults();
        LostScoreManager::SetUserID(kMe);
    }
    void TearDown() override {
        LostScoreManager::ResetUserID();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::PlayerPrefs::Attach(std::move(previous_));
    }

    // The list stays in force until the next SetList or until TearDown resets the config, so a
    // test can swap lists while its done markers stay in the settings.
    static void SetList(std::string list) { FirebaseRemoteConfig::lostScoreList = std::move(list); }

    struct Lookup {
        bool found;
        int startScore;
        int highscore;
    };
    // Both numbers start at -1, so a test that expects 0 proves the check wrote its outputs even
    // when it found nothing.
    static Lookup Score(bool isHex, GameMode mode) {
        Lookup l{false, -1, -1};
        l.found = LostScoreManager::CheckUserLostScore(isHex, mode, l.startScore, l.highscore);
        return l;
    }

    engine::LogCapture log;

  private:
    std::unique_ptr<engine::SettingsStore> previous_;
};

TEST_F(LostScoreManagerTest, KeyNamesAreTheBoardWordAndTheModeNumber) {
    // The key is the board word, an underscore and the numeric mode, so CanRotate gives 0, Classic
    // 1 and Hard 3. Done markers are stored under these names; with a changed name an old marker
    // would no longer be found and a finished restore would count again.
    EXPECT_EQ(LostScoreManager::GetKeyName(false, GameMode::Classic), "square_1");
    EXPECT_EQ(LostScoreManager::GetKeyName(true, GameMode::Classic), "hex_1");
    EXPECT_EQ(LostScoreManager::GetKeyName(false, GameMode::CanRotate), "square_0");
    EXPECT_EQ(LostScoreManager::GetKeyName(true, GameMode::Hard), "hex_3");
    // A key that was never written reads as 0, which stands for no restore done yet.
    EXPECT_EQ(LostScoreManager::GetSavedScore("square_1"), 0);
    engine::PlayerPrefs::SetInt("square_1", 42);
    EXPECT_EQ(LostScoreManager::GetSavedScore("square_1"), 42);
}

TEST_F(LostScoreManagerTest, AnEmptyListHasNothingToRestore) {
    const Lookup l = Score(false, GameMode::Classic);
    EXPECT_FALSE(l.found);
    EXPECT_EQ(l.startScore, 0);
    EXPECT_EQ(l.highscore, 0);
    // Seeded with -1 to show that the check clears its output when there is no hat entry.
    int hats = -1;
    EXPECT_FALSE(LostScoreManager::CheckUserLostMagicHats(hats));
    EXPECT_EQ(hats, 0);
}

TEST_F(LostScoreManagerTest, AScoreEntryIsFoundUntilMarkedSolvedAndCountsAgainWithANewValue) {
    // Doubled braces are fmt's escape for literal ones; the single pair takes the player id.
    SetList(fmt::format(R"({{"users": [{{"user_id": "{}", "game_mode": 1, "is_hex": 0,
                                          "start_score": 5000, "highscore": 9000}}]}})",
                        kMe));
    Lookup l = Score(false, GameMode::Classic);
    EXPECT_TRUE(l.found);
    EXPECT_EQ(l.startScore, 5000);
    EXPECT_EQ(l.highscore, 9000);

    // The marker is the start score itself. An entry whose start_score equals the stored number is
    // skipped, so 5000 against 5000 is no longer found.
    LostScoreManager::MarkLostScoreSolved(false, GameMode::Classic, 5000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("square_1", 0), 5000);
    EXPECT_TRUE(log.Contains("MarkLostScoreSolved square_1"));
    l = Score(false, GameMode::Classic);
    EXPECT_FALSE(l.found);
    EXPECT_EQ(l.startScore, 0);
    EXPECT_EQ(l.highscore, 0);

    // A new value for the same player is a new restore.
    SetList(fmt::format(
        R"({{"users": [{{"user_id": "{}", "game_mode": 1, "is_hex": 0, "start_score": 7000}}]}})", kMe));
    // The marker still holds 5000, and 7000 differs from it, so the entry counts. It has no
    // highscore field, which reads as 0 and does not make the entry invalid.
    l = Score(false, GameMode::Classic);
    EXPECT_TRUE(l.found);
    EXPECT_EQ(l.startScore, 7000);
    EXPECT_EQ(l.highscore, 0);
}

TEST_F(LostScoreManagerTest, OnlyThePlayersEntryOfTheBoardKindAndModeMatches) {
    SetList(fmt::format(R"({{"users": [
        {{"user_id": "SomeoneElse00000000000000000", "game_mode": 1, "is_hex": 0, "start_score": 100}},
        {{"user_id": "{0}", "game_mode": 1, "is_hex": 0, "start_score": 200, "highscore": 900}},
        {{"user_id": "{0}", "game_mode": 1, "is_hex": 2, "start_score": 300}},
        {{"user_id": "{0}", "game_mode": 2, "is_hex": 0, "start_score": 400, "magic_hats": 5}},
        {{"user_id": "{0}", "game_mode": 3, "is_hex": 0, "start_score": 500}}
    ]}})",
                        kMe));
    // Each row is traced against the five entries above. Square Classic skips the first entry
    // because of its id and takes 200. Hex Hard finds nothing because the mode 3 entry has is_hex
    // 0, and CanRotate finds nothing because no entry has mode 0.
    const struct {
        bool hex;
        GameMode mode;
        bool found;
        int start;
        int high;
    } cases[] = {
        {false, GameMode::Classic, true, 200, 900},
        // Any is_hex above 0 is the hex board; its entry has no best score of its own.
        {true, GameMode::Classic, true, 300, 0},
        // An entry with "magic_hats" is a hat entry, whatever else it holds.
        {false, GameMode::Bomb, false, 0, 0},
        {false, GameMode::Hard, true, 500, 0},
        {true, GameMode::Hard, false, 0, 0},
        {false, GameMode::CanRotate, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} mode {}", c.hex ? "hex" : "square", static_cast<int>(c.mode)));
        const Lookup l = Score(c.hex, c.mode);
        EXPECT_EQ(l.found, c.found);
        EXPECT_EQ(l.startScore, c.start);
        EXPECT_EQ(l.highscore, c.high);
    }
    // Another player's id finds nothing of ours.
    LostScoreManager::SetUserID("SomeoneElse00000000000000000");
    // With the same list, the other id now matches the first entry, which the loop above had to
    // pass over.
    EXPECT_EQ(Score(false, GameMode::Classic).startScore, 100);
}

TEST_F(LostScoreManagerTest, ADoneEntryLetsALaterEntryOfTheSameModeCount) {
    SetList(fmt::format(R"({{"users": [
        {{"user_id": "{0}", "game_mode": 1, "is_hex": 0, "start_score": 5000, "highscore": 9000}},
        {{"user_id": "{0}", "game_mode": 1, "is_hex": 0, "start_score": 6500}}
    ]}})",
                        kMe));
    // Writes the marker directly, as if the first entry had already been restored.
    engine::PlayerPrefs::SetInt("square_1", 5000);
    // The search does not stop at the finished 5000 entry but goes on to 6500. The best score
    // comes from that same entry, so it is 0 and not the 9000 of the skipped one.
    const Lookup l = Score(false, GameMode::Classic);
    EXPECT_TRUE(l.found);
    EXPECT_EQ(l.startScore, 6500);
    EXPECT_EQ(l.highscore, 0);
}

TEST_F(LostScoreManagerTest, BadListsAndBadEntriesRestoreNothingAndNeverThrow) {
    const std::string me = kMe;
    // The cases move from the outside in: text that does not parse, a root or "users" of the wrong
    // type, elements that are not objects, and a numeric id. Then come entries lacking the mode,
    // the board kind or the score, numbers given as text, as a fraction or beyond the int range,
    // hat counts that are text or null, and a list cut off in the middle.
    const std::string lists[] = {
        "not json",
        "[1, 2]",
        "{}",
        R"({"users": 5})",
        R"({"users": [5, "x", null, []]})",
        R"({"users": [{"user_id": 7, "game_mode": 1, "is_hex": 0, "start_score": 5000, "magic_hats": 9}]})",
        "{\"users\": [{\"user_id\": \"" + me + "\", \"is_hex\": 0, \"start_score\": 5000}]}",
        "{\"users\": [{\"user_id\": \"" + me + "\", \"game_mode\": 1, \"start_score\": 5000}]}",
        "{\"users\": [{\"user_id\": \"" + me + "\", \"game_mode\": 1, \"is_hex\": 0}]}",
        "{\"users\": [{\"user_id\": \"" + me +
            "\", \"game_mode\": 1, \"is_hex\": 0, \"start_score\": \"5000\"}]}",
        "{\"users\": [{\"user_id\": \"" + me +
            "\", \"game_mode\": 1.5, \"is_hex\": 0, \"start_score\": 5000}]}",
        "{\"users\": [{\"user_id\": \"" + me +
            "\", \"game_mode\": 1, \"is_hex\": 0, \"start_score\": 1e20}]}",
        "{\"users\": [{\"user_id\": \"" + me +
            "\", \"game_mode\": 1, \"is_hex\": 0, \"start_score\": 99999999999}]}",
        "{\"users\": [{\"user_id\": \"" + me + "\", \"magic_hats\": \"ten\"}]}",
        "{\"users\": [{\"user_id\": \"" + me + "\", \"magic_hats\": null}]}",
        "{\"users\": [{\"user_id\": \"" + me + "\", \"game_mode\": 1",
    };
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        SetList(list);
        // Declared outside the macro because the assignment runs in the macro's own block. The
        // zeros checked below come from the lookup, since Score starts from -1.
        Lookup l{};
        EXPECT_NO_THROW(l = Score(false, GameMode::Classic));
        EXPECT_FALSE(l.found);
        EXPECT_EQ(l.startScore, 0);
        EXPECT_EQ(l.highscore, 0);
        int hats = -1;
        // The inner check tests the answer and the outer one catches a throw. Both lookups run on
        // every list, because an entry that is broken for one may be read differently by the
        // other.
        EXPECT_NO_THROW(EXPECT_FALSE(LostScoreManager::CheckUserLostMagicHats(hats)));
        EXPECT_EQ(hats, 0);
    }
}

TEST_F(LostScoreManagerTest, ABadEntryDoesNotHideAGoodOneAfterIt) {
    SetList(fmt::format(R"({{"users": [
        {{"user_id": "{0}", "game_mode": 1, "is_hex": 0}},
        {{"user_id": "{0}", "magic_hats": "many"}},
        {{"user_id": "{0}", "game_mode": 1, "is_hex": 0, "start_score": 800}},
        {{"user_id": "{0}", "magic_hats": 6}}
    ]}})",
                        kMe));
    // The first entry lacks start_score and is passed over, so the third one supplies 800. In the
    // same way the text "many" gives way to the count 6.
    EXPECT_EQ(Score(false, GameMode::Classic).startScore, 800);
    int hats = 0;
    EXPECT_TRUE(LostScoreManager::CheckUserLostMagicHats(hats));
    EXPECT_EQ(hats, 6);
}

TEST_F(LostScoreManagerTest, AHatEntryIsFoundUntilItsCountIsStored) {
    SetList(fmt::format(R"({{"users": [
        {{"user_id": "SomeoneElse00000000000000000", "magic_hats": 50}},
        {{"user_id": "{0}", "magic_hats": 10}},
        {{"user_id": "{0}", "magic_hats": 20}}
    ]}})",
                        kMe));
    int hats = 0;
    EXPECT_TRUE(LostScoreManager::CheckUserLostMagicHats(hats));
    EXPECT_EQ(hats, 10);
    // Hat entries share one marker, which holds the count. Once it is 10, the entry with 10 is
    // skipped and the one with 20 is found.
    LostScoreManager::MarkLostMagicHatsSolved(10);
    EXPECT_EQ(LostScoreManager::GetSavedMagicHats(), 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("magic_hats_lost", 0), 10);
    // The first entry whose count differs from the stored one.
    EXPECT_TRUE(LostScoreManager::CheckUserLostMagicHats(hats));
    EXPECT_EQ(hats, 20);
}

TEST_F(LostScoreManagerTest, TheHatRestoreOnlyRaisesTheHatCount) {
    engine::Engine engine;  // for the tagged counter object
    engine::Ref<engine::GameObject> counter = engine::GameObject::Create("Hat Count");
    // The restore is handed just the game data, so it reaches the on-screen counter through this
    // tag.
    counter->SetTag("TextNumHat");
    auto& text = counter->AddComponent<engine::ui::Text>("4");
    engine.Run(1, 1.0f / 60.0f);

    SetList(fmt::format(R"({{"users": [{{"user_id": "{}", "magic_hats": 10}}]}})", kMe));
    GameData data;
    // The player owns 12 and the entry says 10, so applying it would take two hats away. The
    // restore refuses and writes no marker, which leaves the entry open for the next step.
    data.numMagicHat = 12;
    EXPECT_FALSE(LostScoreManager::RestoreLostMagicHats(data));
    EXPECT_EQ(data.numMagicHat, 12);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("magic_hats_lost"));
    EXPECT_EQ(text.text, "4");

    // Now 4 is below 10. The count is set to the entry's value and not added to it, so the result
    // is 10 and not 14.
    data.numMagicHat = 4;
    EXPECT_TRUE(LostScoreManager::RestoreLostMagicHats(data));
    EXPECT_EQ(data.numMagicHat, 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("magic_hats_lost", 0), 10);
    EXPECT_EQ(text.text, "10");
    // The count is stored with the marker, not only when the app next goes to the background.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("numMagicHat", 0), 10);

    // Done: spending hats later does not bring the entry back.
    data.numMagicHat = 2;
    // The entry's 10 equals the stored marker, so it is not applied although 2 is below 10.
    EXPECT_FALSE(LostScoreManager::RestoreLostMagicHats(data));
    EXPECT_EQ(data.numMagicHat, 2);
}

TEST_F(LostScoreManagerTest, TheMenusHatRestoreWorksOnTheSharedRecord) {
    // The shared record outlives a test, so it is reset both before use and at the end.
    GameData::ResetSharedGamedataForTests();
    GameData::GetSharedGamedata().numMagicHat = 1;
    SetList(fmt::format(R"({{"users": [{{"user_id": "{}", "magic_hats": 7}}]}})", kMe));
    // The call without an argument works on the shared record and raises it from 1 to 7. This test
    // creates no engine and no counter, so the restore must also work with no text to update.
    EXPECT_TRUE(LostScoreManager::RestoreLostMagicHats());
    EXPECT_EQ(GameData::GetSharedGamedata().numMagicHat, 7);
    // The first call stored 7 as the marker, so the same entry is not applied twice.
    EXPECT_FALSE(LostScoreManager::RestoreLostMagicHats());
    GameData::ResetSharedGamedataForTests();
}

TEST_F(LostScoreManagerTest, TheDefaultIdIsTheConfiguredOneUntilTheSignInSetsAnother) {
    // Drops the id that SetUp put in place; otherwise the default would stay hidden behind kMe.
    LostScoreManager::ResetUserID();
    VersionConfig::EnsureConfigurationLoaded();
    const std::string id = LostScoreManager::userID();
    EXPECT_EQ(id, VersionConfig::LOST_SCORE_DEFAULT_USER_ID);
    ASSERT_EQ(id.size(), 28u);
    // The cast matters because isalnum is undefined for negative char values.
    for (char c : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;

    // The sign-in answers on a worker thread.
    std::thread signIn([] { LostScoreManager::SetUserID("SignedIn00000000000000000000"); });
    // Joining first makes sure the worker's write is finished and visible here. The id must
    // therefore be shared between threads, not kept per thread.
    signIn.join();
    EXPECT_EQ(LostScoreManager::userID(), "SignedIn00000000000000000000");
}

}  // namespace
}  // namespace blockhat
