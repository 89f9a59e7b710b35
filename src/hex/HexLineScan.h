// The three families of lines of the hex board and the lines a placement completes.
#pragma once

#include <concepts>
#include <span>
#include <vector>

#include "hex/coords/Hex.h"

namespace blockhat {

// A line is every cell of the board that shares one cube coordinate.
enum class HexLineFamily { ConstantQ, ConstantR, ConstantS };

struct HexLine {
    HexLineFamily family = HexLineFamily::ConstantQ;
    int value = 0;

    constexpr HexLine() = default;
    constexpr HexLine(HexLineFamily family_, int value_) : family(family_), value(value_) {}
    friend constexpr bool operator==(const HexLine&, const HexLine&) = default;
};

// The cells of a line on a board of radius N, in walk order:
// constant q: r from max(-N, -q - N) to min(N, N - q);
// constant r: q from max(-N, -r - N) to min(N, N - r);
// constant s: q from max(-N, -s - N) to min(N, N - s).
// A line has 2N + 1 - |value| cells (5 to 9 on the board of radius 4), none when |value| > N.
[[nodiscard]] std::vector<Hex> HexLineCells(HexLine line, int N);

// The lines through a cell, in the order they are tested: constant q, constant r, constant s.
[[nodiscard]] constexpr HexLine HexLineThrough(Hex h, HexLineFamily family) {
    switch (family) {
        case HexLineFamily::ConstantQ:
            return HexLine(family, h.q);
        case HexLineFamily::ConstantR:
            return HexLine(family, h.r);
        case HexLineFamily::ConstantS:
            return HexLine(family, h.s);
    }
    return HexLine(family, h.q);
}

// One cell a cleared line takes away, with its distance from the placed piece cell the line was
// found through (the removal effect is staggered by it).
struct HexLineRemoval {
    Hex cell;
    int distance = 0;

    HexLineRemoval() = default;
    HexLineRemoval(Hex cell_, int distance_) : cell(cell_), distance(distance_) {}
};

struct HexClearedLine {
    HexLine line;
    Hex through;                           // the placed piece cell the line was found through
    std::vector<HexLineRemoval> removals;  // every cell of the line, in walk order
};

// The full lines through a just-placed piece. For every piece cell p in point order, with
// h = centre + p, the constant-q, constant-r and constant-s lines through h are tested in that
// order, each only when no line of that family with the same value was found before.
// isFilled(Hex) answers whether a board cell holds a filled cell; the board is not changed, so
// lines that cross are all found and a crossing cell appears once in each of its lines.
template <class IsFilled>
requires std::predicate<IsFilled&, Hex>
[[nodiscard]] std::vector<HexClearedLine> FindHexLinesToClear(std::span<const Hex> points, Hex centre, int N,
                                                              IsFilled&& isFilled);

// The distance used for the removal of cell c of a line found through h: |r difference| on a
// constant-q line, |q difference| on a constant-r line, |r difference| on a constant-s line.
[[nodiscard]] constexpr int HexRemovalDistance(HexLineFamily family, Hex h, Hex c) {
    const int dq = c.q - h.q;
    const int dr = c.r - h.r;
    switch (family) {
        case HexLineFamily::ConstantQ:
        case HexLineFamily::ConstantS:
            return dr < 0 ? -dr : dr;
        case HexLineFamily::ConstantR:
            return dq < 0 ? -dq : dq;
    }
    return 0;
}

template <class IsFilled>
requires std::predicate<IsFilled&, Hex> std::vector<HexClearedLine> FindHexLinesToClear(
    std::span<const Hex> points, Hex centre, int N, IsFilled&& isFilled) {
    constexpr HexLineFamily kFamilies[] = {HexLineFamily::ConstantQ, HexLineFamily::ConstantR,
                                           HexLineFamily::ConstantS};
    std::vector<HexClearedLine> cleared;
    // Values already cleared, one list per family.
    std::vector<int> clearedValues[3];
    for (const Hex p : points) {
        const Hex h = centre + p;
        for (int f = 0; f < 3; ++f) {
            const HexLine line = HexLineThrough(h, kFamilies[f]);
            auto& values = clearedValues[f];
            bool already = false;
            for (const int v : values) already = already || v == line.value;
            if (already) continue;
            std::vector<Hex> cells = HexLineCells(line, N);
            if (cells.empty()) continue;
            bool full = true;
            for (const Hex c : cells) {
                if (!isFilled(c)) {
                    full = false;
                    break;
                }
            }
            if (!full) continue;
            values.push_back(line.value);
            HexClearedLine result;
            result.line = line;
            result.through = h;
            result.removals.reserve(cells.size());
            for (const Hex c : cells) result.removals.emplace_back(c, HexRemovalDistance(line.family, h, c));
            cleared.push_back(std::move(result));
        }
    }
    return cleared;
}

// The bomb total of a clearing: the bomb counter of every removal, so a cell where two or three
// cleared lines cross adds its counter once per line. bombAt(Hex) answers a cell's counter (0 for none).
template <class BombAt>
[[nodiscard]] int SumHexLineBombs(const std::vector<HexClearedLine>& lines, BombAt&& bombAt) {
    int total = 0;
    for (const HexClearedLine& line : lines) {
        for (const HexLineRemoval& removal : line.removals) total += bombAt(removal.cell);
    }
    return total;
}

}  // namespace blockhat
