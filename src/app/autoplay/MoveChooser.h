// The autoplayer's choice of a move: greedy by the points a placement scores, with the board's own fit
// and line rules, a preference for snug places and a seeded tie-break. Pure: no scene is needed.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "core/BoardCells.h"
#include "core/GameMode.h"
#include "core/Grid.h"
#include "hex/coords/Hex.h"

namespace blockhat::autoplay {

// A piece the tray offers, as the chooser sees it.
struct OfferedPiece {
    std::size_t slot = 0;
    IntMatrix shape;            // square board
    std::vector<Hex> hexCells;  // hex board: the cells around the piece's origin cell
    int hexRadius = 1;          // hex board: the piece's radius (its origin may lie this far off the board)
    bool canRotate = false;     // it may be turned before it is dragged
};

// Where a piece goes: its slot, the turns (by the rotate button) before the drag, and the board cell
// for its top-left cell (square) or its origin cell (hex).
struct PlannedMove {
    std::size_t slot = 0;
    int turns = 0;
    CellIndex cell;
    Hex hexCell;
    int points = 0;  // the placement's points: cells plus line points
    friend bool operator==(const PlannedMove&, const PlannedMove&) = default;
};

class MoveChooser {
  public:
    // mistakePercent: the share of moves that are any fitting place instead of the best one (a perfect
    // greedy player rarely ends a game, and the ends of games are worth playing too).
    explicit MoveChooser(unsigned seed, int mistakePercent = 0)
        : random_(seed), mistakePercent_(mistakePercent) {}

    // The best placement on the square board; nothing when no piece fits. `excluded` moves (that failed
    // before) are skipped.
    [[nodiscard]] std::optional<PlannedMove> ChooseSquare(GameMode mode, const FillGrid& board,
                                                          std::span<const OfferedPiece> pieces,
                                                          std::span<const PlannedMove> excluded = {});
    // The same on the hex board of radius N.
    [[nodiscard]] std::optional<PlannedMove> ChooseHex(GameMode mode, int N,
                                                       const std::function<bool(Hex)>& filled,
                                                       std::span<const OfferedPiece> pieces,
                                                       std::span<const PlannedMove> excluded = {});

    // The shape after `turns` clockwise quarter turns, as the rotate button turns a square piece.
    [[nodiscard]] static IntMatrix Turned(const IntMatrix& shape, int turns);

  private:
    struct Candidate {
        PlannedMove move;
        long value = 0;
    };
    // The best candidates so far and, beside them, one fitting move drawn uniformly from all seen.
    struct Pick {
        std::optional<Candidate> best;
        int ties = 0;
        std::optional<PlannedMove> any;
        int seen = 0;
    };
    void Consider(Pick& pick, const Candidate& candidate, std::span<const PlannedMove> excluded);
    [[nodiscard]] std::optional<PlannedMove> Decide(const Pick& pick);

    std::mt19937 random_;
    int mistakePercent_ = 0;
};

}  // namespace blockhat::autoplay
