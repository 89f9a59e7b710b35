// Keyboard play's rules: tray selection, the ghost's moves on both boards and the key repeat.
#include "core/KeyboardPlay.h"

#include <gtest/gtest.h>

#include <string>

namespace blockhat {
namespace {

constexpr TrayOccupancy kFull{true, true, true};
constexpr TrayOccupancy kMiddleEmpty{true, false, true};
constexpr TrayOccupancy kOnlyLast{false, false, true};
constexpr TrayOccupancy kEmpty{false, false, false};

TEST(KeyboardTray, CyclingSkipsEmptySlotsAndWraps) {
    struct Case {
        TrayOccupancy slots;
        std::optional<int> current;
        int step;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {kFull, std::nullopt, +1, 0},  // Tab starts at the first slot
        {kFull, std::nullopt, -1, 2},  // Shift+Tab at the last
        {kFull, 0, +1, 1},
        {kFull, 2, +1, 0},  // wraps forward
        {kFull, 0, -1, 2},  // wraps backward
        {kMiddleEmpty, 0, +1, 2},
        {kMiddleEmpty, 2, -1, 0},
        {kOnlyLast, 2, +1, 2},  // the only piece stays selected
        {kOnlyLast, std::nullopt, +1, 2},
        {kEmpty, 1, +1, std::nullopt},
        {kEmpty, std::nullopt, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CycleTraySlot(c.slots, c.current, c.step), c.expected)
            << "from " << c.current.value_or(-1) << " step " << c.step;
    }
}

TEST(KeyboardTray, DigitsPickOnlyOccupiedSlotsAndASelectionMovesOffAnEmptiedSlot) {
    EXPECT_EQ(DigitTraySlot(kFull, 1), 1);
    EXPECT_EQ(DigitTraySlot(kMiddleEmpty, 1), std::nullopt);
    EXPECT_EQ(DigitTraySlot(kFull, 3), std::nullopt);
    EXPECT_EQ(DigitTraySlot(kFull, -1), std::nullopt);
    EXPECT_EQ(KeepTraySelection(kMiddleEmpty, 0), 0);
    EXPECT_EQ(KeepTraySelection(kMiddleEmpty, 1), 2);
    EXPECT_EQ(KeepTraySelection(kOnlyLast, 0), 2);
    EXPECT_EQ(KeepTraySelection(kEmpty, 0), std::nullopt);
    EXPECT_EQ(KeepTraySelection(kFull, std::nullopt), std::nullopt);
}

TEST(KeyboardSquareGhost, StepsOneCellAndKeepsTheWholePieceOnTheBoard) {
    struct Case {
        CellIndex at;
        ArrowKey arrow;
        int columns, rows;
        CellIndex expected;
    };
    // A 10 x 10 board.
    const Case cases[] = {
        {{4, 4}, ArrowKey::Left, 1, 1, {3, 4}},
        {{4, 4}, ArrowKey::Right, 1, 1, {5, 4}},
        {{4, 4}, ArrowKey::Up, 1, 1, {4, 3}},
        {{4, 4}, ArrowKey::Down, 1, 1, {4, 5}},
        {{0, 0}, ArrowKey::Left, 1, 1, {0, 0}},
        {{0, 0}, ArrowKey::Up, 1, 1, {0, 0}},
        {{9, 9}, ArrowKey::Right, 1, 1, {9, 9}},
        {{9, 9}, ArrowKey::Down, 1, 1, {9, 9}},
        // A 5-long bar lying down reaches x 5 at most, a 3 x 3 square x and y 7.
        {{5, 0}, ArrowKey::Right, 5, 1, {5, 0}},
        {{7, 7}, ArrowKey::Down, 3, 3, {7, 7}},
        {{6, 6}, ArrowKey::Right, 3, 3, {7, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepSquareGhost(c.at, c.arrow, 10, 10, c.columns, c.rows), c.expected)
            << c.at.x << "," << c.at.y << " arrow " << static_cast<int>(c.arrow);
    }
}

TEST(KeyboardSquareGhost, ClampsAfterATurnAndCentresANewPiece) {
    // A bar standing at the right edge turns to lie down: it is pulled back onto the board.
    EXPECT_EQ(ClampSquareGhost({9, 2}, 10, 10, 5, 1), (CellIndex{5, 2}));
    EXPECT_EQ(ClampSquareGhost({-3, 12}, 10, 10, 1, 1), (CellIndex{0, 9}));
    // A piece larger than the board (never drawn, but bounded) keeps the corner.
    EXPECT_EQ(ClampSquareGhost({4, 4}, 7, 7, 9, 9), (CellIndex{0, 0}));
    EXPECT_EQ(CentredSquareGhost(10, 10, 1, 1), (CellIndex{4, 4}));
    EXPECT_EQ(CentredSquareGhost(10, 10, 3, 2), (CellIndex{3, 4}));
    EXPECT_EQ(CentredSquareGhost(7, 7, 5, 1), (CellIndex{1, 3}));
}

TEST(KeyboardHexGhost, ArrowsMapOntoTheHexGrid) {
    const std::vector<Hex> single{Hex(0, 0, 0)};
    struct Case {
        Hex at;
        ArrowKey arrow;
        Hex expected;
    };
    const Case cases[] = {
        {Hex(0, 0, 0), ArrowKey::Right, Hex(1, 0, -1)},
        {Hex(0, 0, 0), ArrowKey::Left, Hex(-1, 0, 1)},
        {Hex(0, 0, 0), ArrowKey::Up, Hex(0, 1, -1)},     // even row: upper right
        {Hex(0, 1, -1), ArrowKey::Up, Hex(-1, 2, -1)},   // odd row: upper left
        {Hex(0, 0, 0), ArrowKey::Down, Hex(1, -1, 0)},   // even row: lower right
        {Hex(1, -1, 0), ArrowKey::Down, Hex(1, -2, 1)},  // odd row: lower left
        {Hex(0, -1, 1), ArrowKey::Up, Hex(-1, 0, 1)},    // odd negative row: upper left
        // At the rim a step off the board is not taken; Up tries the other diagonal first.
        {Hex(4, 0, -4), ArrowKey::Right, Hex(4, 0, -4)},
        {Hex(4, 0, -4), ArrowKey::Up, Hex(3, 1, -4)},
        {Hex(0, 4, -4), ArrowKey::Up, Hex(0, 4, -4)},
        {Hex(4, 0, -4), ArrowKey::Down, Hex(4, -1, -3)},  // lower right is off: lower left
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepHexGhost(c.at, c.arrow, single, 4), c.expected)
            << c.at.q << "," << c.at.r << " arrow " << static_cast<int>(c.arrow);
    }
}

TEST(KeyboardHexGhost, UpThenDownComesBackAndHoldingUpStaysInAColumn) {
    const std::vector<Hex> single{Hex(0, 0, 0)};
    for (const ArrowKey there : {ArrowKey::Up, ArrowKey::Down}) {
        const ArrowKey back = there == ArrowKey::Up ? ArrowKey::Down : ArrowKey::Up;
        for (int r = -2; r <= 2; ++r) {
            const Hex start(0, r, -r);
            EXPECT_EQ(StepHexGhost(StepHexGhost(start, there, single, 4), back, single, 4), start) << r;
        }
    }
    // Two steps up move two rows and keep the column on screen: x = q + r / 2 is back where it was.
    const Hex twoUp =
        StepHexGhost(StepHexGhost(Hex(0, 0, 0), ArrowKey::Up, single, 4), ArrowKey::Up, single, 4);
    EXPECT_EQ(twoUp.r, 2);
    EXPECT_EQ(2 * twoUp.q + twoUp.r, 0);
}

TEST(KeyboardHexGhost, TheWholePieceStaysOnTheBoard) {
    // A bar of three cells to the right of its origin: the origin reaches q 2 on row 0 at most.
    const std::vector<Hex> bar{Hex(0, 0, 0), Hex(1, 0, -1), Hex(2, 0, -2)};
    EXPECT_EQ(StepHexGhost(Hex(1, 0, -1), ArrowKey::Right, bar, 4), Hex(2, 0, -2));
    EXPECT_EQ(StepHexGhost(Hex(2, 0, -2), ArrowKey::Right, bar, 4), Hex(2, 0, -2));
    EXPECT_TRUE(HexGhostOnBoard(Hex(2, 0, -2), bar, 4));
    EXPECT_FALSE(HexGhostOnBoard(Hex(3, 0, -3), bar, 4));
    // Clamping: an origin that leaves cells off the board moves to the nearest one that does not.
    EXPECT_EQ(ClampHexGhost(Hex(2, 0, -2), bar, 4), Hex(2, 0, -2));
    const Hex clamped = ClampHexGhost(Hex(4, 0, -4), bar, 4);
    EXPECT_TRUE(HexGhostOnBoard(clamped, bar, 4));
    EXPECT_EQ(Hex::Distance(clamped, Hex(4, 0, -4)), 2);
}

TEST(KeyRepeat, OnePressThenRepeatsAfterTheDelayAtTheInterval) {
    struct Case {
        float before, after;
        int expected;
    };
    const Case cases[] = {
        {0.0f, 0.2f, 0},                                         // still in the delay
        {0.3f, 0.36f, 1},                                        // the first repeat
        {0.36f, 0.40f, 0},                                       // waiting for the next
        {0.40f, 0.44f, 1},                                       // 0.43: the second
        {0.0f, kKeyRepeatDelay + 4.5f * kKeyRepeatInterval, 5},  // a long frame catches up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyRepeatsBetween(c.before, c.after), c.expected) << c.before << " to " << c.after;
    }
    // Summed over 60 frames of a second held down: 1 + floor((1 - 0.35) / 0.08) repeats.
    int total = 0;
    float held = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const float next = held + 1.0f / 60.0f;
        total += KeyRepeatsBetween(held, next);
        held = next;
    }
    EXPECT_EQ(total, 9);
}

}  // namespace
}  // namespace blockhat
