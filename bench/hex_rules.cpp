// Speed of the hex board rules: one fit test, the game-over scan over a tray, and line clearing.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Random.h"
#include "hex/HexBits.h"
#include "hex/HexFit.h"
#include "hex/HexLineScan.h"
#include "hex/HexTrayRules.h"
#include "hex/coords/HexMatrix.h"
#include "hex/shapes/BlockL.h"
#include "hex/shapes/BlockRect.h"
#include "hex/shapes/BlockV.h"

namespace {

using blockhat::Hex;

constexpr int kN = 4;

// A board of radius 4 as the storage array of filled flags (1 = filled).
struct BenchBoard {
    std::vector<std::vector<int>> cells = std::vector<std::vector<int>>(9, std::vector<int>(9, 0));

    bool IsFilled(Hex h) const {
        const auto value = blockhat::GetHexMatrixValue(cells, kN, h);
        return value && *value != 0;
    }
    void Set(Hex h, int v) { (void)blockhat::SetHexMatrixValue(cells, kN, h, v); }
};

// About half the cells filled at random, the same board every run.
BenchBoard HalfFilledBoard() {
    BenchBoard board;
    engine::Rng rng(2024);
    blockhat::ForEachHexInArea(kN, [&](Hex h) { board.Set(h, rng.Range(0, 2)); });
    return board;
}

void BM_HexFitTest(benchmark::State& state) {
    const BenchBoard board = HalfFilledBoard();
    const blockhat::BlockRect rect;
    const std::vector<Hex> centres = blockhat::HexAreaCells(kN);
    std::size_t i = 0;
    for (auto _ : state) {
        const bool fits =
            blockhat::HexCellsFit(rect.points, centres[i], kN, [&](Hex h) { return board.IsFilled(h); });
        benchmark::DoNotOptimize(fits);
        i = (i + 1) % centres.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexFitTest);

// The worst case of the scan: a full board but one cell, so no piece fits and every centre and
// (in rotate mode) every turn is tried for each of the three pieces.
void BM_HexGameOverScan(benchmark::State& state) {
    const bool canRotate = state.range(0) != 0;
    BenchBoard board;
    blockhat::ForEachHexInArea(kN, [&](Hex h) { board.Set(h, 1); });
    board.Set(Hex(0, 0, 0), 0);
    const blockhat::BlockRect rect;
    const blockhat::BlockV v;
    const blockhat::BlockL l;
    const std::array<blockhat::HexPieceCells, 3> tray{blockhat::HexPieceCells{rect.points, rect.N},
                                                      blockhat::HexPieceCells{v.points, v.N},
                                                      blockhat::HexPieceCells{l.points, l.N}};
    for (auto _ : state) {
        const blockhat::HexTrayFits result =
            blockhat::FindHexTrayFits(tray, kN, canRotate, [&](Hex h) { return board.IsFilled(h); });
        benchmark::DoNotOptimize(result.answer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexGameOverScan)->Arg(0)->Arg(1)->ArgNames({"rotate"});

// Finding the lines a placement completes on a board where the three longest lines through the
// centre are full, with the bomb total.
void BM_HexLineClearing(benchmark::State& state) {
    BenchBoard board;
    using blockhat::HexLine;
    using blockhat::HexLineFamily;
    for (const HexLineFamily family :
         {HexLineFamily::ConstantQ, HexLineFamily::ConstantR, HexLineFamily::ConstantS}) {
        for (const Hex h : blockhat::HexLineCells(HexLine(family, 0), kN)) board.Set(h, 1);
    }
    const blockhat::BlockL piece;
    for (auto _ : state) {
        const auto lines = blockhat::FindHexLinesToClear(piece.points, Hex(0, 0, 0), kN,
                                                         [&](Hex h) { return board.IsFilled(h); });
        const int bombs = blockhat::SumHexLineBombs(lines, [&](Hex h) { return board.IsFilled(h) ? 1 : 0; });
        benchmark::DoNotOptimize(bombs);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexLineClearing);

// One turn of the hex rules, as the square cycle beside it: refill the tray when it is empty, scan the
// tray for a piece that fits (the game-over scan), place it, clear its full lines; a game over starts a
// new board.
void BM_HexPlaceClearRefillCycle(benchmark::State& state) {
    const bool canRotate = state.range(0) != 0;
    BenchBoard board;
    engine::Rng rng(7);
    std::vector<blockhat::BlockInfo> tray;
    for (auto _ : state) {
        if (tray.empty()) tray = blockhat::NewHexTrayShapes(0, 3, nullptr, false, 9, rng);
        const auto filled = [&](Hex h) { return board.IsFilled(h); };
        std::optional<blockhat::HexFit> fit;
        std::size_t chosen = 0;
        for (; chosen < tray.size() && !fit; ++chosen)
            fit = blockhat::FindHexFit(tray[chosen].points, tray[chosen].N, kN, canRotate, filled);
        if (!fit) {
            board = BenchBoard();
            tray.clear();
            continue;
        }
        const blockhat::BlockInfo& piece = tray[chosen - 1];
        const std::vector<Hex> cells = blockhat::RotateHexPoints(piece.points, fit->rotationSteps);
        for (const Hex p : cells) board.Set(fit->centre + p, 1);
        const auto lines = blockhat::FindHexLinesToClear(cells, fit->centre, kN, filled);
        for (const auto& line : lines)
            for (const auto& removal : line.removals) board.Set(removal.cell, 0);
        benchmark::DoNotOptimize(lines.size());
        tray.erase(tray.begin() + static_cast<std::ptrdiff_t>(chosen - 1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexPlaceClearRefillCycle)->Arg(0)->Arg(1)->ArgNames({"rotate"});

// The same turn as the game's hex board now runs it: the filled cells kept as a bit set, the fit
// search and the line test on it.
void BM_HexPlaceClearRefillCycleOnBits(benchmark::State& state) {
    const bool canRotate = state.range(0) != 0;
    blockhat::HexBits board(kN);
    engine::Rng rng(7);
    std::vector<blockhat::BlockInfo> tray;
    for (auto _ : state) {
        if (tray.empty()) tray = blockhat::NewHexTrayShapes(0, 3, nullptr, false, 9, rng);
        std::optional<blockhat::HexFit> fit;
        std::size_t chosen = 0;
        for (; chosen < tray.size() && !fit; ++chosen)
            fit = blockhat::FindHexFit(tray[chosen].points, tray[chosen].N, kN, canRotate, board);
        if (!fit) {
            board.Clear();
            tray.clear();
            continue;
        }
        const blockhat::BlockInfo& piece = tray[chosen - 1];
        const std::vector<Hex> cells = blockhat::RotateHexPoints(piece.points, fit->rotationSteps);
        for (const Hex p : cells) board.Set(fit->centre + p, true);
        const auto lines = blockhat::FindHexLinesToClear(cells, fit->centre, kN, board);
        for (const auto& line : lines)
            for (const auto& removal : line.removals) board.Set(removal.cell, false);
        benchmark::DoNotOptimize(lines.size());
        tray.erase(tray.begin() + static_cast<std::ptrdiff_t>(chosen - 1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexPlaceClearRefillCycleOnBits)->Arg(0)->Arg(1)->ArgNames({"rotate"});

}  // namespace

BENCHMARK_MAIN();
