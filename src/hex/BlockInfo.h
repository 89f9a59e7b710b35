// The shape of one hex piece: its cells around its origin cell, its colour and its draw weight.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Random.h"
#include "hex/coords/Hex.h"

namespace blockhat {

// The fourteen shapes (hex/shapes/) are subclasses whose constructors fill N, points and randomPoints;
// they add no state, so lists of shapes hold plain BlockInfo values copied from them.
class BlockInfo {
  public:
    int N = 1;  // radius of the smallest hexagon around the origin that holds the cells (1 or 2)
    std::vector<Hex> points;  // cells relative to the origin cell (0, 0, 0), which need not be one of them
    int shapeIndex = 0;       // colour index given to the piece
    int randomPoints = 0;     // weight in the random choice
    int minRandPoints = 0;    // first draw value of this shape, set when its list is prepared
    int maxRandPoints = 0;    // last draw value of this shape (inclusive)

    BlockInfo() = default;
    BlockInfo(int n, std::vector<Hex> cells, int weight = 0, int colourIndex = 0);

    // A new shape with the same N and cells; colour index and weights are zero.
    [[nodiscard]] BlockInfo GetCopy() const;

    // Turns the shape by 0 to 5 sixth turns, drawn uniformly; answers the number of turns.
    int RandomRotation(engine::Rng& rng);

    // Turns the shape one sixth of a turn clockwise on screen.
    void Rotate60();

    // Every cell turned one step: (q, r, s) -> (-s, -q, -r).
    [[nodiscard]] static std::vector<Hex> GetRotate60Points(const std::vector<Hex>& cells);

    // Number of cells (the placement score of the piece).
    [[nodiscard]] int NumCells() const { return static_cast<int>(points.size()); }

    // The one-cell shape cannot be turned usefully.
    [[nodiscard]] bool IsSingleCell() const { return N == 1 && points.size() == 1; }
};

}  // namespace blockhat
