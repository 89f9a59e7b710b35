// The grid's cells, kept inside the object for a piece-sized matrix and on the heap past that, and the
// small fixed-capacity list the rules return.
#include "core/Grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace blockhat {
namespace {

// Each cell's value from its place, so a lost or moved cell shows.
IntMatrix Numbered(int width, int height) {
    IntMatrix m(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) m(x, y) = 100 * x + y + 1;
    return m;
}

void ExpectNumbered(const IntMatrix& m, int width, int height) {
    ASSERT_EQ(m.width(), width);
    ASSERT_EQ(m.height(), height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) ASSERT_EQ(m(x, y), 100 * x + y + 1) << x << ", " << y;
}

struct Size {
    int width;
    int height;
};
// Inside the object (up to 25 cells), just past it, and well past it; an empty grid.
const std::vector<Size> kSizes{{1, 1}, {3, 3}, {1, 5}, {5, 5}, {2, 13}, {6, 6}, {10, 10}, {0, 0}};

TEST(GridTest, CopiesAndMovesKeepEveryCellOfEverySize) {
    for (const Size s : kSizes) {
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        const IntMatrix original = Numbered(s.width, s.height);
        IntMatrix copy = original;
        ExpectNumbered(copy, s.width, s.height);
        EXPECT_EQ(copy, original);
        IntMatrix moved = std::move(copy);
        ExpectNumbered(moved, s.width, s.height);
        if (s.width * s.height > 0) {
            moved(0, 0) = -1;  // a copy has cells of its own
            EXPECT_EQ(original(0, 0), 1);
            EXPECT_NE(moved, original);
        }
    }
}

TEST(GridTest, AssigningBetweenSmallAndLargeGridsKeepsTheNewCells) {
    for (const Size from : kSizes)
        for (const Size to : kSizes) {
            SCOPED_TRACE(::testing::Message()
                         << from.width << " x " << from.height << " to " << to.width << " x " << to.height);
            IntMatrix m = Numbered(from.width, from.height);
            m = Numbered(to.width, to.height);
            ExpectNumbered(m, to.width, to.height);
            m.Fill(4);
            for (int x = 0; x < to.width; ++x)
                for (int y = 0; y < to.height; ++y) ASSERT_EQ(m(x, y), 4);
        }
}

TEST(GridTest, EqualityComparesSizesAndCells) {
    EXPECT_EQ(IntMatrix(2, 3, 1), IntMatrix(2, 3, 1));
    EXPECT_NE(IntMatrix(2, 3, 1), IntMatrix(3, 2, 1));
    EXPECT_NE(IntMatrix(2, 3, 1), IntMatrix(2, 3, 0));
    EXPECT_NE(IntMatrix(5, 5, 1), IntMatrix(6, 6, 1));
    EXPECT_EQ(IntMatrix(6, 6, 2), IntMatrix(6, 6, 2));
}

TEST(GridTest, ASmallListKeepsItsValuesInOrder) {
    SmallList<int, 4> list;
    EXPECT_TRUE(list.empty());
    for (const int v : {7, 3, 9}) list.push_back(v);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], 3);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{7, 3, 9}));
    SmallList<int, 4> same;
    for (const int v : {7, 3, 9}) same.push_back(v);
    EXPECT_EQ(list, same);
    same.push_back(1);
    EXPECT_FALSE(list == same);
    list.resize(1);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{7}));
    list.resize(2);
    EXPECT_EQ(list.ToVector(), (std::vector<int>{7, 0}));
}

}  // namespace
}  // namespace blockhat
