// The pure time rules of the daily mode and the free gift, and the ranking table's top percentage.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rewards/RankingLadder.h"
#include "rewards/RewardTimeRules.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat::test {
namespace {

// Fixes the month so that cases read as day and time. At(23, 0) is the midnight that begins the
// 23rd.
LocalDateTime At(int day, int hour, int minute = 0, int second = 0) {
    return LocalDateTime::FromCivil(2026, 12, day, hour, minute, second);
}

// One reading of the clock against a stored next moment. expectedNext equals next unless the clock
// was turned back.
struct DailyCase {
    const char* what;
    LocalDateTime next;
    LocalDateTime now;
    bool due;
    bool turnedBack;
    LocalDateTime expectedNext;
};

TEST(DailyFreeGame, IsDueFromTheMidnightAfterTheLastFreeGameAndAClockTurnedBackNeverGivesOne) {
    // A wait longer than one day marks a clock turned back, and the next moment becomes the
    // reading plus a day. From the 19th at 10:00 to the 23rd at 00:00 is 86 hours, so next moves
    // to the 20th at 10:00. From the 21st at 23:59 it is 24 hours and one minute, just enough to
    // count.
    const std::vector<DailyCase> cases = {
        {"never played: today's midnight", At(22, 0), At(22, 10), true, false, At(22, 0)},
        {"played today", At(23, 0), At(22, 10), false, false, At(23, 0)},
        {"started at 23:59: one minute later", At(23, 0), At(22, 23, 59), false, false, At(23, 0)},
        {"exactly at midnight", At(23, 0), At(23, 0), true, false, At(23, 0)},
        {"days later", At(23, 0), At(27, 8), true, false, At(23, 0)},
        // A clock turned back waits a whole day from its reading, never less than the honest wait: set
        // just before a midnight it gives no second game at that midnight.
        {"clock turned back three days", At(23, 0), At(19, 10), false, true, At(20, 10)},
        {"clock turned back to just before a midnight", At(23, 0), At(21, 23, 59), false, true,
         At(22, 23, 59)},
    };
    for (const DailyCase& c : cases) {
        const NextMomentCheck check = CheckDailyFreeGame(c.next, c.now);
        EXPECT_EQ(check.due, c.due) << c.what;
        EXPECT_EQ(check.clockTurnedBack, c.turnedBack) << c.what;
        EXPECT_EQ(check.next, c.expectedNext) << c.what;
        // The wait is not clamped: for the "days later" case it is minus 104 hours.
        EXPECT_EQ(check.waitTicks, c.expectedNext.Ticks() - c.now.Ticks()) << c.what;
    }
    EXPECT_EQ(CountdownText(CheckDailyFreeGame(At(23, 0), At(22, 23, 59)).waitTicks), "00:01:00");
}

TEST(FreeGift, IsReadyAfterTheIntervalAndNotBeforeAndAClockTurnedBackStartsTheWaitAgain) {
    // Taken at 10:00 with a four-hour interval, so the next gift is due at 14:00.
    const LocalDateTime taken = At(22, 10);
    const LocalDateTime next = taken.AddSeconds(4 * 3600);
    EXPECT_FALSE(CheckFreeGift(next, taken, 4).due);
    EXPECT_EQ(CountdownText(CheckFreeGift(next, taken.AddSeconds(1), 4).waitTicks), "03:59:59");
    EXPECT_FALSE(CheckFreeGift(next, next.AddSeconds(-1), 4).due);
    // The due moment itself counts; one second earlier does not.
    EXPECT_TRUE(CheckFreeGift(next, next, 4).due);
    EXPECT_TRUE(CheckFreeGift(next, next.AddDays(3), 4).due);
    // Turned back an hour: the wait would be five hours; it starts again at four, nothing is paid.
    const NextMomentCheck back = CheckFreeGift(next, taken.AddSeconds(-3600), 4);
    EXPECT_FALSE(back.due);
    EXPECT_TRUE(back.clockTurnedBack);
    // The clock reads 09:00, and four hours from there is 13:00, three hours after the gift was
    // taken.
    EXPECT_EQ(back.next, taken.AddSeconds(3 * 3600));
    EXPECT_EQ(CountdownText(back.waitTicks), "04:00:00");
    // A remote interval of one hour.
    EXPECT_TRUE(CheckFreeGift(taken.AddSeconds(3600), taken.AddSeconds(3600), 1).due);
}

TEST(CountdownText, ShowsTwoDigitPartsAndNeverANegativeWait) {
    // Negative waits show as zero, which matters because a check returns one once its moment has
    // passed. The extra 5,000,000 ticks are part of a second and are dropped, not rounded up.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "00:00:00"},
        {-5 * LocalDateTime::TicksPerSecond, "00:00:00"},
        {(3 * 3600 + 7 * 60 + 9) * LocalDateTime::TicksPerSecond + 5'000'000, "03:07:09"},
        {(23 * 3600 + 59 * 60 + 59) * LocalDateTime::TicksPerSecond, "23:59:59"},
    };
    for (const auto& [ticks, text] : cases) EXPECT_EQ(CountdownText(ticks), text) << ticks;
}

