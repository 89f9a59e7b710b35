// The first-run tutorial's fixed boards and trays.
#include "presentation/tutorial/TutorialBoards.h"

#include <cassert>

namespace blockhat {

namespace {

// Turns small text drawings into the records the tutorial's board and tray are built from. Boards
// are read straight from their drawings into a TileMatrix, while each piece goes through
// TutorialCells to a grid of ones and zeros and then into a BlockData. A text row is y and the
// position in it is x, so the gap in row 5 of kBoardHat is cell (5, 5).
constexpr int kSize = 10;

using Rows = std::initializer_list<std::string_view>;

// Step 1: row 4 full but for column 4.
constexpr std::array<std::string_view, kSize> kBoardLine = {
    "..........", "..........", "..........", "..........", "####.#####",
    "..........", "..........", "..........", "..........", "..........",
};
// Step 2: column 4 full but for row 5, column 5 full but for rows 4 and 5.
constexpr std::array<std::string_view, kSize> kBoardRotate = {
    "....##....", "....##....", "....##....", "....##....", "....#.....",
    "..........", "....##....", "....##....", "....##....", "....##....",
};
// Step 3: column 0 in rows 7 to 9, rows 4 to 6 from column 3 on.
constexpr std::array<std::string_view, kSize> kBoardCombo = {
    "..........", "..........", "..........", "..........", "...#######",
    "...#######", "...#######", "#.........", "#.........", "#.........",
};
// Step 4: column 5 and row 5 full but for their crossing.
constexpr std::array<std::string_view, kSize> kBoardHat = {
    ".....#....", ".....#....", ".....#....", ".....#....", ".....#....",
    "#####.####", ".....#....", ".....#....", ".....#....", ".....#....",
};

BlockData Piece(Rows rows) {
    return BlockData(TutorialCells(rows), kTutorialColour);
}

}  // namespace

Array2D<std::int32_t> TutorialCells(std::initializer_list<std::string_view> rows) {
    const int h = static_cast<int>(rows.size());
    // The first row sets the width; an empty list gives a 0 by 0 grid. For {"##", ".#"} the grid
    // is 2 by 2 with (0, 0), (1, 0) and (1, 1) set.
    const int w = h > 0 ? static_cast<int>(rows.begin()->size()) : 0;
    Array2D<std::int32_t> cells(w, h, 0);
    int y = 0;
    for (std::string_view row : rows) {
        // The loop below indexes each row up to w, so all rows have to match the first.
        assert(static_cast<int>(row.size()) == w && "every row of a tutorial grid has the same width");
        for (int x = 0; x < w; ++x) cells(x, y) = row[static_cast<std::size_t>(x)] == '#' ? 1 : 0;
        ++y;
    }
    return cells;
}

TileMatrix TutorialBoard(int step) {
    // Indexed by step, so the order here has to match the cases of TutorialPieces.
    static const std::array<const std::array<std::string_view, kSize>*, kTutorialSteps> boards = {
        &kBoardLine, &kBoardRotate, &kBoardCombo, &kBoardHat};
    assert(step >= 0 && step < kTutorialSteps && "the tutorial has four steps");
    const std::array<std::string_view, kSize>& rows = *boards[static_cast<std::size_t>(step)];
    TileMatrix grid(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                grid(x, y) = TileData(kTutorialColour);
    return grid;
}

std::vector<std::optional<BlockData>> TutorialPieces(int step) {
    switch (step) {
        // Slot 1 holds the single cell that fills the gap at (4, 4).
        case 0:
            return {Piece({"#"}), Piece({"#"}), Piece({"#", "#"})};
        // The gap is (5, 4), (4, 5) and (5, 5). The piece in slot 1 fits it after one clockwise
        // quarter turn, as drawn, and completes columns 4 and 5.
        case 1:
            return {Piece({"##", "##"}), Piece({"##", ".#"}), Piece({"##", "#."})};
        // Together the pieces complete four lines: the 3 x 3 block closes rows 4 to 6, and column
        // 0 gets 1 + 3 + 3 cells on top of its 3.
        case 2:
            return {Piece({"#"}), Piece({"#", "#", "#"}), Piece({"###", "###", "###"})};
        // Slot 1 holds a 3 x 3 block, too large for the single gap at (5, 5).
        case 3:
            return {Piece({"#", "#", "#"}), Piece({"###", "###", "###"}), Piece({"##", "#."})};
        default:
            assert(false && "the tutorial has four steps");
            return {};
    }
}

int TutorialFirstSlot(int step) {
    // Has to agree with the slot order in TutorialPieces.
    return step == 2 ? 0 : 1;
}

}  // namespace blockhat
