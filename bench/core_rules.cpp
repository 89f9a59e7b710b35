// Speed of the square board rules: fit test, game-over scan, refill guarantee, place-clear-refill cycle.
#include "core/BlockRandomData.h"
#include "core/BoardBits.h"
#include "core/GameOverScan.h"
#include "core/LineClear.h"
#include "core/LineScan.h"
#include "core/PieceFit.h"
#include "core/ShapeText.h"
#include "core/TrayRules.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace blockhat;

// A 10x10 board filled in a checker of 2x2 blocks: many partial fits, few full ones.
FillGrid MixedBoard() {
    FillGrid board(10, 10);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            if (((x / 2) + (y / 2)) % 2 == 0) board(x, y) = FilledCell();
    return board;
}

// Every cell filled except three scattered ones: the scan must try every index of every piece.
FillGrid NearlyFullBoard() {
    FillGrid board(10, 10, FilledCell());
    board(9, 9) = CellContent{};
    board(0, 9) = CellContent{};
    board(9, 0) = CellContent{};
    return board;
}

void BM_FitTestAtIndex(benchmark::State& state) {
    const FillGrid board = MixedBoard();
    const IntMatrix l3 = MatrixFromRows({"###", "#..", "#.."});
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MatrixFitsAt(board, l3, {x % 10, (x / 10) % 10}));
        ++x;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FitTestAtIndex);

void BM_FitAnywhere(benchmark::State& state) {
    const FillGrid board = MixedBoard();
    const IntMatrix i5 = MatrixFromRows({"#####"});
    for (auto _ : state) benchmark::DoNotOptimize(MatrixFitsAnywhere(board, i5));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FitAnywhere);

void BM_GameOverScanNearlyFull(benchmark::State& state) {
    const bool rotateMode = state.range(0) != 0;
    const FillGrid board = NearlyFullBoard();
    const IntMatrix a = MatrixFromRows({"###", "#..", "#.."});
    const IntMatrix b = MatrixFromRows({"#", "#", "#", "#", "#"});
    const IntMatrix c = MatrixFromRows({"##", "##"});
    const std::vector<const IntMatrix*> tray{&a, &b, &c};
    for (auto _ : state) benchmark::DoNotOptimize(ScanTrayForMove(board, tray, rotateMode));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameOverScanNearlyFull)->Arg(0)->Arg(1);

// The tray-fill loop on the given board with the catalogue's draws; the tray starts empty.
TrayFillResult FillTray(const FillGrid& board, std::vector<DrawnShape>& pieces, engine::Rng& rng, int numRand,
                        int guaranteeSlot) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    DifficultyInput difficulty;
    TrayFillHooks hooks;
    hooks.drawShape = [&](bool isSmall, bool ignoreBig) {
        DrawnShape s;
        s.matrix = data.GetRandomShapeData(isSmall, s.colorIdx, ignoreBig, difficulty, rng);
        return s;
    };
    hooks.basicSmallShape = [&] {
        DrawnShape s;
        s.matrix = data.GetMatrixSquareNormal(BlockRandomData::ShapeType::Small, s.colorIdx);
        return s;
    };
    hooks.anyTrayPieceFits = [&] {
        std::vector<const IntMatrix*> tray;
        for (const DrawnShape& p : pieces) tray.push_back(&p.matrix);
        return ScanTrayForMove(board, tray, false).anyFits();
    };
    hooks.matrixFitsOnBoard = [&](const IntMatrix& m) { return MatrixFitsAnywhere(board, m); };
    hooks.appendPiece = [&](const DrawnShape& s) { pieces.push_back(s); };
    TrayFillInput in;
    in.numNew = kNumRandomBlocks - static_cast<int>(pieces.size());
    in.guaranteeSlot = guaranteeSlot;
    in.numRand = numRand;
    return FillTrayAtRandom(in, hooks);
}

