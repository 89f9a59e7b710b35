// The score rules: best-score fields by board kind and mode, leaderboard ids, the bonus rule,
// checkpoints, shakes by line count, count-up values and mode names.
#include "core/Scoring.h"

#include "services/VersionConfig.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

// The best-score rules are checked as a table: each row pairs a board kind and a mode with a
// pointer to the GameData member that must hold the score, and one parameterized body runs for
// each row. The other tests call free functions with plain values and need no scene or engine.
// Leaderboard ids are the exception, because they live in static VersionConfig members shared by
// the whole process, so that test fills them and clears them again.
struct BestCase {
    bool isHex;
    GameMode mode;
    std::int32_t GameData::*field;
};

class BestScoreField : public ::testing::TestWithParam<BestCase> {};

// The member pointer lets one body read and write a different field for each row. Both the store
// and the getter are checked against it, so a mistake made in only one of them shows up.
TEST_P(BestScoreField, ReadsAndRaisesOnlyItsOwnField) {
    const BestCase c = GetParam();
    GameData data;
    StoreBestScore(data, c.isHex, c.mode, 700);
    EXPECT_EQ(data.*c.field, 700);
    EXPECT_EQ(GetBestScoreOf(data, c.isHex, c.mode), 700);
    StoreBestScore(data, c.isHex, c.mode, 300);
    EXPECT_EQ(data.*c.field, 700) << "a lower score never replaces the best";
    // A fresh GameData with just this field set must equal the one that was stored into. Comparing
    // whole objects catches a stray write to another field without naming the fields here.
    GameData untouched;
    untouched.*c.field = 700;
    EXPECT_EQ(data, untouched) << "no other field changed";
}

// Modes without a field of their own share one: on the square board Classic, TimeMode, DailyMode
// and None all use bestScored. On the hex board DoubleCross has no own field either and shares
// bestScoredHex with Classic.
INSTANTIATE_TEST_SUITE_P(
    Table, BestScoreField,
    ::testing::Values(BestCase{false, GameMode::CanRotate, &GameData::bestScoredRotate},
                      BestCase{false, GameMode::Bomb, &GameData::bestScoredBomb},
                      BestCase{false, GameMode::Hard, &GameData::bestScoredHard},
                      BestCase{false, GameMode::DoubleCross, &GameData::bestScoredDoubleCross},
                      BestCase{false, GameMode::Classic, &GameData::bestScored},
                      BestCase{false, GameMode::TimeMode, &GameData::bestScored},
                      BestCase{false, GameMode::DailyMode, &GameData::bestScored},
                      BestCase{false, GameMode::None, &GameData::bestScored},
                      BestCase{true, GameMode::CanRotate, &GameData::bestScoredRotateHex},
                      BestCase{true, GameMode::Bomb, &GameData::bestScoredBombHex},
                      BestCase{true, GameMode::Hard, &GameData::bestScoredHardHex},
                      BestCase{true, GameMode::DoubleCross, &GameData::bestScoredHex},
                      BestCase{true, GameMode::Classic, &GameData::bestScoredHex}));

TEST(LeaderboardIdFor, PicksTheTableOfTheBoardKindAndMode) {
    VersionConfig::KEYS_LEADERBOARD_1010_CLASSIC = {"classic-0", "classic-1"};
    VersionConfig::KEYS_LEADERBOARD_1010_BOMB = {"bomb-0"};
    VersionConfig::KEYS_LEADERBOARD_1010_DOUBLE_CROSS = "double-cross";
    VersionConfig::KEYS_LEADERBOARD_1010_TIME = "";
    VersionConfig::KEYS_LEADERBOARD_HEX_CLASSIC = "hex-classic";
    VersionConfig::KEYS_LEADERBOARD_HEX_BOMB = "hex-bomb";
    EXPECT_EQ(LeaderboardIdFor(false, GameMode::Classic, 0), "classic-0");
    // DailyMode has no table of its own and reads the classic one, here at index 1.
    EXPECT_EQ(LeaderboardIdFor(false, GameMode::DailyMode, 1), "classic-1");
    EXPECT_EQ(LeaderboardIdFor(false, GameMode::Bomb, 0), "bomb-0");
    EXPECT_EQ(LeaderboardIdFor(false, GameMode::Bomb, 3), "") << "an index past the table has no id";
    EXPECT_EQ(LeaderboardIdFor(false, GameMode::DoubleCross, 0), "double-cross");
    EXPECT_EQ(LeaderboardIdFor(false, GameMode::TimeMode, 0), "");
    EXPECT_EQ(LeaderboardIdFor(true, GameMode::Bomb, 0), "hex-bomb");
    // The hex board tells only Bomb apart among the modes tried here; DoubleCross and TimeMode
    // both fall back to the classic hex id.
    EXPECT_EQ(LeaderboardIdFor(true, GameMode::DoubleCross, 0), "hex-classic");
    EXPECT_EQ(LeaderboardIdFor(true, GameMode::TimeMode, 0), "hex-classic");
    // The ids are static, so they would stay visible to later tests in the same process. The time
    // id was set to an empty string above and needs no clearing.
    VersionConfig::KEYS_LEADERBOARD_1010_CLASSIC.clear();
    VersionConfig::KEYS_LEADERBOARD_1010_BOMB.clear();
    VersionConfig::KEYS_LEADERBOARD_1010_DOUBLE_CROSS.clear();
    VersionConfig::KEYS_LEADERBOARD_HEX_CLASSIC.clear();
    VersionConfig::KEYS_LEADERBOARD_HEX_BOMB.clear();
}

