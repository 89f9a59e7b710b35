// The leaderboard screen: the table of one board (runs, the player's rank) and the screen's boards.
#include "MenuTestFixture.h"

#include "screens/CanvasLeaderboard.h"
#include "screens/LeaderboardBuilder.h"
#include "screens/LeaderboardTable.h"
#include "services/LocalGamesService.h"

namespace blockhat::test {
namespace {

TEST(LeaderboardTableTest, RunsAreListedHighestFirstAndThePlayerIsRankedByTheirBest) {
    const std::vector<LeaderboardEntry> entries = {{"Ann", 900, 1}, {"You", 700, 2}, {"Ann", 650, 3},
                                                   {"Bob", 600, 4}, {"You", 100, 5}, {"Cid", 0, 6}};
    const LeaderboardTable table = MakeLeaderboardTable(entries, "You", 4);
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[1].player, "You");
    EXPECT_TRUE(table.rows[1].isPlayer);
    EXPECT_EQ(table.rows[3].rank, 4);
    EXPECT_EQ(table.rows[3].score, 600);
    EXPECT_EQ(table.playerRank, 2);
    EXPECT_EQ(table.players, 3) << "a run of 0 is no run";

    EXPECT_FALSE(MakeLeaderboardTable(entries, "Dee", 8).playerRank);
    const LeaderboardTable empty = MakeLeaderboardTable({}, "You", 8);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.players, 0);
}

using LeaderboardScreenTest = MenuTest;

TEST_F(LeaderboardScreenTest, EachBoardShowsItsOwnRunsAndThePlayersBestAndRank) {
    LocalGamesService::Options options;
    options.databasePath = ":memory:";
    options.savedGamesFolder = (dir_.path() / "saved").string();
    options.postToMainThread = [](std::function<void()> action) { action(); };
    options.clock = [] { return std::int64_t{1'800'000'000}; };
    std::shared_ptr<LocalGamesService> games = LocalGamesService::Open(options);
    ASSERT_TRUE(games);
    games->Authenticate([](bool) {});
    VersionConfig::EnsureConfigurationLoaded();
    games->ReportScore(VersionConfig::KEYS_LEADERBOARD_HEX_BOMB, 420, [](bool) {});
    games->ReportScore(VersionConfig::KEYS_LEADERBOARD_HEX_BOMB, 880, [](bool) {});
    GameData::GetSharedGamedata().SetBestScoreHex(880, persistence::GameMode::Bomb);
    OpenMenu();
    GlobalServices::shareInstance->gamesService = games;
    CanvasLeaderboard& screen = BuildCanvasLeaderboard();
    Seconds(0.5f);
    EXPECT_TRUE(screen.textEmpty->gameObject().activeSelf()) << "square classic has no runs yet";
    EXPECT_EQ(screen.textYourRank->text, "-");

    screen.buttonTabHex->SimulateClick();
    for (const CanvasLeaderboard::ModeChip& chip : screen.chips)
        if (chip.hex && chip.mode == GameMode::Bomb) chip.button->SimulateClick();
    EXPECT_TRUE(screen.isHex);
    EXPECT_EQ(screen.gameMode, GameMode::Bomb);
    EXPECT_EQ(screen.textBoardTitle->text, "HEX  -  BOMB");
    EXPECT_FALSE(screen.textEmpty->gameObject().activeSelf());
    EXPECT_EQ(screen.textYourBest->text, "880");
    EXPECT_EQ(screen.textYourRank->text, "#1 of 1");
    EXPECT_TRUE(screen.rows[0].object->activeSelf());
    EXPECT_EQ(screen.rows[0].score->text, "880");
    EXPECT_EQ(screen.rows[1].score->text, "420");
    EXPECT_FALSE(screen.rows[2].object->activeSelf());
    EXPECT_TRUE(screen.chipsHex->activeSelf());
    EXPECT_FALSE(screen.chipsSquare->activeSelf());

    screen.buttonClose->SimulateClick();
    Seconds(1.0f);
    EXPECT_FALSE(CanvasLeaderboard::instance);
}

}  // namespace
}  // namespace blockhat::test
