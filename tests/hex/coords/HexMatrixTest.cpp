// Tests of the rule that stores a hexagon-shaped area in a square array.
#include "hex/coords/HexMatrix.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace blockhat {
namespace {

using IntMatrix = std::vector<std::vector<std::optional<int>>>;

// Checks the rule that maps a cell of a radius N area to a row and column of a square array with
// side 2N + 1, and the read, write and pointer helpers built on it. The helpers are run on nested
// vectors, on a grid with a call operator and on one that reports its size through GetLength, so
// all three kinds must give the same places. EmptyMatrix supplies entries without a value, which
// lets a test tell a place never written from a stored 0.
IntMatrix EmptyMatrix(int N) {
    const auto side = static_cast<std::size_t>(2 * N + 1);
    return IntMatrix(side, std::vector<std::optional<int>>(side));
}

TEST(HexMatrix, CornerCellsOfRadiusFour) {
    struct Case {
        Hex cell;
        HexMatrixIndex index;
    };
    // The pairs fit row = s + N and a column counted from the first cell of that row. With s = -4,
    // q runs from 0 to 4, so (4, 0, -4) is in column 4; with s = 4 it runs from -4 to 0, so (0,
    // -4, 4) is in column 4 too.
    const Case cases[] = {
        {Hex(4, -4, 0), HexMatrixIndex(4, 8)}, {Hex(-4, 4, 0), HexMatrixIndex(4, 0)},
        {Hex(0, 4, -4), HexMatrixIndex(0, 0)}, {Hex(4, 0, -4), HexMatrixIndex(0, 4)},
        {Hex(0, -4, 4), HexMatrixIndex(8, 4)}, {Hex(-4, 0, 4), HexMatrixIndex(8, 0)},
        {Hex(0, 0, 0), HexMatrixIndex(4, 4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexToMatrixIndex(4, c.cell), c.index) << c.cell.q << "," << c.cell.r << "," << c.cell.s;
    }
}

TEST(HexMatrix, EveryCellOfTheAreaHasItsOwnIndex) {
    for (int N = 0; N <= 5; ++N) {
        std::set<std::pair<int, int>> seen;
        int cells = 0;
        const int side = 2 * N + 1;
        for (int q = -N; q <= N; ++q) {
            // These limits keep s = -q - r within -N to N as well. For N = 4 and q = 3, r runs
            // from -4 to 1, and r = 1 gives s = -4.
            for (int r = std::max(-N, -q - N); r <= std::min(N, N - q); ++r) {
                const HexMatrixIndex index = HexToMatrixIndex(N, Hex(q, r, -q - r));
                EXPECT_GE(index.row, 0);
                EXPECT_LT(index.row, side);
                EXPECT_GE(index.column, 0);
                EXPECT_LT(index.column, side);
                seen.insert({index.row, index.column});
                ++cells;
            }
        }
        EXPECT_EQ(cells, 3 * N * (N + 1) + 1);
        // The set merges equal pairs, so a size equal to the cell count means that no two cells
        // share a place.
        EXPECT_EQ(static_cast<int>(seen.size()), cells) << "N=" << N;
    }
}

TEST(HexMatrix, WriteThenReadEveryCellAndLeaveTheRestEmpty) {
    const int N = 4;
    IntMatrix matrix = EmptyMatrix(N);
    int value = 0;
    for (int q = -N; q <= N; ++q) {
        for (int r = std::max(-N, -q - N); r <= std::min(N, N - q); ++r) {
            // Each cell gets its own number, so two cells sharing a place would overwrite one
            // another and fail in the second walk, which has to visit the cells in the same order.
            EXPECT_TRUE(SetHexMatrixValue(matrix, N, Hex(q, r, -q - r), std::optional<int>(value++)));
        }
    }
    value = 0;
    for (int q = -N; q <= N; ++q) {
        for (int r = std::max(-N, -q - N); r <= std::min(N, N - q); ++r) {
            const auto read = GetHexMatrixValue(matrix, N, Hex(q, r, -q - r));
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(*read, value++);
        }
    }
    int filled = 0;
    for (const auto& row : matrix) {
        for (const auto& entry : row) filled += entry.has_value() ? 1 : 0;
    }
    // The array has 81 places, so 20 stay empty; a write that landed beside its cell would change
    // this count.
    EXPECT_EQ(filled, 61);
}

TEST(HexMatrix, OutsideTheArrayReadsNothingAndWritesNothing) {
    const int N = 4;
    IntMatrix matrix = EmptyMatrix(N);
    const IntMatrix before = matrix;
    // The first three miss by row, since s = -5 gives row -1 and s = 5 gives row 9. The last
    // misses by column: row 4 starts at q = -4, so q = 9 falls in column 13.
    const Hex outside[] = {Hex(0, 5, -5), Hex(0, -5, 5), Hex(-5, 0, 5), Hex(9, -9, 0)};
    for (const Hex h : outside) {
        EXPECT_FALSE(GetHexMatrixValue(matrix, N, h).has_value());
        EXPECT_FALSE(SetHexMatrixValue(matrix, N, h, std::optional<int>(7)));
        EXPECT_EQ(HexMatrixElement(matrix, N, h), nullptr);
    }
    EXPECT_EQ(matrix, before);
}

TEST(HexMatrix, ACellOutsideTheAreaCanStillFallInsideTheArray) {
    // (5, -1, -4) is off the board of radius 4 but its index [0, 5] is inside the 9 by 9 array,
    // at a place no board cell uses: callers that care about the area test |q|, |r|, |s| <= N.
    EXPECT_EQ(HexToMatrixIndex(4, Hex(5, -1, -4)), HexMatrixIndex(0, 5));
    // Row 0 holds the five cells with s = -4 in columns 0 to 4, which makes column 5 its first
    // spare place.
    for (int q = -4; q <= 4; ++q) {
        for (int r = std::max(-4, -q - 4); r <= std::min(4, 4 - q); ++r) {
            EXPECT_NE(HexToMatrixIndex(4, Hex(q, r, -q - r)), HexMatrixIndex(0, 5));
        }
    }
}

// A grid addressed with operator()(first, second), like the board grids of the game.
class TinyGrid {
  public:
    TinyGrid(int width, int height)
        : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height)) {}
    int width() const { return width_; }
    int height() const { return height_; }
    // The first index strides by the height: in a 9 by 9 grid (4, 8) is element 4 * 9 + 8 = 44.
    // Nothing is checked here, so the caller must test both indices against the sizes first.
    int& operator()(int a, int b) { return cells_[static_cast<std::size_t>(a * height_ + b)]; }
    const int& operator()(int a, int b) const { return cells_[static_cast<std::size_t>(a * height_ + b)]; }

