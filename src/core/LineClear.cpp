// Which tiles a placement clears on the square board, in which order, and what they carried.
#include "core/LineClear.h"

#include "core/LineScan.h"

#include <cstdlib>
#include <utility>

namespace blockhat {

namespace {

// The plan once its full lines are in plan.rows and plan.cols.
ClearPlan PlanForLines(const FillGrid& board, GameMode mode, CellIndex topLeft, ClearPlan plan) {
    auto count = [&plan](const CellContent& c) {
        plan.totalNumDots += c.dots + 1;
        plan.totalBombCounter += c.bombCount;
    };

    if (mode == GameMode::DoubleCross && !plan.rows.empty() && !plan.cols.empty()) {
        plan.sweep = true;
        plan.removals.reserve(static_cast<std::size_t>(board.width()) *
                              static_cast<std::size_t>(board.height()));
        for (int x = 0; x < board.width(); ++x)
            for (int y = 0; y < board.height(); ++y) {
                const CellContent& c = board(x, y);
                if (!c.filled) continue;
                count(c);
                plan.removals.push_back({{x, y}, kSweepDelayOrder, false});
            }
        return plan;
    }

    // One allocation for the starts, however many lines there are.
    plan.removals.reserve(plan.rows.size() * static_cast<std::size_t>(board.height()) +
                          plan.cols.size() * static_cast<std::size_t>(board.width()));
    for (int x : plan.rows)
        for (int y = 0; y < board.height(); ++y) {
            const CellContent& c = board(x, y);
            if (!c.filled) continue;
            if (c.hasBomb) plan.defusedBombs.push_back({x, y});
            count(c);
            plan.removals.push_back({{x, y}, std::abs(y - topLeft.y) + 1, true});
        }
    // Column-line cells are still on the board here, so a crossing cell is met again.
    for (int y : plan.cols)
        for (int x = 0; x < board.width(); ++x) {
            const CellContent& c = board(x, y);
            if (!c.filled) continue;
            if (c.hasBomb) plan.defusedBombs.push_back({x, y});
            count(c);
            plan.removals.push_back({{x, y}, std::abs(x - topLeft.x) + 1, false});
        }
    return plan;
}

}  // namespace

ClearPlan PlanLineClear(const FillGrid& board, GameMode mode, CellIndex topLeft, int pieceColumns,
                        int pieceRows) {
    ClearPlan plan;
    for (const int x : FullColumnLinesThrough(board, topLeft, pieceColumns)) plan.rows.push_back(x);
    for (const int y : FullRowLinesThrough(board, topLeft, pieceRows)) plan.cols.push_back(y);
    return PlanForLines(board, mode, topLeft, std::move(plan));
}

ClearPlan PlanLineClear(const FillGrid& board, GameMode mode, CellIndex topLeft, const LineList& columnLines,
                        const LineList& rowLines) {
    ClearPlan plan;
    plan.rows = columnLines;
    plan.cols = rowLines;
    return PlanForLines(board, mode, topLeft, std::move(plan));
}

void ApplyLineClear(FillGrid& board, const ClearPlan& plan) {
    for (const TileRemoval& r : plan.removals) board[r.cell] = CellContent{};
}

}  // namespace blockhat
