// The rules of playing with keys: tray selection, ghost moves and key repeat.
#include "core/KeyboardPlay.h"

#include "hex/coords/HexArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace blockhat {

std::optional<int> CycleTraySlot(const TrayOccupancy& slots, std::optional<int> current, int step) {
    const int n = kKeyboardTraySlots;
    // Only the sign of the step counts: the walk goes one slot at a time, and 0 goes forward.
    const int dir = step < 0 ? -1 : 1;
    // Without a selection the walk starts just outside the tray, so its first step lands on an end slot.
    int at = current.value_or(dir > 0 ? -1 : n);
    // As many steps as slots, so the last one comes back to the current slot. With only slot 1
    // occupied and selected, the walk tries 2, 0, 1 and returns 1.
    for (int i = 0; i < n; ++i) {
        // Adding n keeps the remainder from going negative: from slot 0 backwards, -1 becomes 2.
        at = ((at + dir) % n + n) % n;
        if (slots[static_cast<std::size_t>(at)]) return at;
    }
    return std::nullopt;
}

std::optional<int> DigitTraySlot(const TrayOccupancy& slots, int slot) {
    // The range is tested first, so the array is never indexed outside its slots.
    if (slot < 0 || slot >= kKeyboardTraySlots || !slots[static_cast<std::size_t>(slot)]) return std::nullopt;
    return slot;
}

std::optional<int> KeepTraySelection(const TrayOccupancy& slots, std::optional<int> current) {
    if (current && DigitTraySlot(slots, *current)) return current;
    // No selection stays none; only a lost one moves on.
    if (!current) return std::nullopt;
    return CycleTraySlot(slots, current, +1);
}

CellIndex ClampSquareGhost(CellIndex at, int boardWidth, int boardHeight, int pieceColumns, int pieceRows) {
    // The floor of 0 keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A piece 3 wide on a board 8 wide gives 5.
    const int maxX = std::max(0, boardWidth - pieceColumns);
    const int maxY = std::max(0, boardHeight - pieceRows);
    return {std::clamp(at.x, 0, maxX), std::clamp(at.y, 0, maxY)};
}

CellIndex StepSquareGhost(CellIndex at, ArrowKey arrow, int boardWidth, int boardHeight, int pieceColumns,
                          int pieceRows) {
    switch (arrow) {
        case ArrowKey::Left:
            --at.x;
            break;
        case ArrowKey::Right:
            ++at.x;
            break;
        case ArrowKey::Up:
            --at.y;
            break;
        case ArrowKey::Down:
            ++at.y;
            break;
    }
    return ClampSquareGhost(at, boardWidth, boardHeight, pieceColumns, pieceRows);
}

CellIndex CentredSquareGhost(int boardWidth, int boardHeight, int pieceColumns, int pieceRows) {
    // The halves round towards zero: 8 columns and a piece of 3 give column 2. For a piece larger
    // than the board the clamp turns a negative start into 0.
    return ClampSquareGhost({(boardWidth - pieceColumns) / 2, (boardHeight - pieceRows) / 2}, boardWidth,
                            boardHeight, pieceColumns, pieceRows);
}

namespace {

bool EvenRow(const Hex& h) {
    // In C++ the remainder of a negative odd row is -1, so 2 is added before the second remainder:
    // row -3 gives 1 and counts as odd.
    return ((h.r % 2) + 2) % 2 == 0;
}

// The direction numbers of Hex::Direction: 0 right, 1 upper right, 2 upper left, 3 left, 4 lower left,
// 5 lower right. The first choice of each arrow, then the fallback (the same for Left and Right).
std::array<int, 2> Directions(const Hex& at, ArrowKey arrow) {
    switch (arrow) {
        case ArrowKey::Left:
            return {3, 3};
        case ArrowKey::Right:
            return {0, 0};
        case ArrowKey::Up:
            // The choice alternates with the row so that Down undoes Up: Up from an even row goes
            // upper right to an odd row, whose first choice for Down is lower left.
            return EvenRow(at) ? std::array{1, 2} : std::array{2, 1};
        case ArrowKey::Down:
            return EvenRow(at) ? std::array{5, 4} : std::array{4, 5};
    }
    return {0, 0};
}

}  // namespace

bool HexGhostOnBoard(Hex at, const std::vector<Hex>& pieceCells, int radius) {
    // Without this case all_of would accept any position for an empty list; the origin alone is
    // tested instead.
    if (pieceCells.empty()) return IsInsideHexArea(at, radius);
    return std::all_of(pieceCells.begin(), pieceCells.end(),
                       [&](const Hex& cell) { return IsInsideHexArea(at + cell, radius); });
}

Hex StepHexGhost(Hex at, ArrowKey arrow, const std::vector<Hex>& pieceCells, int radius) {
    for (const int direction : Directions(at, arrow)) {
        const Hex next = at.neighbour(direction);
        if (HexGhostOnBoard(next, pieceCells, radius)) return next;
    }
    return at;
}

Hex ClampHexGhost(Hex at, const std::vector<Hex>& pieceCells, int radius) {
    if (HexGhostOnBoard(at, pieceCells, radius)) return at;
    // Returned as it stands, a default Hex, when the piece fits nowhere in the search.
    Hex best;
    int bestDistance = std::numeric_limits<int>::max();
    // Tries each q and r from -radius to radius, the third coordinate following from a sum of
    // zero. Candidates with a cell off the board are dropped by the test.
    for (int q = -radius; q <= radius; ++q) {
        for (int r = -radius; r <= radius; ++r) {
            const Hex h(q, r, -q - r);
            if (!HexGhostOnBoard(h, pieceCells, radius)) continue;
            const int d = Hex::Distance(h, at);
            // On equal distance the one nearer the centre wins; if that ties too, the one found
            // first stays.
            if (d < bestDistance || (d == bestDistance && h.Length() < best.Length())) {
                best = h;
                bestDistance = d;
            }
        }
    }
    return best;
}

int KeyRepeatsBetween(float before, float after) {
    if (after < kKeyRepeatDelay) return 0;
    // Repeat k (k = 0, 1, ...) is due at kKeyRepeatDelay + k * kKeyRepeatInterval.
    const auto dueBy = [](float t) {
        if (t < kKeyRepeatDelay) return 0;
        // The added 1 counts the repeat due at the delay itself.
        return static_cast<int>(std::floor((t - kKeyRepeatDelay) / kKeyRepeatInterval)) + 1;
    };
    // Subtracting the two totals counts each repeat once, however the time is cut into frames.
    // From 0.30 to 0.45 seconds the totals are 0 and 2, for the repeats due at 0.35 and 0.43.
    return dueBy(after) - dueBy(before);
}

}  // namespace blockhat
