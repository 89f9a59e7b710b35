// The autoplayer's choice of a move: legal, greedy by points, turns when only a turn fits, repeatable.
#include "app/autoplay/MoveChooser.h"

#include <gtest/gtest.h>

#include "CoreTestBoards.h"
#include "core/PieceFit.h"
#include "core/ShapeText.h"
#include "hex/HexFit.h"

namespace blockhat::autoplay {
namespace {

using test::BoardFromRows;

// These tests give the move chooser small hand-drawn boards and offered pieces, then check the
// move it returns. Square builds an offered piece from text rows, and its slot number is what a
// move reports back, which need not be the piece's index in the list. Where several answers are
// possible, the tests check legality with the same fit functions the core uses instead of fixing
// one answer.
OfferedPiece Square(std::size_t slot, std::initializer_list<std::string_view> rows, bool canRotate = false) {
    OfferedPiece piece;
    piece.slot = slot;
    piece.shape = MatrixFromRows(rows);
    piece.canRotate = canRotate;
    return piece;
}

const FillGrid kRowOneShort = BoardFromRows({
    "#########.",
    "..........",
    "..........",
    "..........",
});

TEST(MoveChooser, TakesThePlaceThatClearsALine) {
    MoveChooser chooser(1);
    const std::vector<OfferedPiece> pieces = {Square(0, {"##"}), Square(1, {"#"})};
    // The single square fills the gap at column 9 of row 0 and completes the row: 1 point for the
    // cell and 10 for the line. The two-cell bar can't enter that gap, so it clears nothing.
    const auto move = chooser.ChooseSquare(GameMode::Classic, kRowOneShort, pieces);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->slot, 1u);
    EXPECT_EQ(move->cell, CellIndex(9, 0));
    EXPECT_EQ(move->points, 1 + 10);
}

TEST(MoveChooser, NothingWhenNoPieceFits) {
    MoveChooser chooser(1);
    // Just the middle cell is free and both pieces need two cells, so an empty result is expected.
    const FillGrid full = test::FullBoardExcept(3, 3, {{1, 1}});
    const std::vector<OfferedPiece> pieces = {Square(0, {"##"}), Square(2, {"#", "#"})};
    EXPECT_FALSE(chooser.ChooseSquare(GameMode::Classic, full, pieces));
}

TEST(MoveChooser, TurnsAPieceWhenOnlyATurnFits) {
    // Only a column is free: the lying bar fits once turned.
    const FillGrid board = BoardFromRows({"#.##", "#.##", "#.##"});
    const std::vector<OfferedPiece> pieces = {Square(0, {"###"}, true)};
    MoveChooser chooser(3);
    const auto move = chooser.ChooseSquare(GameMode::CanRotate, board, pieces);
    ASSERT_TRUE(move);
    // A lying bar stands upright after one or three quarter turns, so any odd number is right.
    EXPECT_EQ(move->turns % 2, 1);
    EXPECT_TRUE(MatrixFitsAt(board, MoveChooser::Turned(pieces[0].shape, move->turns), move->cell));
    // Without turning it fits nowhere.
    const std::vector<OfferedPiece> fixed = {Square(0, {"###"}, false)};
    EXPECT_FALSE(chooser.ChooseSquare(GameMode::Classic, board, fixed));
}

TEST(MoveChooser, SkipsExcludedMovesAndEveryChoiceFits) {
    const FillGrid board = BoardFromRows({"##..", "#...", "....", "...#"});
    const std::vector<OfferedPiece> pieces = {Square(0, {"##", "#."}), Square(1, {"#", "#"})};
    MoveChooser chooser(9, 50);
    std::vector<PlannedMove> excluded;
    for (int i = 0; i < 12; ++i) {
        const auto move = chooser.ChooseSquare(GameMode::Classic, board, pieces, excluded);
        if (!move) break;
        EXPECT_EQ(std::count(excluded.begin(), excluded.end(), *move), 0);
        EXPECT_TRUE(MatrixFitsAt(board, pieces[move->slot].shape, move->cell));
        excluded.push_back(*move);
    }
    // The board has 14 legal placements, 6 for the corner piece and 8 for the upright bar, so
    // twelve rounds can't run out and the early break must not be taken.
    EXPECT_EQ(excluded.size(), 12u);
}

TEST(MoveChooser, TheSameSeedChoosesTheSameMoves) {
    const FillGrid board = BoardFromRows({"..........", "..........", "..........", ".........."});
    const std::vector<OfferedPiece> pieces = {Square(0, {"#"}), Square(1, {"##"})};
    MoveChooser a(42, 30);
    MoveChooser b(42, 30);
    // Twenty picks on an unchanged board compare the whole sequence, not just the first choice.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.ChooseSquare(GameMode::Classic, board, pieces),
                  b.ChooseSquare(GameMode::Classic, board, pieces));
}

TEST(MoveChooser, HexPlacementsFitAndMayHaveTheirOriginOffTheBoard) {
    // A piece whose cells lie away from its origin fits only with the origin beyond the rim of an
    // almost full board of radius 1: the chooser searches as far as the board's own scan does.
    const int N = 1;
    const Hex freeCell(1, -1, 0);
    const auto filled = [&](Hex h) { return !(h == freeCell); };
    OfferedPiece piece;
    piece.slot = 2;
    piece.hexCells = {Hex(3, -2, -1)};
    piece.hexRadius = 2;
    MoveChooser chooser(5);
    const std::vector<OfferedPiece> pieces = {piece};
    const auto move = chooser.ChooseHex(GameMode::Classic, N, filled, pieces);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->slot, 2u);
    // The origin must be (1,-1,0) minus (3,-2,-1), which is (-2,1,1): two steps from the centre of
    // a board whose radius is 1.
    EXPECT_EQ(move->hexCell + piece.hexCells[0], freeCell);
    EXPECT_TRUE(HexCellsFit(piece.hexCells, move->hexCell, N, filled));
}

}  // namespace
}  // namespace blockhat::autoplay
