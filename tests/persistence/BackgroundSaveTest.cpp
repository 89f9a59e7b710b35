// The saved games written on the worker thread: the newest state wins, nothing handed in is lost,
// an older state never lands after a newer one, and a failed write keeps the previous file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "PersistenceTestSupport.h"
#include "engine/Log.h"
#include "persistence/LatestWinsWriter.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveLoadProgress.h"

namespace blockhat {
namespace {

using persistence::GameMode;
using testing_persistence::PersistenceTest;
using testing_persistence::SampleSquareGame;

// The numbers of the jobs that ran, in the order they ran.
class JobLog {
  public:
    std::function<void()> Job(int number) {
        return [this, number] {
            const std::lock_guard lock(mutex_);
            ran_.push_back(number);
        };
    }
    std::vector<int> Ran() const {
        const std::lock_guard lock(mutex_);
        return ran_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<int> ran_;
};

TEST(LatestWinsWriter, AWaitingJobIsReplacedByTheNewerOne) {
    JobLog log;
    LatestWinsWriter writer;
    writer.HoldForTests(true);
    for (int n = 1; n <= 5; ++n) writer.Submit(log.Job(n));
    EXPECT_TRUE(log.Ran().empty());
    writer.Flush();
    EXPECT_EQ(log.Ran(), std::vector<int>{5});
    EXPECT_EQ(writer.jobsRun(), 1u);
    EXPECT_EQ(writer.jobsReplaced(), 4u);
}

TEST(LatestWinsWriter, JobsRunInTheOrderHandedInAndTheLastAlwaysRuns) {
    JobLog log;
    LatestWinsWriter writer;
    for (int n = 1; n <= 200; ++n) writer.Submit(log.Job(n));
    writer.Flush();
    const std::vector<int> ran = log.Ran();
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran.back(), 200);
    for (std::size_t i = 1; i < ran.size(); ++i) EXPECT_LT(ran[i - 1], ran[i]) << i;
    EXPECT_EQ(writer.jobsRun() + writer.jobsReplaced(), 200u);
}

TEST(LatestWinsWriter, TheWaitingJobRunsBeforeTheWriterGoes) {
    JobLog log;
    {
        LatestWinsWriter writer;
        writer.HoldForTests(true);
        writer.Submit(log.Job(7));
    }
    EXPECT_EQ(log.Ran(), std::vector<int>{7});
}

TEST(LatestWinsWriter, AFailingJobDoesNotStopTheNextOnes) {
    JobLog log;
    LatestWinsWriter writer;
    engine::LogCapture capture;
    writer.Submit([] { throw std::runtime_error("no room"); });
    writer.Flush();
    writer.Submit(log.Job(2));
    writer.Flush();
    EXPECT_EQ(log.Ran(), std::vector<int>{2});
    EXPECT_TRUE(capture.Contains("a background save failed: no room"));
}

class BackgroundSaveTest : public PersistenceTest {
  protected:
    void TearDown() override {
        SaveLoadProgress::HoldWritesForTests(false);
        engine::SetAtomicWriteFaultForTests(nullptr);
        PersistenceTest::TearDown();
    }
    // The classic slot's score in the file, or -1 when the file or the slot is missing.
    int SavedScore() const {
        const nrbf::Result<ProgressData> read = ReadProgressDataFile(DataFile("/progress.gd"));
        if (!read || !read.value().progressClassic) return -1;
        return read.value().progressClassic->pointsScored;
    }
    static void Play(int seed) {
        ProgressData::GetSharedProgressData().SaveGameProgress1010(SampleSquareGame(seed), GameMode::Classic);
    }
    static int ScoreOf(int seed) { return SampleSquareGame(seed)->pointsScored; }
};

TEST_F(BackgroundSaveTest, PlacementsSaveInTheBackgroundAndTheNewestWins) {
    SaveLoadProgress::HoldWritesForTests(true);
    const std::uint64_t writesBefore = SaveLoadProgress::BackgroundWrites();
    const std::uint64_t replacedBefore = SaveLoadProgress::ReplacedWrites();
    for (int seed = 1; seed <= 4; ++seed) Play(seed);
    EXPECT_EQ(SavedScore(), -1);  // nothing waited for the disk
    SaveLoadProgress::Flush();
    EXPECT_EQ(SavedScore(), ScoreOf(4));
    EXPECT_EQ(SaveLoadProgress::BackgroundWrites() - writesBefore, 1u);
    EXPECT_EQ(SaveLoadProgress::ReplacedWrites() - replacedBefore, 3u);
}

TEST_F(BackgroundSaveTest, TheWorkerWritesACopyTakenWhenTheGameWasSaved) {
    SaveLoadProgress::HoldWritesForTests(true);
    Play(1);
    // A record changed in memory after the save does not reach the file through that save.
    ProgressData::GetSharedProgressData().progressClassic->pointsScored = 5;
    SaveLoadProgress::Flush();
    EXPECT_EQ(SavedScore(), ScoreOf(1));
}

TEST_F(BackgroundSaveTest, AnOlderBackgroundSaveNeverLandsAfterANewerDirectOne) {
    SaveLoadProgress::HoldWritesForTests(true);
    Play(1);
    ProgressData newer;
    newer.progressClassic = SampleSquareGame(2);
    ASSERT_TRUE(SaveLoadProgress::Write(newer));
    SaveLoadProgress::Flush();
    EXPECT_EQ(SavedScore(), ScoreOf(2));
}

TEST_F(BackgroundSaveTest, ReadingTheFileBackWaitsForTheSave) {
    SaveLoadProgress::HoldWritesForTests(true);
    Play(3);
    const ProgressData read = SaveLoadProgress::LoadGame2();
    ASSERT_NE(read.progressClassic, nullptr);
    EXPECT_EQ(read.progressClassic->pointsScored, ScoreOf(3));
}

// A write that fails on the worker (a full disk) leaves the last good file, and the next one succeeds.
TEST_F(BackgroundSaveTest, AFailedBackgroundWriteKeepsThePreviousGoodFile) {
    Play(1);
    SaveLoadProgress::Flush();
    ASSERT_EQ(SavedScore(), ScoreOf(1));
    engine::LogCapture log;
    engine::SetAtomicWriteFaultForTests([](std::size_t) { return false; });
    Play(2);
    SaveLoadProgress::Flush();
    engine::SetAtomicWriteFaultForTests(nullptr);
    EXPECT_EQ(SavedScore(), ScoreOf(1));
    EXPECT_FALSE(std::filesystem::exists(DataFile("/progress.gd.tmp")));
    EXPECT_TRUE(log.Contains("/progress.gd was not saved"));
    Play(3);
    SaveLoadProgress::Flush();
    EXPECT_EQ(SavedScore(), ScoreOf(3));
}

// A process killed in the middle of a background write leaves a cut temporary file beside the last
// good one: the good file is what loads, and the next save goes through.
TEST_F(BackgroundSaveTest, AWriteKilledHalfwayLeavesTheLastGoodFile) {
    Play(1);
    SaveLoadProgress::Flush();
    const auto good = engine::ReadFileBytes(DataFile("/progress.gd"));
    ASSERT_TRUE(good.has_value());
    ProgressData next;
    next.progressClassic = SampleSquareGame(2);
    std::vector<std::uint8_t> cut = ProgressDataToNrbf(next);
    cut.resize(cut.size() / 2);
    {
        std::FILE* temp = std::fopen(DataFile("/progress.gd.tmp").c_str(), "wb");
        ASSERT_NE(temp, nullptr);
        std::fwrite(cut.data(), 1, cut.size(), temp);
        std::fclose(temp);
    }
    ProgressData::ResetSharedProgressDataForTests();  // the next run
    ASSERT_NE(ProgressData::GetSharedProgressData().progressClassic, nullptr);
    EXPECT_EQ(ProgressData::GetSharedProgressData().progressClassic->pointsScored, ScoreOf(1));
    Play(3);
    SaveLoadProgress::Flush();
    EXPECT_EQ(SavedScore(), ScoreOf(3));
    EXPECT_FALSE(std::filesystem::exists(DataFile("/progress.gd.tmp")));
}

}  // namespace
}  // namespace blockhat