void BM_RefillGuaranteeOneEmptyCell(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Off);
    FillGrid board(10, 10, FilledCell());
    board(4, 4) = CellContent{};
    engine::Rng rng(1);
    std::vector<DrawnShape> pieces;
    for (auto _ : state) {
        pieces.clear();
        benchmark::DoNotOptimize(FillTray(board, pieces, rng, 0, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RefillGuaranteeOneEmptyCell);

// One turn: place the first piece that fits, clear the lines, refill when the tray is empty; a game over
// starts a new board.
void BM_PlaceClearRefillCycle(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Off);
    FillGrid board(10, 10);
    engine::Rng rng(2);
    std::vector<DrawnShape> pieces;
    int numRand = 0;
    for (auto _ : state) {
        if (pieces.empty()) {
            const TrayFillResult r = FillTray(board, pieces, rng, numRand, rng.Range(0, 3));
            numRand = NextNumRand(numRand, r.numBiggest > 0);
        }
        std::vector<const IntMatrix*> tray;
        for (const DrawnShape& p : pieces) tray.push_back(&p.matrix);
        const GameOverScanResult scan = ScanTrayForMove(board, tray, false);
        if (!scan.anyFits()) {
            board = FillGrid(10, 10);
            pieces.clear();
            continue;
        }
        const IntMatrix& shape = pieces[static_cast<std::size_t>(scan.pieceIndex)].matrix;
        for (int i = 0; i < shape.width(); ++i)
            for (int j = 0; j < shape.height(); ++j)
                if (shape(i, j) != 0) board(scan.blockFillPos.x + i, scan.blockFillPos.y + j) = FilledCell();
        const ClearPlan plan =
            PlanLineClear(board, GameMode::Classic, scan.blockFillPos, shape.width(), shape.height());
        ApplyLineClear(board, plan);
        benchmark::DoNotOptimize(plan.totalNumDots);
        pieces.erase(pieces.begin() + scan.pieceIndex);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaceClearRefillCycle);

// The same turn as the game's board now runs it: the filled cells kept as a bit set beside the grid,
// every fit and line test on the bits; the grid only for what the tiles carry when lines clear.
void BM_PlaceClearRefillCycleOnBits(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Off);
    FillGrid board(10, 10);
    SquareBits bits(10, 10);
    engine::Rng rng(2);
    std::vector<DrawnShape> pieces;
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    DifficultyInput difficulty;
    TrayFillHooks hooks;
    hooks.drawShape = [&](bool isSmall, bool ignoreBig) {
        DrawnShape s;
        s.matrix = data.GetRandomShapeData(isSmall, s.colorIdx, ignoreBig, difficulty, rng);
        return s;
    };
    hooks.basicSmallShape = [&] {
        DrawnShape s;
        s.matrix = data.GetMatrixSquareNormal(BlockRandomData::ShapeType::Small, s.colorIdx);
        return s;
    };
    std::vector<const IntMatrix*> tray;
    hooks.anyTrayPieceFits = [&] {
        tray.clear();
        for (const DrawnShape& p : pieces) tray.push_back(&p.matrix);
        return ScanTrayForMove(bits, tray, false).anyFits();
    };
    hooks.matrixFitsOnBoard = [&](const IntMatrix& m) { return MatrixFitsAnywhere(bits, m); };
    hooks.appendPiece = [&](const DrawnShape& s) { pieces.push_back(s); };
    int numRand = 0;
    for (auto _ : state) {
        if (pieces.empty()) {
            TrayFillInput in;
            in.numNew = kNumRandomBlocks;
            in.guaranteeSlot = rng.Range(0, 3);
            in.numRand = numRand;
            const TrayFillResult r = FillTrayAtRandom(in, hooks);
            numRand = NextNumRand(numRand, r.numBiggest > 0);
        }
        tray.clear();
        for (const DrawnShape& p : pieces) tray.push_back(&p.matrix);
        const GameOverScanResult scan = ScanTrayForMove(bits, tray, false);
        if (!scan.anyFits()) {
            board = FillGrid(10, 10);
            bits.Clear();
            pieces.clear();
            continue;
        }
        const IntMatrix& shape = pieces[static_cast<std::size_t>(scan.pieceIndex)].matrix;
        for (int i = 0; i < shape.width(); ++i)
            for (int j = 0; j < shape.height(); ++j)
                if (shape(i, j) != 0) {
                    board(scan.blockFillPos.x + i, scan.blockFillPos.y + j) = FilledCell();
                    bits.Set(scan.blockFillPos.x + i, scan.blockFillPos.y + j, true);
                }
        const std::vector<int> rows = FullColumnLinesThrough(bits, scan.blockFillPos, shape.width());
        const std::vector<int> cols = FullRowLinesThrough(bits, scan.blockFillPos, shape.height());
        if (!rows.empty() || !cols.empty()) {
            const ClearPlan plan =
                PlanLineClear(board, GameMode::Classic, scan.blockFillPos, shape.width(), shape.height());
            ApplyLineClear(board, plan);
            for (const TileRemoval& r : plan.removals) bits.Set(r.cell.x, r.cell.y, false);
            benchmark::DoNotOptimize(plan.totalNumDots);
        }
        pieces.erase(pieces.begin() + scan.pieceIndex);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaceClearRefillCycleOnBits);

}  // namespace

BENCHMARK_MAIN();
