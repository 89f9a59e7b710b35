// Shared set-up of the persistence tests: a private data folder and settings, fixture files, sample records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/storage/Application.h"
#include "engine/storage/Files.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"

namespace blockhat::testing_persistence {

// The bytes of a file in tests/data/nrbf.
inline std::vector<std::uint8_t> Fixture(const std::string& name) {
    auto bytes = engine::ReadFileBytes(std::string(BLOCKHAT_TEST_DATA_DIR) + "/nrbf/" + name);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void. The
    // test is marked as failed and goes on with empty bytes.
    EXPECT_TRUE(bytes.has_value()) << "missing fixture " << name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

inline std::string FixtureText(const std::string& name) {
    const auto bytes = Fixture(name);
    return std::string(bytes.begin(), bytes.end());
}

// Each test gets an empty data folder, empty stored settings and no shared records.
class PersistenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path is shared by the whole process, so the old one is kept for TearDown to put
        // back.
        previousPath_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        previousStore_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        // The shared records outlive a single test. Unless they are dropped here, a test could be
        // answered with a record loaded from an earlier test's folder or store.
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
    }
    void TearDown() override {
        // The records are dropped before the former store and path return, so no value of this
        // test is left in memory for the next one.
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        engine::PlayerPrefs::Attach(std::move(previousStore_));
        engine::Application::SetPersistentDataPath(previousPath_);
    }
    // The name is simply appended, so it must begin with a slash, as in "/progress.gd".
    std::string DataFile(const std::string& nameWithSlash) const {
        return dir_.path().string() + nameWithSlash;
    }

    testing_support::TempDir dir_;

  private:
    std::string previousPath_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

// A square game with some filled cells (bombs and dots among them) and a tray of `pieces` pieces.
inline std::shared_ptr<GameProgress1010> SampleSquareGame(int seed, int size = 10, int pieces = 3) {
    auto game = std::make_shared<GameProgress1010>();
    TileMatrix matrix(size, size);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            // The cells follow from the seed alone, so two calls with the same seed give equal but
            // separate games. With seed 2 the cell (1, 1) gives 7 + 3 + 2 = 12, which 4 divides,
            // and it becomes TileData(4, 4, 1).
            if ((x * 7 + y * 3 + seed) % 4 == 0)
                matrix(x, y) = TileData((x + y + seed) % 9, (x == y) ? seed + 2 : 0, y % 3);
        }
    }
    game->matrix = std::move(matrix);
    std::vector<std::optional<BlockData>> tray;
    for (int i = 0; i < pieces; ++i) {
        // The pieces are 1 by 3, 2 by 2 and 3 by 3 for i = 0, 1 and 2, and only the cells with y =
        // 0 are set.
        Array2D<std::int32_t> shape(i + 1, 3 - i % 2, 0);
        for (int x = 0; x < shape.GetLength(0); ++x) shape(x, 0) = 1;
        tray.emplace_back(BlockData(shape, (seed + i) % 9));
    }
    game->blockList = std::move(tray);
    // Seed 2 gives 2450 points, with a checkpoint start of 2000 further down.
    game->pointsScored = 1000 * seed + 450;
    game->bombGenerateCount = seed % 5;
    game->didUseHat = seed % 2 == 0;
    game->didWatchAd = seed % 3 == 0;
    game->didFreeContinue = true;
    game->checkPointStart = 1000 * seed;
    game->checkPointToComplete = 1000;
    return game;
}

// A hex game on the radius-4 board (a 9 by 9 matrix following the hex storage rule).
inline std::shared_ptr<GameProgressHex> SampleHexGame(int seed, int pieces = 3) {
    auto game = std::make_shared<GameProgressHex>();
    const int n = 4;
    TileMatrix matrix(2 * n + 1, 2 * n + 1);
    for (int q = -n; q <= n; ++q) {
        // These bounds keep s = -q - r between -4 and 4 as well. For q = 4, r runs from -4 to 0.
        for (int r = std::max(-n, -q - n); r <= std::min(n, n - q); ++r) {
            const int s = -q - r;
            if ((q * 5 + r + seed) % 3 != 0) continue;
            // The row comes from s, and adding min(0, s) makes each row begin at column 0. The
            // cell q = 1, r = 0 has s = -1 and lands at (3, 4).
            matrix(n + s, n + q + std::min(0, s)) = TileData((q + 9 + seed) % 9, (r == 0) ? 4 : 0, 0);
        }
    }
    game->matrix = std::move(matrix);
    std::vector<std::optional<BlockDataHex>> tray;
    for (int i = 0; i < pieces; ++i) {
        tray.emplace_back(BlockDataHex({Hex(0, 0, 0), Hex(1, -1, 0), Hex(i, 0, -i)}, 1, (seed + i) % 9));
    }
    game->blockList = std::move(tray);
    game->pointsScored = 300 + seed;
    game->bombGenerateCount = 1;
    game->didUseHat = false;
    game->didWatchAd = true;
    game->didFreeContinue = seed % 2 == 1;
    game->checkPointStart = 0;
    game->checkPointToComplete = 1000;
    return game;
}

// Every one of the ten slots filled.
inline ProgressData FullProgressData() {
    ProgressData data;
    // Each slot has its own seed, so two slots swapped on the way to the file or back would not
    // compare equal.
    data.progressClassic = SampleSquareGame(1);
    data.progressBomb = SampleSquareGame(2);
    data.progressHard = SampleSquareGame(3);
    data.progressRotate = SampleSquareGame(4);
    // A 7 by 7 board, so that a size other than 10 is covered as well.
    data.progressDoubleCross = SampleSquareGame(5, 7);
    data.progressClassicHex = SampleHexGame(6);
    data.progressBombHex = SampleHexGame(7, 2);
    data.progressHardHex = SampleHexGame(8);
    data.progressRotateHex = SampleHexGame(9, 1);
    data.progressTimed = SampleSquareGame(10, 10, 2);
    return data;
}

}  // namespace blockhat::testing_persistence
