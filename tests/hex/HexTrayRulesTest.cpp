// Tests of the tray rules that need no scene objects.
#include "hex/HexTrayRules.h"

#include <gtest/gtest.h>

#include "hex/shapes/BlockM.h"
#include "hex/shapes/BlockOne.h"
#include "hex/shapes/BlockRect.h"
#include "hex/shapes/BlockTLong.h"
#include "hex/shapes/BlockX.h"

namespace blockhat {
namespace {

// Checks how many shapes a tray fill hands back, how saved shapes take the place of new ones,
// which block counts as biggest and where the slots sit across a given width. Filling needs just a
// seeded random source and no engine, and the assertions on freshly drawn shapes look at their
// number, not at which shapes came out.
TEST(NewHexTrayShapes, TopsUpToThreeAndNothingWhenFull) {
    engine::Rng rng(1);
    EXPECT_EQ(NewHexTrayShapes(0, 3, nullptr, false, 9, rng).size(), 3u);
    EXPECT_EQ(NewHexTrayShapes(2, 3, nullptr, false, 9, rng).size(), 1u);
    EXPECT_TRUE(NewHexTrayShapes(3, 3, nullptr, false, 9, rng).empty());
}

TEST(NewHexTrayShapes, ARestoredTrayOfTwoStaysTwoUntilTheNextFill) {
    engine::Rng rng(2);
    const std::vector<BlockInfo> saved{HexShapeFromSaved(2, BlockRect().points, 3),
                                       HexShapeFromSaved(1, {Hex(0, 0, 0), Hex(1, 0, -1)}, 7)};
    // The first argument is the number of pieces already in the tray and the second the wanted
    // total. Saved pieces override that total, so two come back, not three.
    std::vector<BlockInfo> tray = NewHexTrayShapes(0, 3, &saved, false, 9, rng);
    ASSERT_EQ(tray.size(), 2u);
    EXPECT_EQ(tray[0].points, BlockRect().points);
    EXPECT_EQ(tray[0].shapeIndex, 3);
    EXPECT_EQ(tray[1].N, 1);
    EXPECT_EQ(tray[1].shapeIndex, 7);
    EXPECT_EQ(tray[1].points, (std::vector<Hex>{Hex(0, 0, 0), Hex(1, 0, -1)}));
    // A placement removes one piece and refills without saved pieces: back to three.
    tray.erase(tray.begin());
    const std::vector<BlockInfo> added =
        NewHexTrayShapes(static_cast<int>(tray.size()), 3, nullptr, false, 9, rng);
    EXPECT_EQ(added.size(), 2u);
    EXPECT_EQ(tray.size() + added.size(), 3u);
}

TEST(IndexOfBiggestHexBlock, MostCellsFirstOfEquals) {
    const BlockInfo rect = BlockRect();
    const BlockInfo m = BlockM();
    const BlockInfo one = BlockOne();
    const BlockInfo* tray[] = {&rect, &m, &one};
    EXPECT_EQ(IndexOfBiggestHexBlock(tray), std::optional<std::size_t>(0));
    const BlockInfo x = BlockX();
    const BlockInfo tlong = BlockTLong();
    // The last two tie for most cells, so a search that replaced its pick on an equal count would
    // return 2.
    const BlockInfo* equals[] = {&one, &x, &tlong};
    EXPECT_EQ(IndexOfBiggestHexBlock(equals), std::optional<std::size_t>(1));
    EXPECT_FALSE(IndexOfBiggestHexBlock({}).has_value());
}

TEST(HexTraySlots, ThirdsOfTheVisibleWidth) {
    EXPECT_FLOAT_EQ(HexTraySlotX(0, 15.0f), -5.0f);
    EXPECT_FLOAT_EQ(HexTraySlotX(1, 15.0f), 0.0f);
    EXPECT_FLOAT_EQ(HexTraySlotX(2, 15.0f), 5.0f);
    // Slot 1 is at 0 and half of 15 is 7.5, so 22.5 lies one full width beyond the right edge.
    EXPECT_FLOAT_EQ(HexTrayEntryX(15.0f), 22.5f);
}

}  // namespace
}  // namespace blockhat
