// The board keeps which cells are filled as data beside its tile objects: after every kind of change
// (a saved game loaded, placing, clearing, the double-cross sweep, ice, a reset) the data says what the
// tiles say, on the 10 x 10 and the 7 x 7 board.
#include "core/Board.h"

#include "CoreSceneFixture.h"
#include "core/ShapeText.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

class BoardGridDataTest : public test::CoreScene {};

struct ModeCase {
    GameMode mode;
    int size;
};

TEST_F(BoardGridDataTest, TheFilledCellsFollowEveryChangeInEveryMode) {
    const ModeCase cases[] = {{GameMode::Classic, 10},  {GameMode::CanRotate, 10},  {GameMode::Bomb, 10},
                              {GameMode::Hard, 10},     {GameMode::DoubleCross, 7}, {GameMode::TimeMode, 10},
                              {GameMode::DailyMode, 10}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SetUpScene(c.mode, c.size);
        ASSERT_TRUE(board->FilledCellsAgreeWithTiles()) << "a new board";
        EXPECT_TRUE(board->filledCells().empty());

        // A saved game: the last row but its last cell, and a cell with a bomb and dots.
        TileMatrix saved(c.size, c.size);
        for (int x = 0; x + 1 < c.size; ++x) saved(x, c.size - 1) = TileData(2, 0, 0);
        saved(0, 0) = TileData(4, 3, 1);
        board->InitBoard(&saved);
        ASSERT_TRUE(board->FilledCellsAgreeWithTiles()) << "loaded from a save";
        EXPECT_TRUE(board->filledCells().Filled(0, 0));

        // A placement that completes nothing, then one that completes the last row.
        Block& two = AddPiece(MatrixFromRows({"##"}));
        two.topLeftIndex = {2.0f, 2.0f, 0.0f};
        board->PlaceSelectedBlockInPosition(two);
        ASSERT_TRUE(board->FilledCellsAgreeWithTiles()) << "placed";
        int cleared = 0;
        (void)board->SetSelectedBlock(two, cleared);
        ASSERT_TRUE(board->FilledCellsAgreeWithTiles()) << "nothing cleared";
        Block& one = AddPiece(MatrixFromRows({"#"}));
        one.topLeftIndex = {static_cast<float>(c.size - 1), static_cast<float>(c.size - 1), 0.0f};
        board->PlaceSelectedBlockInPosition(one);
        (void)board->SetSelectedBlock(one, cleared);
        EXPECT_GT(cleared, 0);
        ASSERT_TRUE(board->FilledCellsAgreeWithTiles()) << "a line cleared";
        EXPECT_FALSE(board->filledCells().Filled(0, c.size - 1));

        if (IsDailyOrTimeMode(c.mode)) {
            (void)board->RandomIces(0.0f);
            ASSERT_TRUE(board->FilledCellsAgreeWithTiles()) << "ice scattered";
            EXPECT_FALSE(board->filledCells().empty());
        }
        Frames(3);
        board->Reset();
        ASSERT_TRUE(board->FilledCellsAgreeWithTiles()) << "reset";
        EXPECT_TRUE(board->filledCells().empty());
        Frames(100);
    }
}

TEST_F(BoardGridDataTest, TheDoubleCrossSweepEmptiesTheData) {
    SetUpScene(GameMode::DoubleCross, 7);
    // Column 3 and row 5 full but their crossing cell, and a stray tile elsewhere.
    TileMatrix saved(7, 7);
    for (int i = 0; i < 7; ++i) {
        if (i != 5) saved(3, i) = TileData(1, 0, 0);
        if (i != 3) saved(i, 5) = TileData(1, 0, 0);
    }
    saved(0, 0) = TileData(2, 0, 0);
    board->InitBoard(&saved);
    Block& one = AddPiece(MatrixFromRows({"#"}));
    one.topLeftIndex = {3.0f, 5.0f, 0.0f};
    board->PlaceSelectedBlockInPosition(one);
    int cleared = 0;
    (void)board->SetSelectedBlock(one, cleared);
    EXPECT_TRUE(board->filledCells().empty()) << "the sweep takes every tile, the stray one too";
    EXPECT_TRUE(board->FilledCellsAgreeWithTiles());
}

}  // namespace
}  // namespace blockhat
