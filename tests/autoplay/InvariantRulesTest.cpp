// The rules the invariant checker holds the running game to: each catches its fault and passes a sound game.
#include "app/autoplay/InvariantRules.h"

#include <gtest/gtest.h>

namespace blockhat::autoplay {
namespace {

using engine::Vec3;

TraySlotView Slot(Vec3 position, Vec3 slotPosition) {
    TraySlotView slot;
    slot.present = true;
    slot.atRest = true;
    slot.position = position;
    slot.slotPosition = slotPosition;
    return slot;
}

TEST(InvariantRules, TrayPiecesRestInTheirOwnSlots) {
    const Vec3 a{-4.4f, -8.0f, 0.0f}, b{0.0f, -8.0f, 0.0f}, c{4.4f, -8.0f, 0.0f};
    EXPECT_EQ(CheckTray({Slot(a, a), Slot(b, b), Slot(c, c)}), "");
    // A piece left floating over the board.
    EXPECT_NE(CheckTray({Slot(a, a), Slot({1.0f, 3.0f, 0.0f}, b), Slot(c, c)}), "");
    // Two pieces in one slot (one gone back to its old slot, on top of the new piece).
    EXPECT_NE(CheckTray({Slot(a, a), Slot(b, b), Slot(b, c)}).find("slots 1 and 2"), std::string::npos);
    // Moving or held pieces, and empty slots, are not judged.
    TraySlotView held = Slot({1.0f, 3.0f, 0.0f}, b);
    held.held = true;
    TraySlotView moving = Slot({2.0f, -5.0f, 0.0f}, c);
    moving.atRest = false;
    EXPECT_EQ(CheckTray({Slot(a, a), held, moving, TraySlotView{}}), "");
}

TEST(InvariantRules, BoardTilesRestOnTheirCells) {
    PlacedTileView tile;
    tile.atRest = true;
    tile.position = tile.cellPosition = {1.0f, 2.0f, 0.0f};
    EXPECT_EQ(CheckPlacedTiles({tile}), "");
    tile.position.y += 0.17f;  // left off its cell by a shake
    EXPECT_NE(CheckPlacedTiles({tile}), "");
    tile.atRest = false;
    EXPECT_EQ(CheckPlacedTiles({tile}), "");
}

GameProgress1010 Game(int score, int cellColour) {
    GameProgress1010 g;
    g.matrix = TileMatrix(2, 2);
    TileData cell;
    cell.shapeColorName = cellColour;
    (*g.matrix)(0, 1) = cell;
    g.blockList = std::vector<std::optional<BlockData>>{BlockData(Array2D<std::int32_t>(1, 2, 1), 3)};
    g.pointsScored = score;
    return g;
}

TEST(InvariantRules, TheSavedGameMustEqualTheScreen) {
    const GameProgress1010 screen = Game(120, 2);
    EXPECT_EQ(CompareSavedGame(screen, std::make_shared<GameProgress1010>(screen), false), "");
    EXPECT_NE(CompareSavedGame(screen, nullptr, false).find("empty"), std::string::npos);
    EXPECT_NE(CompareSavedGame(screen, std::make_shared<GameProgress1010>(Game(100, 2)), false).find("score"),
              std::string::npos);
    EXPECT_NE(CompareSavedGame(screen, std::make_shared<GameProgress1010>(Game(120, 5)), false).find("board"),
              std::string::npos);
    // A turned piece is saved with the next placement: in rotate mode the tray is compared by colour.
    GameProgress1010 turned = screen;
    (*turned.blockList)[0] = BlockData(Array2D<std::int32_t>(2, 1, 1), 3);
    EXPECT_NE(CompareSavedGame(screen, std::make_shared<GameProgress1010>(turned), false), "");
    EXPECT_EQ(CompareSavedGame(screen, std::make_shared<GameProgress1010>(turned), true), "");
    (*turned.blockList)[0] = BlockData(Array2D<std::int32_t>(2, 1, 1), 4);
    EXPECT_NE(CompareSavedGame(screen, std::make_shared<GameProgress1010>(turned), true), "");
}

TEST(InvariantRules, HatsNeverNegativeAndBestScoresNeverDown) {
    EarnedRecord record;
    GameData data;
    data.numMagicHat = 2;
    data.bestScoredHex = 300;
    EXPECT_EQ(record.Look(data), "");
    data.bestScoredHex = 450;
    data.numMagicHat = 0;
    EXPECT_EQ(record.Look(data), "");
    data.bestScoredHex = 440;
    EXPECT_NE(record.Look(data).find("hex classic best score went down from 450 to 440"), std::string::npos);
    data.numMagicHat = -1;
    EXPECT_NE(record.Look(data).find("-1 magic hats"), std::string::npos);
}

}  // namespace
}  // namespace blockhat::autoplay
