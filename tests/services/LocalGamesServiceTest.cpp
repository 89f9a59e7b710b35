// Our games service: sign-in with the offline setting, scores in SQLite, top scores, saved games.
#include "services/LocalGamesService.h"

#include "TempDir.h"
#include "engine/storage/SettingsStore.h"
#include "services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace blockhat {
namespace {

// Runs the games service against a database file and a saved-games folder in a temporary
// directory, with the settings in a separate in-memory store. The service answers through
// callbacks that wait in the queue until the test runs RunPending, and SignIn and Report wrap that
// cycle into one optional result, empty if no answer came. Reports are stamped from the fixture's
// own clock value. Opening a second service in the same test reuses the same files, which is how
// the tests check what survives a restart.
class GamesServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Attach hands back the store that was active before. Keeping it lets TearDown restore it,
        // so an offline setting written by one test does not reach the next.
        previousStore = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    }
    void TearDown() override { engine::PlayerPrefs::Attach(std::move(previousStore)); }

    std::unique_ptr<LocalGamesService> OpenService() {
        // The clock lambda reads the member at each call, so a test can change the time while the
        // service is open. It captures the fixture, so the service must not outlive it.
        return LocalGamesService::Open(
            {dir.File("games_service.db"), dir.File("saved_games"), queue.Poster(), [this] { return now; }});
    }
    std::optional<bool> SignIn(LocalGamesService& service) {
        std::optional<bool> answer;
        service.Authenticate([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value());  // answered later, on the main thread
        queue.RunPending();
        return answer;
    }
    std::optional<bool> Report(LocalGamesService& service, const std::string& board, std::int64_t score) {
        std::optional<bool> answer;
        service.ReportScore(board, score, [&](bool ok) { answer = ok; });
        // The order matters: without the flush RunPending could find the queue still empty, and
        // the callback would later write to a local that is gone.
        service.Flush();  // the answer is posted once the row is written
        queue.RunPending();
        return answer;
    }

    std::unique_ptr<engine::SettingsStore> previousStore;
    testing_support::TempDir dir;
    MainThreadQueue queue;
    std::int64_t now = 1'800'000'000;
};

TEST_F(GamesServiceTest, SignInSucceedsUnlessTheOfflineSettingIsOn) {
    auto service = OpenService();
    ASSERT_TRUE(service);
    EXPECT_FALSE(service->IsAuthenticated());
    EXPECT_EQ(SignIn(*service), true);
    EXPECT_TRUE(service->IsAuthenticated());

    // The same open service must notice the change: the next sign-in fails and also ends the
    // session that was active.
    engine::PlayerPrefs::SetInt(LocalGamesService::KEY_OFFLINE, 1);
    EXPECT_EQ(SignIn(*service), false);
    EXPECT_FALSE(service->IsAuthenticated());
}

TEST_F(GamesServiceTest, ScoresNeedASignedInPlayerAndALeaderboard) {
    auto service = OpenService();
    // A refused report still gets an answer, false rather than an empty optional.
    EXPECT_EQ(Report(*service, "BHLB0SQUARECLASSIC", 500), false);
    SignIn(*service);
    EXPECT_EQ(Report(*service, "", 500), false);
    EXPECT_EQ(Report(*service, "BHLB0SQUARECLASSIC", 500), true);
    EXPECT_EQ(service->TopScores("BHLB0SQUARECLASSIC", 10).size(), 1u);
}

TEST_F(GamesServiceTest, TopScoresAreKeptWithTheirTimeAcrossReopening) {
    {
        // The inner scope destroys this service before the files are opened again.
        auto service = OpenService();
        SignIn(*service);
        const struct {
            std::int64_t score;
            std::int64_t time;
        } reports[] = {{300, 10}, {1200, 20}, {800, 30}, {1200, 40}, {50, 50}};
        for (const auto& r : reports) {
            now = r.time;
            ASSERT_EQ(Report(*service, "board_a", r.score), true);
        }
        // This score would head board_a's list if the boards were mixed.
        ASSERT_EQ(Report(*service, "board_b", 99999), true);
    }
    auto reopened = OpenService();
    // Highest score first, and the earlier time first among equals: 1200 at 20, 1200 at 40, then
    // 800. The limit of 3 cuts off 300 and 50.
    const std::vector<LeaderboardEntry> expected = {
        LeaderboardEntry(LocalGamesService::LOCAL_PLAYER_NAME, 1200, 20),
        LeaderboardEntry(LocalGamesService::LOCAL_PLAYER_NAME, 1200, 40),
        LeaderboardEntry(LocalGamesService::LOCAL_PLAYER_NAME, 800, 30)};
    EXPECT_EQ(reopened->TopScores("board_a", 3), expected);
    EXPECT_EQ(reopened->TopScores("board_a", 0).size(), 0u);
    EXPECT_EQ(reopened->TopScores("board_b", 10).size(), 1u);
    EXPECT_TRUE(reopened->TopScores("no_such_board", 10).empty());
    // Leaderboard ids are bound as values: text that looks like SQL is just an unknown board.
    EXPECT_TRUE(reopened->TopScores("x' OR '1'='1", 10).empty());
}

TEST_F(GamesServiceTest, AReportIsReadBackAtOnceAndKeptByAQuitRightAfterIt) {
    {
        auto service = OpenService();
        SignIn(*service);
        std::optional<bool> answer;
        service->ReportScore("board_a", 700, [&](bool ok) { answer = ok; });
        // Read at once, without a flush: the leaderboard holds the report handed in before.
        const std::vector<LeaderboardEntry> top = service->TopScores("board_a", 5);
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0].score, 700);
        // No flush is needed here, as the row has already been read back and its answer is
        // expected in the queue.
        queue.RunPending();
        EXPECT_EQ(answer, true);
        // A report may come without a callback. Leaving the scope destroys the service, which has
        // to write this row first.
        service->ReportScore("board_a", 900, nullptr);
        // The quit comes right after the report.
    }
    auto reopened = OpenService();
    const std::vector<LeaderboardEntry> top = reopened->TopScores("board_a", 5);
    // Each report keeps its own row, so the 900 does not replace the 700.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].score, 900);
    EXPECT_EQ(top[1].score, 700);
}

TEST_F(GamesServiceTest, SavedGamesLiveInAFolderAndUnsafeNamesAreRefused) {
    auto service = OpenService();
    const std::vector<std::uint8_t> block(256, 7);
    EXPECT_FALSE(service->ReadSavedGame("game_data").has_value());
    ASSERT_TRUE(service->WriteSavedGame("game_data", block));
    EXPECT_EQ(service->ReadSavedGame("game_data"), block);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "saved_games" / "game_data"));
    for (const char* name : {"", "../escape", "a/b", "name with space", ".hidden"}) {
        EXPECT_FALSE(service->WriteSavedGame(name, block)) << name;
        EXPECT_FALSE(service->ReadSavedGame(name).has_value()) << name;
    }
    // From inside saved_games, "../escape" would land here, one level up.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape"));
}

TEST_F(GamesServiceTest, AnUnopenableDatabaseIsReported) {
    // SQLite creates a missing database file but not its missing parent folders, so the open fails
    // and gives a null pointer.
    EXPECT_EQ(LocalGamesService::Open({dir.File("missing/folder/db"), dir.File("saved"), queue.Poster(), {}}),
              nullptr);
}

}  // namespace
}  // namespace blockhat