TEST(BoardClearBonusApplies, NeedsALineAnEmptyBoardAndAModeWithTheBonus) {
    // Each call after the first changes one condition and leaves the others fulfilled, so each
    // condition is shown to block the bonus by itself.
    for (GameMode m :
         {GameMode::Classic, GameMode::Bomb, GameMode::Hard, GameMode::CanRotate, GameMode::None}) {
        EXPECT_TRUE(BoardClearBonusApplies(m, 10, true, false));
        EXPECT_FALSE(BoardClearBonusApplies(m, 0, true, false)) << "never without a line";
        EXPECT_FALSE(BoardClearBonusApplies(m, 10, false, false));
        EXPECT_FALSE(BoardClearBonusApplies(m, 10, true, true)) << "never in a tutorial";
    }
    // These modes get no bonus even with the arguments that grant it above.
    for (GameMode m : {GameMode::DoubleCross, GameMode::DailyMode, GameMode::TimeMode})
        EXPECT_FALSE(BoardClearBonusApplies(m, 10, true, false));
}

// A CheckPoint holds a start and a length and is reached once the score is at least their sum: 999
// misses 0 + 1000, 1000 meets it. The next one starts at the old end and takes the step passed in
// as its length. A score of 2100 has passed two ends, yet one call moves only to 1000; the second
// call then gives start 2000 with length 500, whose end 2500 is not reached.
TEST(AdvanceCheckPoint, MovesOneSegmentAtMost) {
    EXPECT_FALSE(AdvanceCheckPoint(999, CheckPoint(0, 1000), 1000).has_value());
    EXPECT_EQ(AdvanceCheckPoint(1000, CheckPoint(0, 1000), 1000), CheckPoint(1000, 1000));
    EXPECT_EQ(AdvanceCheckPoint(2100, CheckPoint(0, 1000), 1000), CheckPoint(1000, 1000));
    EXPECT_EQ(AdvanceCheckPoint(2100, CheckPoint(1000, 1000), 500), CheckPoint(2000, 500));
    EXPECT_FALSE(AdvanceCheckPoint(2100, CheckPoint(2000, 500), 500).has_value());
}

TEST(AdvanceCheckPoint, NeverOverflowsOrPaysPerPlacement) {
    constexpr int kMax = 2147483647;
    // The end of the segment lies beyond the largest score: it is never reached, and nothing wraps.
    EXPECT_FALSE(AdvanceCheckPoint(kMax, CheckPoint(kMax - 10, 1000), 1000).has_value());
    // A segment of no points (a damaged save) takes the configured step instead.
    EXPECT_FALSE(AdvanceCheckPoint(500, CheckPoint(0, 0), 1000).has_value());
    // Taken as it is, a length of 0 or -3 would put the end at or below the start, and each later
    // call would count as reaching it. With the step of 1000 in its place, 500 falls short and
    // 1200 passes.
    EXPECT_FALSE(AdvanceCheckPoint(500, CheckPoint(0, -3), 1000).has_value());
    EXPECT_EQ(AdvanceCheckPoint(1200, CheckPoint(0, -3), 1000), CheckPoint(1000, 1000));
}