  private:
    int width_;
    int height_;
    std::vector<int> cells_;
};

TEST(HexMatrix, GridsWithACallOperatorUseTheSameRule) {
    TinyGrid grid(9, 9);
    EXPECT_TRUE(SetHexMatrixValue(grid, 4, Hex(4, -4, 0), 3));
    EXPECT_EQ(grid(4, 8), 3);
    EXPECT_TRUE(SetHexMatrixValue(grid, 4, Hex(0, 4, -4), 2));
    EXPECT_EQ(grid(0, 0), 2);
    EXPECT_EQ(GetHexMatrixValue(grid, 4, Hex(4, -4, 0)), std::optional<int>(3));
    EXPECT_FALSE(GetHexMatrixValue(grid, 4, Hex(0, -5, 5)).has_value());
    EXPECT_FALSE(SetHexMatrixValue(grid, 4, Hex(-5, 0, 5), 1));
    // Access through a const reference goes to the const call operator, so a grid type needs both
    // overloads to work with the helpers.
    const TinyGrid& constGrid = grid;
    EXPECT_EQ(*HexMatrixElement(constGrid, 4, Hex(0, 4, -4)), 2);
}

// A grid that tells its sizes through GetLength(0) and GetLength(1), like the saved-game arrays.
class LengthGrid {
  public:
    LengthGrid(int a, int b) : grid_(a, b) {}
    int GetLength(int dimension) const { return dimension == 0 ? grid_.width() : grid_.height(); }
    int& operator()(int a, int b) { return grid_(a, b); }
    const int& operator()(int a, int b) const { return grid_(a, b); }

  private:
    TinyGrid grid_;
};

TEST(HexMatrix, GridsWithLengthsUseTheSameRule) {
    LengthGrid grid(9, 9);
    EXPECT_TRUE(SetHexMatrixValue(grid, 4, Hex(-4, 4, 0), 6));
    EXPECT_EQ(grid(4, 0), 6);
    EXPECT_EQ(GetHexMatrixValue(grid, 4, Hex(-4, 4, 0)), std::optional<int>(6));
    EXPECT_FALSE(SetHexMatrixValue(grid, 4, Hex(0, -5, 5), 1));
    EXPECT_FALSE(GetHexMatrixValue(grid, 4, Hex(4, -9, 5)).has_value());
    // A smaller array than the rule needs: cells past its end read nothing.
    LengthGrid small(9, 4);
    // The limits come from the array's real size and not from N: (4, -4, 0) maps to column 8 of 4
    // and is refused, while (-4, 4, 0) maps to column 0 and is stored.
    EXPECT_FALSE(SetHexMatrixValue(small, 4, Hex(4, -4, 0), 1));
    EXPECT_TRUE(SetHexMatrixValue(small, 4, Hex(-4, 4, 0), 1));
}

TEST(HexMatrix, ElementGivesInPlaceAccess) {
    std::vector<std::vector<int>> matrix(3, std::vector<int>(3, 0));
    // The pointer leads into the matrix itself, so it is good only as long as the vectors are not
    // resized.
    int* centre = HexMatrixElement(matrix, 1, Hex(0, 0, 0));
    ASSERT_NE(centre, nullptr);
    *centre = 5;
    EXPECT_EQ(matrix[1][1], 5);
    EXPECT_EQ(GetHexMatrixValue(matrix, 1, Hex(0, 0, 0)), std::optional<int>(5));
}

}  // namespace
}  // namespace blockhat
