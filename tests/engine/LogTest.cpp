#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "TempDir.h"

namespace engine {
namespace {

TEST(Log, CaptureSeesLinesFromAnyThread) {
    LogCapture capture;
    Log::Debug("Load Config Failed.");
    std::thread([] { Log::Info("from a worker"); }).join();
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Load Config Failed.");
    EXPECT_EQ(lines[1], "from a worker");
}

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
    ASSERT_TRUE(Log::SetFile(chatty, LogLevel::Debug));
    Log::Debug("a debug line");
    ASSERT_TRUE(Log::SetFile(""));
    Log::SetStderrLevel(LogLevel::Info);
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
    ASSERT_TRUE(Log::SetFile(path, LogLevel::Info, LogFileLimits{2000, 2}));
    const std::string line(90, 'x');  // 100 bytes with "[info] " and the newline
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

TEST(Log, ParseLevel) {
    EXPECT_EQ(Log::ParseLevel("warning"), LogLevel::Warning);
    EXPECT_FALSE(Log::ParseLevel("loud").has_value());
}

}  // namespace
}  // namespace engine
