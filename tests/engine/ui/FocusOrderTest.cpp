// The focus rules: the reading order of a screen's buttons and where each key moves the focus.
#include "engine/ui/FocusOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui {
namespace {

// A rectangle from its centre and size (world units, y up).
Rect At(float cx, float cy, float w = 2.0f, float h = 1.0f) {
    return {cx - w / 2, cy - h / 2, w, h};
}

struct OrderCase {
    std::string what;
    std::vector<Rect> rects;
    std::vector<std::size_t> expected;
};

TEST(FocusOrderTest, ReadingOrderGoesRowByRowFromTheTop) {
    const std::vector<OrderCase> cases = {
        {"nothing", {}, {}},
        {"a column given bottom first", {At(0, -2), At(0, 0), At(0, 2)}, {2, 1, 0}},
        {"a row given right to left", {At(4, 0), At(0, 0), At(-4, 0)}, {2, 1, 0}},
        {"a roughly aligned row stays one row", {At(3, 0.3f), At(0, 0), At(-3, -0.3f)}, {2, 1, 0}},
        {"a two by two grid", {At(3, -2), At(-3, -2), At(3, 2), At(-3, 2)}, {3, 2, 1, 0}},
        // A tall button beside two short ones reads as one row with them: it first, then they, top down.
        {"a tall button beside a column", {At(3, -1.5f), At(-3, 0, 2, 4), At(3, 1.5f)}, {1, 2, 0}},
        {"a staircase joins up when each step overlaps the one before by half",
         {At(0, 0), At(3, 0.5f), At(6, 1.0f)},
         {0, 1, 2}},
        {"rows that overlap by less than half are two rows", {At(0, 0), At(3, 0.6f)}, {1, 0}},
        {"a close button over a title row",
         {At(5, 8, 1, 1), At(0, 4, 6, 1.5f), At(0, 1, 6, 1.5f)},
         {0, 1, 2}},
        {"equal rectangles keep their order", {At(0, 0), At(0, 0)}, {0, 1}},
    };
    for (const OrderCase& c : cases) EXPECT_EQ(ReadingOrder(c.rects), c.expected) << c.what;
}

struct MoveCase {
    std::string what;
    std::size_t from;
    FocusMove move;
    std::optional<std::size_t> expected;
};

// The main menu's kind of layout: a wide button, a row of three round ones under it, a last wide one.
//   0: wide at the top        (0, 4)
//   1, 2, 3: a row            (-4, 1) (0, 1) (4, 1)
//   4: wide at the bottom     (0, -2)
//   5: small, off to the right and a little lower than 0   (6, 3.6)
const std::vector<Rect> kMenu = {At(0, 4, 6, 1.5f),    At(-4, 1, 1.5f, 1.5f), At(0, 1, 1.5f, 1.5f),
                                 At(4, 1, 1.5f, 1.5f), At(0, -2, 6, 1.5f),    At(6, 3.6f, 1, 1)};

TEST(FocusOrderTest, ArrowsGoToTheNearestButtonThatWay) {
    const std::vector<MoveCase> cases = {
        {"down from the top goes to the row, the middle one under it", 0, FocusMove::Down, 2},
        {"down from the row's left one goes to the bottom button it overlaps", 1, FocusMove::Down, 4},
        {"up from the bottom goes to the middle of the row", 4, FocusMove::Up, 2},
        {"right along the row", 1, FocusMove::Right, 2},
        {"left along the row", 3, FocusMove::Left, 2},
        {"right from the top goes to the small button beside it, not the row", 0, FocusMove::Right, 5},
        {"down from the small button goes to the row's right one", 5, FocusMove::Down, 3},
        {"nothing further down", 4, FocusMove::Down, std::nullopt},
        {"nothing further left", 1, FocusMove::Left, std::nullopt},
        {"nothing further up", 0, FocusMove::Up, std::nullopt},
        // The wide button's edge is nearer across than the small button's, which outweighs its distance up.
        {"up from the row's right one goes to the wide button just beside its column", 3, FocusMove::Up, 0},
    };
    for (const MoveCase& c : cases) EXPECT_EQ(NextFocus(kMenu, c.from, c.move), c.expected) << c.what;
}

TEST(FocusOrderTest, TabWalksTheReadingOrderAndWraps) {
    // Reading order of kMenu: 0, 5 (its centre is above 0's bottom edge), 1, 2, 3, 4.
    ASSERT_EQ(ReadingOrder(kMenu), (std::vector<std::size_t>{0, 5, 1, 2, 3, 4}));
    const std::vector<MoveCase> cases = {
        {"next after the first", 0, FocusMove::Next, 5},
        {"next within the row", 2, FocusMove::Next, 3},
        {"next after the last wraps to the first", 4, FocusMove::Next, 0},
        {"previous before the first wraps to the last", 0, FocusMove::Previous, 4},
        {"previous within the row", 3, FocusMove::Previous, 2},
        {"previous from the row's first goes to the row above", 1, FocusMove::Previous, 5},
    };
    for (const MoveCase& c : cases) EXPECT_EQ(NextFocus(kMenu, c.from, c.move), c.expected) << c.what;
}

TEST(FocusOrderTest, EdgeCases) {
    const std::vector<Rect> one = {At(0, 0)};
    EXPECT_EQ(NextFocus(one, 0, FocusMove::Next), 0u);
    EXPECT_EQ(NextFocus(one, 0, FocusMove::Previous), 0u);
    EXPECT_EQ(NextFocus(one, 0, FocusMove::Down), std::nullopt);
    EXPECT_EQ(NextFocus({}, 0, FocusMove::Next), std::nullopt);
    // A start outside the list begins at the first in reading order.
    EXPECT_EQ(NextFocus(kMenu, 99, FocusMove::Down), 0u);
    // A neighbour only slightly lower in the same row is beside, not below.
    const std::vector<Rect> row = {At(0, 0), At(3, -0.2f)};
    EXPECT_EQ(NextFocus(row, 0, FocusMove::Down), std::nullopt);
    EXPECT_EQ(NextFocus(row, 0, FocusMove::Right), 1u);
}

}  // namespace
}  // namespace engine::ui
