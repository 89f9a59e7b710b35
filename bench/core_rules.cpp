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

// The fit positions of every shape of the catalogue's basic table, in its four turns, on the bit set
// of the mixed board: one item is one shape's search.
void BM_FitPositionsOnBits(benchmark::State& state) {
    const SquareBits board = SquareBits::FromCells(MixedBoard());
    std::vector<IntMatrix> shapes;
    for (const ShapeEntry& entry : BlockRandomData::GetSharedInstance().shapeData)
        shapes.insert(shapes.end(), entry.turned.begin(), entry.turned.end());
    // In a long random order, as the draws give them, so branch prediction cannot learn the order.
    engine::Rng rng(3);
    std::vector<const IntMatrix*> order(4096);
    for (const IntMatrix*& shape : order)
        shape = &shapes[static_cast<std::size_t>(rng.Range(0, static_cast<int>(shapes.size())))];
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FitPositions(board, *order[k]));
        k = (k + 1) % order.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FitPositionsOnBits);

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

// The tray as the game-over scan takes it: one entry per piece.
void TrayEntries(const std::vector<DrawnShape>& pieces, std::vector<const IntMatrix*>& tray) {
    tray.clear();
    for (const DrawnShape& p : pieces) tray.push_back(&p.matrix);
}

// The tray-fill hooks of every benchmark below: the catalogue's draws from `rng`, the guarantee's tests on
// `board` (the grid or its bit set), new pieces appended to `pieces`; `tray` is the scan's scratch list.
template <class BoardForm>
TrayFillHooks CatalogueFillHooks(const BoardForm& board, std::vector<DrawnShape>& pieces,
                                 std::vector<const IntMatrix*>& tray, engine::Rng& rng) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    TrayFillHooks hooks;
    hooks.drawShape = [&data, &rng, difficulty = DifficultyInput{}](bool isSmall, bool ignoreBig) {
        int color = 0;
        // A braced list is read in order: the colour after the draw has set it.
        return DrawnShape{data.GetRandomShapeData(isSmall, color, ignoreBig, difficulty, rng), color};
    };
    hooks.basicSmallShape = [&data] {
        DrawnShape s;
        s.matrix = data.GetMatrixSquareNormal(BlockRandomData::ShapeType::Small, s.colorIdx);
        return s;
    };
    hooks.anyTrayPieceFits = [&board, &pieces, &tray] {
        TrayEntries(pieces, tray);
        return ScanTrayForMove(board, tray, false).anyFits();
    };
    hooks.matrixFitsOnBoard = [&board](const IntMatrix& m) { return MatrixFitsAnywhere(board, m); };
    hooks.appendPiece = [&pieces](const DrawnShape& s) { pieces.push_back(s); };
    return hooks;
}

// Fills the empty tray at random and returns numRand after the fill.
int FillEmptyTray(const TrayFillHooks& hooks, engine::Rng& rng, int numRand) {
    TrayFillInput in;
    in.numNew = kNumRandomBlocks;
    in.guaranteeSlot = rng.Range(0, kNumRandomBlocks);
    in.numRand = numRand;
    return NextNumRand(numRand, FillTrayAtRandom(in, hooks).numBiggest > 0);
}

void BM_RefillGuaranteeOneEmptyCell(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Off);
    FillGrid board(10, 10, FilledCell());
    board(4, 4) = CellContent{};
    engine::Rng rng(1);
    std::vector<DrawnShape> pieces;
    std::vector<const IntMatrix*> tray;
    const TrayFillHooks hooks = CatalogueFillHooks(board, pieces, tray, rng);
    TrayFillInput in;
    in.numNew = kNumRandomBlocks;
    for (auto _ : state) {
        pieces.clear();
        benchmark::DoNotOptimize(FillTrayAtRandom(in, hooks));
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
    std::vector<const IntMatrix*> tray;
    const TrayFillHooks hooks = CatalogueFillHooks(board, pieces, tray, rng);
    int numRand = 0;
    for (auto _ : state) {
        if (pieces.empty()) numRand = FillEmptyTray(hooks, rng, numRand);
        TrayEntries(pieces, tray);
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

// The same turn on the bit set the game's board keeps beside its grid: every fit and line test on the bits,
// the grid only for what the tiles carry when lines clear (planned from the lines found on the bits),
// and the cleared lines taken off the bits in one AND-NOT.
void BM_PlaceClearRefillCycleOnBits(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Off);
    FillGrid board(10, 10);
    SquareBits bits(10, 10);
    engine::Rng rng(2);
    std::vector<DrawnShape> pieces;
    std::vector<const IntMatrix*> tray;
    const TrayFillHooks hooks = CatalogueFillHooks(bits, pieces, tray, rng);
    int numRand = 0;
    for (auto _ : state) {
        if (pieces.empty()) numRand = FillEmptyTray(hooks, rng, numRand);
        TrayEntries(pieces, tray);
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
        const LineList rows = FullColumnLinesThrough(bits, scan.blockFillPos, shape.width());
        const LineList cols = FullRowLinesThrough(bits, scan.blockFillPos, shape.height());
        if (!rows.empty() || !cols.empty()) {
            const ClearPlan plan = PlanLineClear(board, GameMode::Classic, scan.blockFillPos, rows, cols);
            ApplyLineClear(board, plan);
            bits.Remove(LineCells(bits, rows, cols));
            benchmark::DoNotOptimize(plan.totalNumDots);
        }
        pieces.erase(pieces.begin() + scan.pieceIndex);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaceClearRefillCycleOnBits);

}  // namespace

BENCHMARK_MAIN();
