// Splitting and parsing of the remote-configuration value formats.
#include "services/RemoteValueFormats.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

// A text with n separators gives n + 1 pieces: the empty text gives one empty piece, and a lone
// comma gives two.
TEST(SplitKeepingEmpty, KeepsEveryPieceInOrder) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a&1,b&2", {"a&1", "b&2"}}, {"", {""}}, {"a,,b", {"a", "", "b"}}, {",", {"", ""}},
        {"only", {"only"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitKeepingEmpty(c.text, ','), c.pieces) << c.text;
}

TEST(MoreGamesEntry, SplitsImageAndPackageAtTheAmpersand) {
    // The '&' is what makes an entry valid: an empty image address before it is accepted, while a
    // text without it gives no entry at all.
    EXPECT_EQ(ParseMoreGamesEntry("https://x/p.png&com.game.one"),
              MoreGamesEntry("https://x/p.png", "com.game.one"));
    EXPECT_EQ(ParseMoreGamesEntry("&com.game"), MoreGamesEntry("", "com.game"));
    EXPECT_FALSE(ParseMoreGamesEntry("no-separator").has_value());
    EXPECT_FALSE(ParseMoreGamesEntry("").has_value());
}

TEST(RankingsInfo, TheDefaultTableHasSixRows) {
    // Rows are parted by '|' and hold a percentage, a score and a flag of 0 or 1. "30,2100,1"
    // becomes 30.0, 2100 and true.
    const auto rows = ParseRankingsInfo("70,250,0|50,1200,0|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 6u);
    EXPECT_EQ(rows->front(), RankingRow(70.0, 250, false));
    EXPECT_EQ(rows->at(2), RankingRow(30.0, 2100, true));
    EXPECT_DOUBLE_EQ(rows->back().percentage, 0.1);
    EXPECT_EQ(rows->back().score, 203000);
}

TEST(RankingsInfo, MalformedRowsAreRejected) {
    // In order: no row, a missing flag, a flag other than 0 or 1, a percentage that is no number,
    // a fractional score, and a closing '|' that leaves an empty row. The last one shows that a
    // single bad row rejects the whole table.
    for (const char* text : {"", "70,250", "70,250,2", "x,250,0", "70,2.5,0", "70,250,0|"}) {
        EXPECT_FALSE(ParseRankingsInfo(text).has_value()) << text;
    }
}

TEST(LowInt32, KeepsTheLowBits) {
    // Only the lower 32 bits count: 2^32 + 1 leaves 1, and 2^31 sets just the sign bit, which
    // reads as INT32_MIN. Values that fit stay as they are.
    const struct {
        std::int64_t value;
        std::int32_t expected;
    } cases[] = {{(std::int64_t{1} << 32) + 1, 1}, {std::int64_t{1} << 31, INT32_MIN}, {-1, -1}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(LowInt32(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace blockhat