// Signed overflow is undefined in C++, so the sum has to be limited before it can wrap: 2147483000
// + 1000 would be 353 too large and gives kMax. The lower limit is zero, as 7 - 9 shows.
TEST(AddScore, SaturatesAtTheLargestScore) {
    constexpr int kMax = 2147483647;
    const struct {
        int score, points, expected;
    } cases[] = {{5, 3, 8},          {kMax - 1, 1, kMax}, {kMax, 1, kMax}, {2147483000, 1000, kMax},
                 {kMax, kMax, kMax}, {0, 0, 0},           {7, -9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AddScore(c.score, c.points), c.expected) << c.score << " + " << c.points;
}

TEST(LineShakeFor, GrowsWithTheLineCount) {
    EXPECT_FALSE(LineShakeFor(0).tap);
    EXPECT_FALSE(LineShakeFor(-1).tap);
    const LineShake one = LineShakeFor(1);
    EXPECT_TRUE(one.tap);
    EXPECT_EQ(one.haptic, engine::HapticStrength::Light);
    // One line gives a tap with a strength of zero, so tap and strength have to be read
    // separately.
    EXPECT_EQ(one.strength, 0.0f);
    EXPECT_EQ(LineShakeFor(2).haptic, engine::HapticStrength::Light);
    EXPECT_FLOAT_EQ(LineShakeFor(2).strength, 0.3f);
    EXPECT_EQ(LineShakeFor(3).haptic, engine::HapticStrength::Medium);
    EXPECT_FLOAT_EQ(LineShakeFor(3).strength, 0.5f);
    for (int n : {4, 5, 7}) {
        EXPECT_EQ(LineShakeFor(n).haptic, engine::HapticStrength::Heavy);
        EXPECT_FLOAT_EQ(LineShakeFor(n).strength, 0.7f);
    }
}

// The arguments are start, target, elapsed time and duration. Time past the duration stays on the
// target, and a duration of zero gives the target at once, without a division by zero.
TEST(CountUpValue, RoundsAlongTheWayAndEndsOnTheTarget) {
    EXPECT_EQ(CountUpValue(0, 100, 0.0f, 0.5f), 0);
    EXPECT_EQ(CountUpValue(0, 100, 0.25f, 0.5f), 50);
    EXPECT_EQ(CountUpValue(10, 13, 0.1f, 0.5f), 11);  // 10.6 rounds to 11
    EXPECT_EQ(CountUpValue(0, 100, 0.5f, 0.5f), 100);
    EXPECT_EQ(CountUpValue(0, 100, 3.0f, 0.5f), 100);
    EXPECT_EQ(CountUpValue(5, 9, 0.0f, 0.0f), 9);
    EXPECT_EQ(FormatScore(203450), "203450");
}

TEST(ComboPictures, FourSetsWithFiveAndMoreTogether) {
    EXPECT_EQ(ComboPictureSet(2), 2);
    EXPECT_EQ(ComboPictureSet(4), 4);
    EXPECT_EQ(ComboPictureSet(5), 5);
    EXPECT_EQ(ComboPictureSet(9), 5);
    EXPECT_EQ(ComboPicturePath(3, 1), "Sprites/Combo/3_1");
}

// EXPECT_STREQ compares the characters; EXPECT_EQ on C strings would compare the pointers.
TEST(GameModeTitle, NamesEveryModeAndFallsBackToClassic) {
    EXPECT_STREQ(GameModeTitle(GameMode::CanRotate), "ROTATE MODE");
    EXPECT_STREQ(GameModeTitle(GameMode::Classic), "CLASSIC MODE");
    EXPECT_STREQ(GameModeTitle(GameMode::Bomb), "BOMB MODE");
    EXPECT_STREQ(GameModeTitle(GameMode::Hard), "HARD MODE");
    EXPECT_STREQ(GameModeTitle(GameMode::DoubleCross), "DOUBLE CROSS MODE");
    EXPECT_STREQ(GameModeTitle(GameMode::DailyMode), "DAILY MODE");
    EXPECT_STREQ(GameModeTitle(GameMode::TimeMode), "TIME MODE");
    EXPECT_STREQ(GameModeTitle(GameMode::None), "CLASSIC MODE");
}

}  // namespace
}  // namespace blockhat
