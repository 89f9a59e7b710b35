// The autoplayer's choice of a move.
#include "app/autoplay/MoveChooser.h"

#include <algorithm>

#include "core/LinePoints.h"
#include "core/LineScan.h"
#include "core/MatrixTurns.h"
#include "core/PieceFit.h"
#include "hex/HexFit.h"
#include "hex/HexLineScan.h"
#include "hex/coords/HexArea.h"

namespace blockhat::autoplay {
namespace {

// Points weigh most; among equal points the place with more filled or wall neighbours wins (it leaves
// fewer holes), and a bomb about to go off weighs like a cleared line.
constexpr long kPointWeight = 100;
// One unit of bomb bonus is worth 0.6 of a point, so a bonus of 2 (120) already outweighs one more
// point (100).
constexpr long kBombUrgency = 60;

// Non-zero entries count once each, whatever their value.
int CellCount(const IntMatrix& shape) {
    int n = 0;
    for (int x = 0; x < shape.width(); ++x)
        for (int y = 0; y < shape.height(); ++y) n += shape(x, y) != 0 ? 1 : 0;
    return n;
}

// Filled or off-board neighbours of the piece's cells that are not the piece's own.
int SquareSnugness(const FillGrid& board, const IntMatrix& shape, CellIndex at) {
    // Takes board coordinates and shifts them back into the shape's own box. A neighbour may fall
    // outside that box, so Contains comes before the lookup.
    const auto own = [&](int x, int y) {
        const int px = x - at.x;
        const int py = y - at.y;
        return shape.Contains(px, py) && shape(px, py) != 0;
    };
    int n = 0;
    for (int x = 0; x < shape.width(); ++x) {
        for (int y = 0; y < shape.height(); ++y) {
            if (shape(x, y) == 0) continue;
            const int bx = at.x + x;
            const int by = at.y + y;
            const CellIndex around[] = {{bx - 1, by}, {bx + 1, by}, {bx, by - 1}, {bx, by + 1}};
            for (const CellIndex c : around) {
                if (own(c.x, c.y)) continue;
                // The bounds test must come first, since a neighbour may lie off the board. Sides
                // are counted, not cells: a single cell in the corner of an empty board scores 2,
                // and a filled cell touching the piece on two sides counts twice.
                if (!board.Contains(c.x, c.y) || board(c.x, c.y).filled) ++n;
            }
        }
    }
    return n;
}

}  // namespace

// Zero turns give a plain copy. ChooseSquare turns its shape by the same steps, so a move's turns
// replayed here give the shape it was scored with.
IntMatrix MoveChooser::Turned(const IntMatrix& shape, int turns) {
    IntMatrix out = shape;
    for (int i = 0; i < turns; ++i) out = QuarterTurnClockwise(out);
    return out;
}

void MoveChooser::Consider(Pick& pick, const Candidate& candidate, std::span<const PlannedMove> excluded) {
    // Equality covers the whole move, points included, so an excluded move matches only while it
    // would score the same. Leaving before the counters change keeps it out of both draws.
    if (std::find(excluded.begin(), excluded.end(), candidate.move) != excluded.end()) return;
    // Reservoir choices from the seeded generator: every fitting move, and every one of the best, is
    // kept with the same chance.
    ++pick.seen;
    // The first move is certain to be taken, so any is set whenever best is. Of three moves the
    // first survives with chance 1 * 1/2 * 2/3 = 1/3.
    if (std::uniform_int_distribution<int>(1, pick.seen)(random_) == 1) pick.any = candidate.move;
    // A strictly better value restarts the tie count, so earlier, weaker moves have no share in
    // the draw below.
    if (!pick.best || candidate.value > pick.best->value) {
        pick.best = candidate;
        pick.ties = 1;
        return;
    }
    if (candidate.value < pick.best->value) return;
    ++pick.ties;
    if (std::uniform_int_distribution<int>(1, pick.ties)(random_) == 1) pick.best = candidate;
}

std::optional<PlannedMove> MoveChooser::Decide(const Pick& pick) {
    if (!pick.best) return std::nullopt;
    // At zero percent no number is drawn, so the generator's sequence is left as it was. At 5,
    // draws of 1 to 5 out of 100 give the random move, which may still happen to be the best one.
    if (mistakePercent_ > 0 && std::uniform_int_distribution<int>(1, 100)(random_) <= mistakePercent_)
        return pick.any;
    return pick.best->move;
}

std::optional<PlannedMove> MoveChooser::ChooseSquare(GameMode mode, const FillGrid& board,
                                                     std::span<const OfferedPiece> pieces,
                                                     std::span<const PlannedMove> excluded) {
    Pick pick;
    for (const OfferedPiece& piece : pieces) {
        const int turnsTried = piece.canRotate ? 4 : 1;
        IntMatrix shape = piece.shape;
        // The shape is turned on from the previous pass, so it stays in step with turns. Turns
        // that leave a symmetric shape unchanged still give separate moves, and each takes part in
        // the draws.
        for (int turns = 0; turns < turnsTried; ++turns, shape = QuarterTurnClockwise(shape)) {
            const int cells = CellCount(shape);
            for (int y = 0; y < board.height(); ++y) {
                for (int x = 0; x < board.width(); ++x) {
                    const CellIndex at(x, y);
                    if (!MatrixFitsAt(board, shape, at)) continue;
                    const LinePreview columns = PreviewColumnLines(board, shape, at);
                    const LinePreview rows = PreviewRowLines(board, shape, at);
                    int bombBonus = 0;
                    int bombCounters = 0;
                    // Reads the board as it is before the placement. A bomb where a completed
                    // column and row cross is visited once for each.
                    const auto bombsOf = [&](int bx, int by) {
                        const CellContent& c = board(bx, by);
                        if (!c.hasBomb) return;
                        bombCounters += c.bombCount;
                        // A counter of 3 adds 7, worth 420 in the value; counters of 10 or more
                        // add nothing.
                        bombBonus += std::max(0, 10 - c.bombCount);
                    };
                    for (const int cx : columns.boardLines)
                        for (int by = 0; by < board.height(); ++by) bombsOf(cx, by);
                    for (const int ry : rows.boardLines)
                        for (int bx = 0; bx < board.width(); ++bx) bombsOf(bx, ry);
                    const int points =
                        cells + LinePoints(mode, static_cast<int>(columns.boardLines.size()),
                                           static_cast<int>(rows.boardLines.size()), 0, bombCounters);
                    Candidate candidate;
                    candidate.move.slot = piece.slot;
                    candidate.move.turns = turns;
                    candidate.move.cell = at;
                    candidate.move.points = points;
                    // With no bomb, 4 points and 5 snug sides give 405, which beats 4 points with
                    // 3 sides (403) but loses to 5 points (at least 500).
                    candidate.value =
                        points * kPointWeight + bombBonus * kBombUrgency + SquareSnugness(board, shape, at);
                    Consider(pick, candidate, excluded);
                }
            }
        }
    }
    return Decide(pick);
}

std::optional<PlannedMove> MoveChooser::ChooseHex(GameMode /*mode*/, int N,
                                                  const std::function<bool(Hex)>& filled,
                                                  std::span<const OfferedPiece> pieces,
                                                  std::span<const PlannedMove> excluded) {
    Pick pick;
    for (const OfferedPiece& piece : pieces) {
        const int turnsTried = piece.canRotate ? 6 : 1;
        for (int turns = 0; turns < turnsTried; ++turns) {
            // Turned afresh from the offered cells on each pass, unlike the square shape, which is
            // turned step by step.
            const std::vector<Hex> cells = RotateHexPoints(piece.hexCells, turns);
            // As the board's own search: the origin may lie off the board by half the piece's radius.
            const int M = N + piece.hexRadius / 2;
            // The division drops the remainder: on a board of radius 4, a piece of radius 1
            // searches -4 to 4 and one of radius 2 searches -5 to 5. The two loops cover a
            // rhombus, so centres beyond the hexagon's edge are left to the fit test.
            for (int q = -M; q <= M; ++q) {
                for (int r = -M; r <= M; ++r) {
                    const Hex centre(q, r, -q - r);
                    if (!HexCellsFit(cells, centre, N, filled)) continue;
                    const std::vector<HexClearedLine> lines = FindHexLinesToClear(cells, centre, N, filled);
                    const int points =
                        static_cast<int>(cells.size()) + LineCountPoints(static_cast<int>(lines.size()));
                    int snug = 0;
                    for (const Hex p : cells) {
                        for (int d = 0; d < 6; ++d) {
                            const Hex n = centre + p + Hex::Direction(d);
                            // The cells are relative to the centre, so the neighbour is shifted
                            // back before it is looked up among them.
                            if (std::find(cells.begin(), cells.end(), n - centre) != cells.end()) continue;
                            // Off-board neighbours count as walls, and the filled callback is not
                            // asked about them.
                            if (!IsInsideHexArea(n, N) || filled(n)) ++snug;
                        }
                    }
                    Candidate candidate;
                    candidate.move.slot = piece.slot;
                    candidate.move.turns = turns;
                    candidate.move.hexCell = centre;
                    candidate.move.points = points;
                    // Bombs play no part here: snugness alone separates placements with equal
                    // points.
                    candidate.value = points * kPointWeight + snug;
                    Consider(pick, candidate, excluded);
                }
            }
        }
    }
    return Decide(pick);
}

}  // namespace blockhat::autoplay
