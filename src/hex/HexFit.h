// Fit tests of hex pieces on the hex board: one landing cell, and the search for any fit.
#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <vector>

#include "hex/coords/HexArea.h"

namespace blockhat {

// The piece's cells turned by one sixth of a turn, clockwise on screen: (q, r, s) -> (-s, -q, -r).
[[nodiscard]] std::vector<Hex> GetRotate60Points(std::span<const Hex> points);

// The cells turned by `steps` sixths of a turn (any integer; taken modulo 6).
[[nodiscard]] std::vector<Hex> RotateHexPoints(std::span<const Hex> points, int steps);

// The piece with cells `points` (relative to its origin cell) fits with its origin on `centre` when
// every cell centre + p lies inside the board of radius N (|q|, |r|, |s| <= N) and is empty.
// isFilled(Hex) answers whether a board cell inside the area is filled. An empty piece fits.
template <class IsFilled>
requires std::predicate<IsFilled&, Hex>
[[nodiscard]] bool HexCellsFit(std::span<const Hex> points, Hex centre, int N, IsFilled&& isFilled) {
    for (const Hex p : points) {
        const Hex c = centre + p;
        if (!IsInsideHexArea(c, N) || isFilled(c)) return false;
    }
    return true;
}

// Where and how a piece fits: its origin cell and the number of extra sixth turns (0 to 5).
struct HexFit {
    Hex centre;
    int rotationSteps = 0;

    HexFit() = default;
    HexFit(Hex centre_, int rotationSteps_) : centre(centre_), rotationSteps(rotationSteps_) {}
    friend bool operator==(const HexFit&, const HexFit&) = default;
};

// The first fit of a piece of radius pieceN on the board of radius N. Centres are tried with q from
// -M to M and, for each q, r from -M to M (s = -q - r, not limited), where M = N + pieceN / 2.
// At each centre the cells are tried as they are and, when canRotate, turned by one to five further
// sixth turns, in that order. Nothing when the piece fits nowhere.
template <class IsFilled>
requires std::predicate<IsFilled&, Hex>
[[nodiscard]] std::optional<HexFit> FindHexFit(std::span<const Hex> points, int pieceN, int N, bool canRotate,
                                               IsFilled&& isFilled) {
    // Turned copies are made once, not at every centre.
    std::vector<std::vector<Hex>> turns;
    turns.emplace_back(points.begin(), points.end());
    if (canRotate) {
        for (int step = 1; step <= 5; ++step) turns.push_back(GetRotate60Points(turns.back()));
    }
    const int M = N + pieceN / 2;
    for (int q = -M; q <= M; ++q) {
        for (int r = -M; r <= M; ++r) {
            const Hex centre(q, r, -q - r);
            for (std::size_t step = 0; step < turns.size(); ++step) {
                if (HexCellsFit(turns[step], centre, N, isFilled)) {
                    return HexFit(centre, static_cast<int>(step));
                }
            }
        }
    }
    return std::nullopt;
}

// The game-over scan over a tray: fits[i] is the first fit of piece i (nothing when it fits
// nowhere); answer is the index of the last piece in tray order that fits, or nothing (game over).
struct HexTrayFits {
    std::vector<std::optional<HexFit>> fits;
    std::optional<std::size_t> answer;
};

// One piece of a tray for the scan: its cells and its radius.
struct HexPieceCells {
    std::span<const Hex> points;
    int N = 1;
};

template <class IsFilled>
requires std::predicate<IsFilled&, Hex>
[[nodiscard]] HexTrayFits FindHexTrayFits(std::span<const HexPieceCells> pieces, int N, bool canRotate,
                                          IsFilled&& isFilled) {
    HexTrayFits result;
    result.fits.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        result.fits.push_back(FindHexFit(pieces[i].points, pieces[i].N, N, canRotate, isFilled));
        if (result.fits.back()) result.answer = i;
    }
    return result;
}

class HexBits;
// The same searches on the board's bit set (hex/HexBits.h), which the game keeps; the forms above, asking
// a function per cell, stay as the plain statement of the rules.
[[nodiscard]] std::optional<HexFit> FindHexFit(std::span<const Hex> points, int pieceN, int N, bool canRotate,
                                               const HexBits& board);
[[nodiscard]] HexTrayFits FindHexTrayFits(std::span<const HexPieceCells> pieces, int N, bool canRotate,
                                          const HexBits& board);

}  // namespace blockhat
