// Tests of the medal ladder: medal indexes, segments, and every branch of the medal bar's six steps.
#include "screens/MedalProgress.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

const MedalThresholds kDefault(std::array<int, 6>{250, 1200, 2100, 6200, 23000, 203000});

struct SegmentCase {
    int score;
    int medal;
    int next;
    int start;
    int length;
    int end;
};

TEST(MedalProgressTest, MedalIndexAndSegmentsAtTheBoundaries) {
    const SegmentCase cases[] = {
        {0, 0, 1, 0, 250, 250},
        {250, 0, 1, 0, 250, 250},
        {251, 1, 2, 250, 950, 1200},
        {300, 1, 2, 250, 950, 1200},
        {1200, 1, 2, 250, 950, 1200},
        {1201, 2, 3, 1200, 900, 2100},
        {6200, 3, 4, 2100, 4100, 6200},
        {23000, 4, 5, 6200, 16800, 23000},
        {203000, 5, 6, 23000, 180000, 203000},
        {203001, 6, 6, 203000, 180000, 203000},
        {900000, 6, 6, 203000, 180000, 203000},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(MedalIndex(c.score, kDefault), c.medal);
        EXPECT_EQ(NextMedalIndex(c.score, kDefault), c.next);
        EXPECT_EQ(SegmentStart(c.score, kDefault), c.start);
        EXPECT_EQ(SegmentLength(c.score, kDefault), c.length);
        EXPECT_EQ(SegmentEnd(c.score, kDefault), c.end);
    }
}

TEST(MedalProgressTest, ReadsTheThresholdsFromFieldOneOfTheFirstSixEntries) {
    const auto table = SplitRankingsInfo("70,250,0|50,1200,0|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1");
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[5], (std::vector<std::string>{"0.1", "203000", "1"}));
    const auto th = ThresholdsFromTable(table);
    ASSERT_TRUE(th);
    EXPECT_EQ(th->t, kDefault.t);
    // A seventh entry is ignored.
    EXPECT_TRUE(ThresholdsFromTable(SplitRankingsInfo("1,10,0|1,20,0|1,30,0|1,40,0|1,50,0|1,60,0|1,x,0")));
}

TEST(MedalProgressTest, RefusesTablesThatCannotGiveSixIncreasingThresholds) {
    const char* bad[] = {
        "",                                                               // nothing
        "70,250,0|50,1200,0|30,2100,1",                                   // three entries
        "70,250,0|50|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1",         // a missing field
        "70,25x,0|50,1200,0|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1",  // not a number
        "70,250,0|50,200,0|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1",   // decreasing
        "70,0,0|50,1200,0|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1",    // empty first segment
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ThresholdsFromTable(SplitRankingsInfo(text)));
    }
}

TEST(MedalProgressTest, ANewGameStartsWithAnEmptyBarOverTheFirstSegment) {
    const MedalBarLook look = ComputeMedalBarLook(0, 0, kDefault);
    EXPECT_EQ(look.currentMedal, 0);
    EXPECT_TRUE(look.highestVisible);
    EXPECT_EQ(look.highestMedal, 1);
    EXPECT_FALSE(look.markerVisible);
    EXPECT_FALSE(look.nextVisible);
    EXPECT_FLOAT_EQ(look.currentLevel, 250.0f);
    EXPECT_FLOAT_EQ(look.currentLevel1, 250.0f);
    EXPECT_FLOAT_EQ(look.fillPercent, 0.0f);
    EXPECT_FLOAT_EQ(look.markerPercent, 0.0f);
}

// Step 2, best ahead; step 3 through "b <= T0".
TEST(MedalProgressTest, ABestInsideTheFirstSegmentShowsTheMarkerOnTheSameScale) {
    const MedalBarLook look = ComputeMedalBarLook(100, 200, kDefault);
    EXPECT_TRUE(look.markerVisible);
    EXPECT_EQ(look.highestMedal, 1);
    EXPECT_FLOAT_EQ(look.currentLevel, 250.0f);
    EXPECT_FLOAT_EQ(look.markerPercent, 80.0f);
    EXPECT_FLOAT_EQ(look.fillPercent, 40.0f);
}

