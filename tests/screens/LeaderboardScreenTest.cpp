// The leaderboard screen: the table of one board (runs, the player's rank) and the screen's boards.
#include "MenuTestFixture.h"

#include "rewards/RankingScreens.h"
#include "screens/CanvasLeaderboard.h"
#include "screens/LeaderboardBuilder.h"
#include "screens/LeaderboardTable.h"
#include "services/LocalGamesService.h"

namespace blockhat::test {
namespace {

// Checks the ranking of runs as a plain function first, then the same ranking seen through the
// built screen. In the screen test, scores go into a local games service, the service is installed
// in the global services, and the screen is built after that, so its rows, rank and empty text
// reflect the reported runs. Clicking tabs and chips then changes which board is shown. The last
// test follows the button that leads from a square board to the medal ladder.
TEST(LeaderboardTableTest, EachPlayerIsListedOnceWithTheirBestRun) {
    const std::vector<LeaderboardEntry> entries = {{"Ann", 900, 1}, {"You", 700, 2}, {"Ann", 650, 3},
                                                   {"Bob", 600, 4}, {"You", 100, 5}, {"Dee", 50, 6},
                                                   {"Cid", 0, 7}};
    // Ann's 650 and You's 100 are dropped as repeats and Cid's 0 as no run, which leaves Ann, You,
    // Bob and Dee as ranks 1 to 4. The limit of 3 then cuts Dee from the rows but not from the
    // count. Bob's entry carries a 4, yet his rank is 3, because places are counted after the
    // repeats are gone.
    const LeaderboardTable table = MakeLeaderboardTable(entries, "You", 3);
    ASSERT_EQ(table.rows.size(), 3u) << "one row per player, as many as asked for";
    EXPECT_EQ(table.rows[0].player, "Ann");
    EXPECT_EQ(table.rows[0].score, 900);
    EXPECT_EQ(table.rows[1].player, "You");
    EXPECT_TRUE(table.rows[1].isPlayer);
    EXPECT_EQ(table.rows[2].player, "Bob");
    EXPECT_EQ(table.rows[2].rank, 3);
    EXPECT_EQ(table.playerRank, 2);
    EXPECT_EQ(table.players, 4) << "a run of 0 is no run; a player beyond the rows still counts";
    EXPECT_EQ(MakeLeaderboardTable(entries, "Dee", 3).playerRank, 4);

    // A name with no entry gets no rank at all, rather than a place after the last player.
    EXPECT_FALSE(MakeLeaderboardTable(entries, "Eve", 8).playerRank);
    const LeaderboardTable empty = MakeLeaderboardTable({}, "You", 8);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.players, 0);
}

using LeaderboardScreenTest = MenuTest;

TEST_F(LeaderboardScreenTest, EachBoardShowsItsOwnRunsAndThePlayersBestAndRank) {
    LocalGamesService::Options options;
    options.databasePath = ":memory:";
    options.savedGamesFolder = (dir_.path() / "saved").string();
    // Posted actions run at once on the calling thread, so nothing here waits for a main loop to
    // deliver them.
    options.postToMainThread = [](std::function<void()> action) { action(); };
    options.clock = [] { return std::int64_t{1'800'000'000}; };
    std::shared_ptr<LocalGamesService> games = LocalGamesService::Open(options);
    ASSERT_TRUE(games);
    games->Authenticate([](bool) {});
    // The leaderboard keys used next are read from the configuration, so it is loaded first.
    VersionConfig::EnsureConfigurationLoaded();
    games->ReportScore(VersionConfig::KEYS_LEADERBOARD_HEX_BOMB, 420, [](bool) {});
    // Two runs by the same player must collapse into one row with the higher score, which is why
    // the rank below reads "#1 of 1".
    games->ReportScore(VersionConfig::KEYS_LEADERBOARD_HEX_BOMB, 880, [](bool) {});
    GameData::GetSharedGamedata().SetBestScoreHex(880, persistence::GameMode::Bomb);
    OpenMenu();
    GlobalServices::shareInstance->gamesService = games;
    CanvasLeaderboard& screen = BuildCanvasLeaderboard();
    Seconds(0.5f);
    // The hex bomb runs already exist at this point, so an empty board here also shows that runs
    // do not leak between boards.
    EXPECT_TRUE(screen.textEmpty->gameObject().activeSelf()) << "square classic has no runs yet";
    EXPECT_EQ(screen.textYourRank->text, "-");

    screen.buttonTabHex->SimulateClick();
    // The list holds the chips of both boards, so the mode alone would not pick out one chip.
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
    EXPECT_FALSE(screen.rows[1].object->activeSelf()) << "one player: one row, with their best";
    EXPECT_TRUE(screen.chipsHex->activeSelf());
    EXPECT_FALSE(screen.chipsSquare->activeSelf());

    screen.buttonClose->SimulateClick();
    Seconds(1.0f);
    EXPECT_FALSE(CanvasLeaderboard::instance);
}

TEST_F(LeaderboardScreenTest, MyRankingOpensTheMedalLadderOfTheShownSquareBest) {
    RewardLayoutsForTest layouts;
    GameData::GetSharedGamedata().SetBestScore1010(1500, persistence::GameMode::Hard);
    OpenMenu();
    CanvasLeaderboard& screen = BuildCanvasLeaderboard();
    Seconds(0.5f);
    for (const CanvasLeaderboard::ModeChip& chip : screen.chips)
        if (!chip.hex && chip.mode == GameMode::Hard) chip.button->SimulateClick();
    // The hierarchy check also fails when a parent is switched off, which the button's own flag
    // would not show.
    ASSERT_TRUE(screen.buttonYourRanking->gameObject().activeInHierarchy());
    screen.buttonYourRanking->SimulateClick();
    Seconds(0.5f);
    ASSERT_TRUE(CanvasYourRanking::instance);
    // On the thresholds used by the medal ladder tests, 1500 lies above 1200 and not above 2100,
    // which gives index 2.
    EXPECT_EQ(CanvasYourRanking::instance->mainIndex, 2);
    EXPECT_EQ(CanvasYourRanking::instance->txtDescription->text, "You are in top 50%");
    // The ladder ranks square boards only.
    screen.buttonTabHex->SimulateClick();
    EXPECT_FALSE(screen.buttonYourRanking->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace blockhat::test
