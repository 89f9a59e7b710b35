// Benchmark: writing and reading "/progress.gd" with all ten slots holding a game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Application.h"
#include "persistence/ProgressData.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveLoadProgress.h"

namespace {

using namespace blockhat;

// A square game with half of its board filled and a full tray.
std::shared_ptr<GameProgress1010> SquareGame(int size, int seed) {
    auto game = std::make_shared<GameProgress1010>();
    TileMatrix matrix(size, size);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            if ((x + y + seed) % 2 == 0) matrix(x, y) = TileData((x * y + seed) % 9, x == y ? 5 : 0, y % 2);
        }
    }
    game->matrix = std::move(matrix);
    std::vector<std::optional<BlockData>> tray;
    for (int i = 0; i < 3; ++i) tray.emplace_back(BlockData(Array2D<std::int32_t>(3, 3, 1), i));
    game->blockList = std::move(tray);
    game->pointsScored = 12345 + seed;
    game->checkPointStart = 12000;
    game->checkPointToComplete = 1000;
    return game;
}

// A hex game on the radius-4 board with every other cell filled and three pieces of four cells.
std::shared_ptr<GameProgressHex> HexGame(int seed) {
    auto game = std::make_shared<GameProgressHex>();
    TileMatrix matrix(9, 9);
    for (int q = -4; q <= 4; ++q) {
        for (int r = std::max(-4, -q - 4); r <= std::min(4, 4 - q); ++r) {
            const int s = -q - r;
            if ((q + r + seed) % 2 == 0) matrix(4 + s, 4 + q + std::min(0, s)) = TileData((q + 4) % 9, 0, 0);
        }
    }
    game->matrix = std::move(matrix);
    std::vector<std::optional<BlockDataHex>> tray;
    for (int i = 0; i < 3; ++i) {
        tray.emplace_back(BlockDataHex({Hex(0, 0, 0), Hex(1, -1, 0), Hex(0, 1, -1), Hex(-1, 1, 0)}, 1, i));
    }
    game->blockList = std::move(tray);
    game->pointsScored = 5000 + seed;
    return game;
}

ProgressData FullRecord() {
    ProgressData data;
    data.progressClassic = SquareGame(10, 1);
    data.progressBomb = SquareGame(10, 2);
    data.progressHard = SquareGame(10, 3);
    data.progressRotate = SquareGame(10, 4);
    data.progressDoubleCross = SquareGame(7, 5);
    data.progressClassicHex = HexGame(6);
    data.progressBombHex = HexGame(7);
    data.progressHardHex = HexGame(8);
    data.progressRotateHex = HexGame(9);
    data.progressTimed = SquareGame(10, 10);
    return data;
}

// A private data folder for the run.
struct DataFolder {
    DataFolder() {
        path = std::filesystem::temp_directory_path() / ("blockhat-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::Application::SetPersistentDataPath(path.string());
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void BM_EncodeFullProgress(benchmark::State& state) {
    const ProgressData data = FullRecord();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = ProgressDataToNrbf(data);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeFullProgress);

void BM_DecodeFullProgress(benchmark::State& state) {
    const auto encoded = ProgressDataToNrbf(FullRecord());
    for (auto _ : state) {
        auto decoded = ProgressDataFromNrbf(encoded);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}
BENCHMARK(BM_DecodeFullProgress);

// The whole save: encode and the atomic write (temporary file, flush to disk, rename).
void BM_SaveFullProgressFile(benchmark::State& state) {
    DataFolder folder;
    const ProgressData data = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoadProgress::Write(data));
}
BENCHMARK(BM_SaveFullProgressFile)->Unit(benchmark::kMicrosecond);

// What a placement costs the main thread to save: the game puts a fresh copy of its square game into
// the shared record (the other nine slots full) and the record is written to "/progress.gd". Wall
// clock, so that a wait for the disk counts; the writes still waiting at the end are not timed.
void BM_SaveGameProgressOfAPlacement(benchmark::State& state) {
    DataFolder folder;
    ProgressData& shared = ProgressData::GetSharedProgressData();
    shared = FullRecord();
    std::vector<std::shared_ptr<GameProgress1010>> games;
    for (int seed = 0; seed < 8; ++seed) games.push_back(SquareGame(10, seed));
    std::size_t next = 0;
    for (auto _ : state) {
        const GameProgress1010& game = *games[next++ % games.size()];
        shared.SaveGameProgress1010(std::make_shared<GameProgress1010>(game), persistence::GameMode::Classic);
    }
    SaveLoadProgress::Flush();  // outside the timed loop
}
BENCHMARK(BM_SaveGameProgressOfAPlacement)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadFullProgressFile(benchmark::State& state) {
    DataFolder folder;
    SaveLoadProgress::Write(FullRecord());
    for (auto _ : state) {
        auto loaded = SaveLoadProgress::LoadGame2();
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadFullProgressFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