TEST(VideoProgressText, ShowsTheNumberNeededAloneBeforeTheFirstVideo) {
    EXPECT_EQ(VideoProgressText(0, 2), "2");
    EXPECT_EQ(VideoProgressText(1, 2), "1/2");
    EXPECT_EQ(VideoProgressText(4, 5), "4/5");
}

TEST(ExtraDailyPlay, IsOfferedWhileItsCostIsWithinTheLimitAndThePopupExists) {
    // The arguments are whether the popup exists, the limit and the cost. A cost equal to the
    // limit is still offered.
    EXPECT_TRUE(ExtraDailyPlayOffered(true, 5, 1));
    EXPECT_TRUE(ExtraDailyPlayOffered(true, 5, 5));
    EXPECT_FALSE(ExtraDailyPlayOffered(true, 5, 6));
    EXPECT_FALSE(ExtraDailyPlayOffered(false, 5, 1));
}

TEST(RankingLadder, GivesTheTopPercentOfAScoreFromTheTable) {
    const std::optional<RankingLadder> ladder =
        RankingLadder::Parse(FirebaseRemoteConfig::DEFAULT_RANKINGS_INFO);
    // Stops the test here if parsing failed, since the lines below dereference the optional.
    ASSERT_TRUE(ladder);
    // A score must exceed a row's threshold to earn its percentage: 250 still gives 100, and 251
    // gives 70. A score that beats no row stays at 100.
    const std::vector<std::pair<int, double>> cases = {{0, 100},   {250, 100},  {251, 70},    {1200, 70},
                                                       {1500, 50}, {2101, 30},  {6200, 30},   {6201, 10},
                                                       {23001, 1}, {203000, 1}, {250000, 0.1}};
    for (const auto& [score, percent] : cases) EXPECT_DOUBLE_EQ(ladder->TopPercent(score), percent) << score;
    EXPECT_EQ(RankingDescription(ladder->TopPercent(0)), "You are in top 100%");
    EXPECT_EQ(RankingDescription(ladder->TopPercent(1500)), "You are in top 50%");
    EXPECT_EQ(RankingDescription(ladder->TopPercent(250000)), "You are in top 0.1%");
    // The ladder's medal level: the first row whose threshold reaches the score, 6 above them all.
    EXPECT_EQ(ladder->MedalLevel(0), 0);
    // The level is the number of thresholds the score has passed, so 1200 is still level 1 and
    // 1201 is level 2.
    EXPECT_EQ(ladder->MedalLevel(1200), 1);
    EXPECT_EQ(ladder->MedalLevel(1201), 2);
    EXPECT_EQ(ladder->MedalLevel(203001), 6);
}

TEST(RankingLadder, ANewBestClimbsAStepOnlyWhenItReachesAHigherMedal) {
    const RankingLadder ladder = *RankingLadder::Parse(FirebaseRemoteConfig::DEFAULT_RANKINGS_INFO);
    struct Case {
        int before;
        int after;
        bool climbed;
    };
    // The levels are compared, not the scores. 300 to 1200 stays on level 1, while 1200 to 1201
    // moves from 1 to 2. A jump over several rows counts as a climb, and above the last threshold
    // no climb is left.
    for (const Case c :
         {Case{0, 250, false}, Case{0, 251, true}, Case{300, 1200, false}, Case{1200, 1201, true},
          Case{1300, 1250, false}, Case{7000, 250000, true}, Case{250000, 260000, false}})
        EXPECT_EQ(ladder.ClimbedAStep(c.before, c.after), c.climbed) << c.before << " -> " << c.after;
}

TEST(RankingLadder, AnUnusableRemoteTableFallsBackToTheDefaultOne) {
    // The bad tables are an empty text, one with two rows, one whose first percentage is not a
    // number, and one whose thresholds fall from 250 to 100.
    for (const char* text :
         {"", "70,250,0|50,1200,0", "x,250,0|50,1200,0|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1",
          "70,250|50,100|30,2100|10,6200|1,23000|0.1,203000"}) {
        EXPECT_FALSE(RankingLadder::Parse(text)) << text;
        FirebaseRemoteConfig::rankingsInfo = text;
        // The score 1500 gives 50 in the default table, which shows that the fallback was used.
        EXPECT_DOUBLE_EQ(RankingLadder::FromRemoteConfig().TopPercent(1500), 50.0) << text;
    }
    // A usable table replaces the default at the next call. 150 lies between 100 and 200 and gives
    // 80; 700 is above the last threshold and gives 0.5.
    FirebaseRemoteConfig::rankingsInfo = "80,100,0|60,200,0|40,300,1|20,400,1|5,500,1|0.5,600,1";
    EXPECT_DOUBLE_EQ(RankingLadder::FromRemoteConfig().TopPercent(150), 80.0);
    EXPECT_EQ(RankingDescription(RankingLadder::FromRemoteConfig().TopPercent(700)), "You are in top 0.5%");
    // These tests have no fixture to clean up, so the shared table is put back by hand.
    FirebaseRemoteConfig::ResetToDefaults();
}

}  // namespace
}  // namespace blockhat::test
