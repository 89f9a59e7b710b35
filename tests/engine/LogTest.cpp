#include "engine/Log.h"

#include <gtest/gtest.h>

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

TEST(Log, FileGetsEveryLevel) {
    testing_support::TempDir dir;
    const std::string path = dir.File("log.txt");
    ASSERT_TRUE(Log::SetFile(path));
    Log::SetStderrLevel(LogLevel::Off);
    Log::Debug("a debug line");
    Log::SetStderrLevel(LogLevel::Info);
    ASSERT_TRUE(Log::SetFile(""));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[debug] a debug line\n");
}

TEST(Log, ParseLevel) {
    EXPECT_EQ(Log::ParseLevel("warning"), LogLevel::Warning);
    EXPECT_FALSE(Log::ParseLevel("loud").has_value());
}

}  // namespace
}  // namespace engine
