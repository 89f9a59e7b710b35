/*
 * Checks where a logged line ends up and when: in a capture in memory, in a file with its own
 * level, in rotated files, or still in a buffer. The log's settings are static and so shared by
 * the tests. Those that write a file first switch stderr output off, and at the end they let go of
 * the file and set stderr back to Info, so that the next test finds the usual state. Files live in
 * a temporary directory and are read back from disk, which shows only what has really been written
 * out.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace engine {
namespace {

TEST(Log, CaptureSeesLinesFromAnyThread) {
    LogCapture capture;
    Log::Debug("Load Config Failed.");
    // Joined at once, so the worker's line is recorded before Lines is called and the order of the
    // two is fixed.
    std::thread([] { Log::Info("from a worker"); }).join();
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Load Config Failed.");
    EXPECT_EQ(lines[1], "from a worker");
}

// Opens the file anew on each call and so sees what is on disk at that moment. A file that cannot
// be opened gives an empty text, which the callers then report as a mismatch.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Log, TheFileHonoursItsLevel) {
    testing_support::TempDir dir;
    Log::SetStderrLevel(LogLevel::Off);
    const std::string quiet = dir.File("quiet.txt");
    ASSERT_TRUE(Log::SetFile(quiet));  // info and above unless asked
    Log::Debug("a debug line");
    Log::Info("an info line");
    const std::string chatty = dir.File("chatty.txt");
    // Switches straight from one file to the other, and the level given here belongs to the new
    // file only.
    ASSERT_TRUE(Log::SetFile(chatty, LogLevel::Debug));
    Log::Debug("a debug line");
    ASSERT_TRUE(Log::SetFile(""));
    Log::SetStderrLevel(LogLevel::Info);
    // Read only after the log has moved on, because an info line may still be waiting in the
    // buffer while its file is in use.
    EXPECT_EQ(ReadText(quiet), "[info] an info line\n");
    EXPECT_EQ(ReadText(chatty), "[debug] a debug line\n");
}

TEST(Log, AWarningIsOnDiskAtOnce) {
    testing_support::TempDir dir;
    Log::SetStderrLevel(LogLevel::Off);
    const std::string path = dir.File("log.txt");
    ASSERT_TRUE(Log::SetFile(path));
    Log::Warning("the disk is full");
    EXPECT_EQ(ReadText(path), "[warning] the disk is full\n");  // a kill now still keeps it
    ASSERT_TRUE(Log::SetFile(""));
    Log::SetStderrLevel(LogLevel::Info);
}

TEST(Log, TheFileIsRotatedIntoAFewFilesOfBoundedSize) {
    testing_support::TempDir dir;
    Log::SetStderrLevel(LogLevel::Off);
    const std::string path = dir.File("blockhat.log");
    // At most 2000 bytes per file, with two older files kept beside the current one.
    ASSERT_TRUE(Log::SetFile(path, LogLevel::Info, LogFileLimits{2000, 2}));
    const std::string line(90, 'x');  // 100 bytes with "[info] " and the newline
    // A hundred lines come to roughly 10,000 bytes, more than the 6000 that three files may hold,
    // so the oldest lines have to be dropped.
    for (int i = 0; i < 100; ++i) Log::Info(line + std::to_string(i % 10) + "  ");
    ASSERT_TRUE(Log::SetFile(""));
    Log::SetStderrLevel(LogLevel::Info);
    for (const std::string name : {"blockhat.log", "blockhat.log.1", "blockhat.log.2"}) {
        ASSERT_TRUE(std::filesystem::exists(dir.File(name))) << name;
        EXPECT_LE(std::filesystem::file_size(dir.File(name)), 2000u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("blockhat.log.3")));
    // The newest lines are in the current file.
    EXPECT_NE(ReadText(path).find(line + "9  "), std::string::npos);
}

// An argument that counts how often it was formatted.
struct Counted {
    // A pointer to the test's own counter, so the count reaches the test even if the argument is
    // copied on its way to the formatter.
    int* formatted;
};

}  // namespace
}  // namespace engine

// A specialization of an fmt template cannot be declared inside engine, so the namespaces are
// closed above and opened again below. It must also come before the first log call that formats a
// Counted.
template <>
struct fmt::formatter<engine::Counted> : fmt::formatter<int> {
    auto format(const engine::Counted& counted, format_context& context) const {
        // Counts first and prints afterwards, so the number in the text includes this call: 1 the
        // first time, 2 the second.
        ++*counted.formatted;
        return fmt::formatter<int>::format(*counted.formatted, context);
    }
};

namespace engine {
namespace {

TEST(Log, ALineBelowEveryLevelIsNeitherFormattedNorWritten) {
    testing_support::TempDir dir;
    Log::SetStderrLevel(LogLevel::Off);
    const std::string path = dir.File("log.txt");
    ASSERT_TRUE(Log::SetFile(path, LogLevel::Info));
    int formatted = 0;
    Log::Debug("placed piece {}", Counted{&formatted});
    EXPECT_EQ(formatted, 0);
    EXPECT_FALSE(Log::Enabled(LogLevel::Debug));
    // Stderr is off, so the file's level alone makes Info enabled.
    EXPECT_TRUE(Log::Enabled(LogLevel::Info));
    Log::Info("game over after {} placements", Counted{&formatted});
    EXPECT_EQ(formatted, 1);
    {
        LogCapture capture;  // a test that listens gets every line
        Log::Debug("placed piece {}", Counted{&formatted});
        EXPECT_EQ(formatted, 2);
        EXPECT_EQ(capture.Lines(), std::vector<std::string>{"placed piece 2"});
    }
    ASSERT_TRUE(Log::SetFile(""));
    Log::SetStderrLevel(LogLevel::Info);
    // The captured debug line is missing here: listening does not lower the file's own level.
    EXPECT_EQ(ReadText(path), "[info] game over after 1 placements\n");
}

// Lines wait in the buffer until one of the flush points; the test reads the file as a crash would
// leave it.
TEST(Log, BufferedLinesReachTheFileAtEachFlushPoint) {
    testing_support::TempDir dir;
    Log::SetStderrLevel(LogLevel::Off);
    const std::string path = dir.File("log.txt");
    // Counts newlines on disk, that is, the complete lines that have left the buffer.
    const auto lines = [&] {
        const std::string text = ReadText(path);
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };
    ASSERT_TRUE(Log::SetFile(path));
    // Nothing is buffered yet, so this call only gives the later ones a time to measure from.
    Log::FlushOnTimer(10.0);
    Log::Info("one");
    EXPECT_EQ(lines(), 0);
    Log::FlushOnTimer(10.5);  // half a second of the engine's clock: not yet
    EXPECT_EQ(lines(), 0);
    // Exactly the interval after the first call, so the limit itself already counts as due.
    Log::FlushOnTimer(10.0 + Log::kFlushSeconds);
    EXPECT_EQ(lines(), 1);

    // Starts at 1 and so writes one line fewer than a full batch. The timer flush above began a
    // new count, and the next line completes it.
    for (int i = 1; i < Log::kFlushEveryLines; ++i) Log::Info("many");
    EXPECT_EQ(lines(), 1);
    Log::Info("the last of a batch");
    EXPECT_EQ(lines(), 1 + Log::kFlushEveryLines);

    Log::Info("before a warning");
    Log::Error("the disk is full");
    // The error is written at once and takes the info line waiting before it along, so the count
    // grows by two.
    EXPECT_EQ(lines(), 3 + Log::kFlushEveryLines);

    Log::Info("at quit");
    Log::Flush();
    EXPECT_EQ(lines(), 4 + Log::kFlushEveryLines);
    ASSERT_TRUE(Log::SetFile(""));
    Log::SetStderrLevel(LogLevel::Info);
}

// A crash keeps the lines logged before it: the child process below dies with the lines still in
// the buffer.
TEST(LogDeathTest, ACrashWritesTheBufferOutFirst) {
    testing_support::TempDir dir;
    const std::string aborted = dir.File("aborted.txt");
    const std::string thrown = dir.File("thrown.txt");
    const auto start = [](const std::string& path) {
        Log::SetStderrLevel(LogLevel::Off);
        // Ends the child without running exit handlers. EXPECT_DEATH would accept this exit too,
        // but the text comparisons at the end would then fail.
        if (!Log::SetFile(path)) std::_Exit(3);
        // Has to be in place before the crash, since it is what gets the buffered line below to
        // disk.
        Log::FlushWhenCrashing();
        Log::Info("the last placement");
    };
    EXPECT_DEATH(
        {
            start(aborted);
            std::abort();
        },
        "");
    EXPECT_DEATH(
        {
            start(thrown);
            // An exception nobody catches ends the process through std::terminate.
            std::thread([] { throw std::runtime_error("boom"); }).join();
        },
        "");
    EXPECT_EQ(ReadText(aborted), "[info] the last placement\n");
    // An uncaught exception also leaves an error line with its message, while a plain abort leaves
    // only what was buffered.
    EXPECT_EQ(ReadText(thrown),
              "[info] the last placement\n[error] the game stopped on an unexpected error: boom\n");
}

TEST(Log, ParseLevel) {
    EXPECT_EQ(Log::ParseLevel("warning"), LogLevel::Warning);
    // An unknown name gives an empty optional, not a default level.
    EXPECT_FALSE(Log::ParseLevel("loud").has_value());
}

}  // namespace
}  // namespace engine
