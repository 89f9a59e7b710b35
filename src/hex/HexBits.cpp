// The hex board's filled cells as bits, and the tables of cell numbers and line masks per radius.
#include "hex/HexBits.h"

#include "hex/HexFit.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>

namespace blockhat {
namespace {

constexpr int kSide = 2 * HexBits::kMaxRadius + 1;

// The tables of one radius: the bit of every (q, r) of the square around the area, and each line's mask
// and cells, by family and value.
struct HexGeometry {
    std::array<HexMask, kSide * kSide> bits{};
    std::array<int, kSide> columnStart{};  // the bit of the lowest r of each column q (index q + N)
    std::array<std::array<HexMask, kSide>, 3> lineMasks{};
    std::array<std::array<std::vector<Hex>, kSide>, 3> lineCells;
};

HexGeometry MakeGeometry(int N) {
    HexGeometry g;
    int next = 0;
    ForEachHexInArea(N, [&](Hex h) {
        if (h.r == HexAreaMinR(N, h.q)) g.columnStart[static_cast<std::size_t>(h.q + N)] = next;
        g.bits[static_cast<std::size_t>((h.q + N) * kSide + (h.r + N))] = HexMask{1} << next;
        ++next;
    });
    const HexLineFamily families[] = {HexLineFamily::ConstantQ, HexLineFamily::ConstantR,
                                      HexLineFamily::ConstantS};
    for (std::size_t f = 0; f < 3; ++f)
        for (int v = -N; v <= N; ++v) {
            const HexLine line(families[f], v);
            auto& cells = g.lineCells[f][static_cast<std::size_t>(v + N)];
            cells = HexLineCells(line, N);
            for (const Hex c : cells)
                g.lineMasks[f][static_cast<std::size_t>(v + N)] |=
                    g.bits[static_cast<std::size_t>((c.q + N) * kSide + (c.r + N))];
        }
    return g;
}

const HexGeometry& GeometryOf(int N) {
    static const std::array<HexGeometry, HexBits::kMaxRadius + 1> all = [] {
        std::array<HexGeometry, HexBits::kMaxRadius + 1> made;
        for (int n = 0; n <= HexBits::kMaxRadius; ++n) made[static_cast<std::size_t>(n)] = MakeGeometry(n);
        return made;
    }();
    return all[static_cast<std::size_t>(N)];
}

std::size_t FamilyIndex(HexLineFamily family) {
    return static_cast<std::size_t>(family);
}

}  // namespace

HexBits::HexBits(int N) : n_(N) {
    assert(N >= 0 && N <= kMaxRadius && "a hex board of radius 0 to 4");
}

HexMask HexBits::Bit(Hex h) const {
    if (!IsInsideHexArea(h, n_)) return 0;
    return GeometryOf(n_).bits[static_cast<std::size_t>((h.q + n_) * kSide + (h.r + n_))];
}

void HexBits::Set(Hex h, bool filled) {
    assert(IsInsideHexArea(h, n_) && "a cell outside the board");
    if (filled) {
        filled_ |= Bit(h);
    } else {
        filled_ &= ~Bit(h);
    }
}

HexMask HexBits::LineMask(HexLine line) const {
    if (std::abs(line.value) > n_) return 0;
    return GeometryOf(n_).lineMasks[FamilyIndex(line.family)][static_cast<std::size_t>(line.value + n_)];
}

std::span<const Hex> HexBits::LineCells(HexLine line) const {
    if (std::abs(line.value) > n_) return {};
    return GeometryOf(n_).lineCells[FamilyIndex(line.family)][static_cast<std::size_t>(line.value + n_)];
}

bool HexCellsFit(std::span<const Hex> points, Hex centre, int N, const HexBits& board) {
    assert(N == board.N() && "the board's own radius");
    (void)N;
    HexMask cells = 0;
    for (const Hex p : points) {
        const HexMask bit = board.Bit(centre + p);
        if (bit == 0) return false;  // outside the area
        cells |= bit;
    }
    return (cells & board.mask()) == 0;
}

std::vector<HexClearedLine> FindHexLinesToClear(std::span<const Hex> points, Hex centre, int N,
                                                const HexBits& board) {
    assert(N == board.N() && "the board's own radius");
    (void)N;
    constexpr HexLineFamily kFamilies[] = {HexLineFamily::ConstantQ, HexLineFamily::ConstantR,
                                           HexLineFamily::ConstantS};
    std::vector<HexClearedLine> cleared;
    HexMask found[3] = {0, 0, 0};  // the masks of the lines already found, per family
    for (const Hex p : points) {
        const Hex h = centre + p;
        for (std::size_t f = 0; f < 3; ++f) {
            const HexLine line = HexLineThrough(h, kFamilies[f]);
            const HexMask lineMask = board.LineMask(line);
            if (lineMask == 0 || (found[f] & lineMask) != 0 || (board.mask() & lineMask) != lineMask)
                continue;
            found[f] |= lineMask;
            HexClearedLine result;
            result.line = line;
            result.through = h;
            const std::span<const Hex> cells = board.LineCells(line);
            result.removals.reserve(cells.size());
            for (const Hex c : cells) result.removals.emplace_back(c, HexRemovalDistance(line.family, h, c));
            cleared.push_back(std::move(result));
        }
    }
    return cleared;
}

namespace {

HexMask ShiftBy(HexMask mask, int by) {
    if (by >= 64 || by <= -64) return 0;
    return by >= 0 ? mask << by : mask >> -by;
}

// The centres of column q (bit r + M for r from -M to M) where every cell of the piece lands on an empty
// cell of the board. A column of the area holds its cells in consecutive bits, so each piece cell
// (dq, dr) turns the empty cells of column q + dq into the centres it allows by one shift.
HexMask FittingCentresOfColumn(std::span<const Hex> cells, int q, int M, int N,
                               const std::array<HexMask, kSide>& emptyColumns) {
    HexMask centres = ShiftBy(HexMask{1} << (2 * M), 1) - 1;  // 2M + 1 bits
    for (const Hex p : cells) {
        const int column = q + p.q;
        if (column < -N || column > N) return 0;
        // Cell r + dr is the column's bit r + dr - minR; centre r is bit r + M.
        centres &=
            ShiftBy(emptyColumns[static_cast<std::size_t>(column + N)], HexAreaMinR(N, column) - p.r + M);
        if (centres == 0) return 0;
    }
    return centres;
}

}  // namespace

std::optional<HexFit> FindHexFit(std::span<const Hex> points, int pieceN, int N, bool canRotate,
                                 const HexBits& board) {
    assert(N == board.N() && "the board's own radius");
    // The cells as they are and, when turning is allowed, after one to five further sixth turns, the turned
    // ones kept in one block: one allocation with turns, none without.
    std::array<std::span<const Hex>, 6> turns{};
    std::size_t numTurns = 1;
    turns[0] = points;
    std::vector<Hex> turnedCells;
    if (canRotate) {
        const std::size_t n = points.size();
        turnedCells.resize(5 * n);
        for (std::size_t step = 1; step < turns.size(); ++step) {
            const std::span<Hex> turned(turnedCells.data() + (step - 1) * n, n);
            for (std::size_t k = 0; k < n; ++k) turned[k] = turns[step - 1][k].Rotate60();
            turns[step] = turned;
        }
        numTurns = turns.size();
    }
    const HexGeometry& g = GeometryOf(N);
    std::array<HexMask, kSide> emptyColumns{};
    for (int q = -N; q <= N; ++q) {
        const int length = HexAreaMaxR(N, q) - HexAreaMinR(N, q) + 1;
        emptyColumns[static_cast<std::size_t>(q + N)] =
            (~board.mask() >> g.columnStart[static_cast<std::size_t>(q + N)]) & ((HexMask{1} << length) - 1);
    }
    // Centres with q from -M to M, and for each q, r from -M to M; at each centre the turns in order.
    const int M = N + pieceN / 2;
    std::array<HexMask, 6> perTurn{};
    for (int q = -M; q <= M; ++q) {
        HexMask any = 0;
        for (std::size_t step = 0; step < numTurns; ++step) {
            perTurn[step] = FittingCentresOfColumn(turns[step], q, M, N, emptyColumns);
            any |= perTurn[step];
        }
        if (any == 0) continue;
        const int bit = std::countr_zero(any);
        std::size_t step = 0;
        while ((perTurn[step] & (HexMask{1} << bit)) == 0) ++step;
        const int r = bit - M;
        return HexFit(Hex(q, r, -q - r), static_cast<int>(step));
    }
    return std::nullopt;
}

HexTrayFits FindHexTrayFits(std::span<const HexPieceCells> pieces, int N, bool canRotate,
                            const HexBits& board) {
    HexTrayFits result;
    result.fits.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        result.fits.push_back(FindHexFit(pieces[i].points, pieces[i].N, N, canRotate, board));
        if (result.fits.back()) result.answer = i;
    }
    return result;
}

}  // namespace blockhat