// Step 2, best not ahead; step 3 through "b = s".
TEST(MedalProgressTest, ABestEqualToTheScoreHidesTheMarker) {
    const MedalBarLook look = ComputeMedalBarLook(500, 500, kDefault);
    EXPECT_FALSE(look.markerVisible);
    EXPECT_EQ(look.currentMedal, 1);
    EXPECT_EQ(look.highestMedal, 2);
    EXPECT_FALSE(look.nextVisible);
    EXPECT_FLOAT_EQ(look.currentLevel, 950.0f);
    EXPECT_FLOAT_EQ(look.currentLevel1, 1200.0f);
    EXPECT_FLOAT_EQ(look.fillPercent, 250.0f * 100.0f / 950.0f);
}

// Step 3 through "same next medal", where the bar's length is at least the best: the second marker rule wins.
TEST(MedalProgressTest, ABestInTheSameSegmentWithinTheBarLengthIsPlacedByItsWholeValue) {
    const MedalBarLook look = ComputeMedalBarLook(300, 900, kDefault);
    EXPECT_TRUE(look.markerVisible);
    EXPECT_EQ(look.highestMedal, 2);
    EXPECT_FALSE(look.nextVisible);
    EXPECT_FLOAT_EQ(look.currentLevel, 950.0f);
    EXPECT_FLOAT_EQ(look.markerPercent, 900.0f * 100.0f / 950.0f);
    EXPECT_FLOAT_EQ(look.fillPercent, 50.0f * 100.0f / 950.0f);
}

// Step 3 through "same next medal", the bar shorter than the best: the marker sits along the segment.
TEST(MedalProgressTest, ABestInTheSameSegmentBeyondTheBarLengthIsPlacedAlongTheSegment) {
    const MedalBarLook look = ComputeMedalBarLook(1300, 2000, kDefault);
    EXPECT_FLOAT_EQ(look.currentLevel, 900.0f);
    EXPECT_FLOAT_EQ(look.markerPercent, (2000.0f - 1200.0f) * 100.0f / 900.0f);
    EXPECT_FLOAT_EQ(look.fillPercent, 100.0f * 100.0f / 900.0f);
}

// Step 4, best beyond the segment: the bar stretches by a quarter and shows the next medal.
TEST(MedalProgressTest, ABestInALaterSegmentStretchesTheBarAndShowsTheNextMedal) {
    const MedalBarLook look = ComputeMedalBarLook(300, 1500, kDefault);
    EXPECT_TRUE(look.markerVisible);
    EXPECT_EQ(look.highestMedal, 3);
    EXPECT_TRUE(look.nextVisible);
    EXPECT_EQ(look.nextMedal, 2);
    EXPECT_FLOAT_EQ(look.currentLevel, 1.25f * 950.0f);
    EXPECT_FLOAT_EQ(look.currentLevel1, 1.25f * 1200.0f);
    EXPECT_FLOAT_EQ(look.markerPercent, 1500.0f / 2100.0f * 25.0f + 75.0f);
    EXPECT_FLOAT_EQ(look.fillPercent, 50.0f * 100.0f / (1.25f * 950.0f));
}

// Step 4's "b <= L(s)" rule needs a best beyond the score's segment end that is still no longer than the
// segment, which increasing thresholds never allow: every such case lands on the other rule.
TEST(MedalProgressTest, TheStretchedBarAlwaysPlacesTheBestInItsLastQuarter) {
    for (int s = 0; s <= 30000; s += 97) {
        for (int b = s + 1; b <= 40000; b += 331) {
            const MedalBarLook look = ComputeMedalBarLook(s, b, kDefault);
            if (!look.nextVisible) continue;
            ASSERT_GT(b, SegmentLength(s, kDefault));
            ASSERT_GE(look.markerPercent, 75.0f) << s << " " << b;
        }
    }
}

TEST(MedalProgressTest, AScoreAboveTheLastThresholdShowsTheLastMedalAndAFullBar) {
    for (const int best : {0, 250000, 500000}) {
        SCOPED_TRACE(best);
        const MedalBarLook look = ComputeMedalBarLook(250000, best, kDefault);
        EXPECT_EQ(look.currentMedal, 6);
        EXPECT_FALSE(look.highestVisible);
        EXPECT_FALSE(look.markerVisible);
        EXPECT_FLOAT_EQ(look.fillPercent, 100.0f);
    }
}

}  // namespace
}  // namespace blockhat
