// The hex board's filled cells as one bit per cell, with the masks of its lines made once, so the fit
// and line tests are a few word operations. Boards of radius up to 4 (61 cells).
#pragma once

#include "hex/HexLineScan.h"
#include "hex/coords/Hex.h"
#include "hex/coords/HexArea.h"

#include <cstdint>
#include <span>
#include <vector>

namespace blockhat {

using HexMask = std::uint64_t;

// Cells are numbered in the area's walk order (q from -N to N, then r upwards), bit 0 the first.
class HexBits {
  public:
    static constexpr int kMaxRadius = 4;

    explicit HexBits(int N = kMaxRadius);
    // The filled flags isFilled(Hex) gives for the cells of the area.
    template <class IsFilled>
    [[nodiscard]] static HexBits From(int N, IsFilled&& isFilled) {
        HexBits bits(N);
        ForEachHexInArea(N, [&](Hex h) {
            if (isFilled(h)) bits.filled_ |= bits.Bit(h);
        });
        return bits;
    }

    [[nodiscard]] int N() const { return n_; }
    // The cell's bit; 0 for a cell outside the area.
    [[nodiscard]] HexMask Bit(Hex h) const;
    [[nodiscard]] bool Filled(Hex h) const { return (filled_ & Bit(h)) != 0; }
    void Set(Hex h, bool filled);
    void Clear() { filled_ = 0; }
    [[nodiscard]] bool empty() const { return filled_ == 0; }
    [[nodiscard]] HexMask mask() const { return filled_; }
    // Every cell of the line (0 for a line with no cell on the board).
    [[nodiscard]] HexMask LineMask(HexLine line) const;
    // The line's cells in walk order (as HexLineCells), made once per radius.
    [[nodiscard]] std::span<const Hex> LineCells(HexLine line) const;

    friend bool operator==(const HexBits& a, const HexBits& b) {
        return a.n_ == b.n_ && a.filled_ == b.filled_;
    }

  private:
    int n_ = kMaxRadius;
    HexMask filled_ = 0;
};

// The bit-set forms of the fit and line tests of hex/HexFit.h and hex/HexLineScan.h: the same answers
// as the forms that ask a function per cell, which stay as the plain statement of the rules.
[[nodiscard]] bool HexCellsFit(std::span<const Hex> points, Hex centre, int N, const HexBits& board);
[[nodiscard]] std::vector<HexClearedLine> FindHexLinesToClear(std::span<const Hex> points, Hex centre, int N,
                                                              const HexBits& board);

}  // namespace blockhat
