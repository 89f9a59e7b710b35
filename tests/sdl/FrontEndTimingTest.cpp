// The frame loop's timing lines in the debug log: each scene's first drawn frame and the frames' CPU times.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/sdl/FrontEnd.h"
#include "engine/sdl/InputScript.h"
#include "engine/sdl/TextCache.h"

namespace engine {
namespace {

// The scripts here have no quit line, so the frame limit is what ends each run.
FrontEndOptions HeadlessOptions(long frames) {
    FrontEndOptions options;
    options.headless = true;
    options.audio = false;
    options.width = 90;
    options.height = 160;
    options.fixedStep = true;
    options.frames = frames;
    options.fontFile = kDefaultFontPath;
    return options;
}

// The captured lines that contain text.
std::vector<std::string> LinesWith(const LogCapture& capture, const std::string& text) {
    std::vector<std::string> found;
    // A match may be anywhere in the line, so whatever the log puts before the message does not
    // matter. The order of the log is kept.
    for (const std::string& line : capture.Lines()) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

// The scene starts without a camera. Tests that need drawn frames call AddCamera first, and the
// one about undrawn frames leaves it out.
class FrontEndTimingTest : public ::testing::Test {
  protected:
    void SetUp() override { ResourceRegistry::Shared().Clear(); }
    void TearDown() override { ResourceRegistry::Shared().Clear(); }

    static void AddCamera() {
        auto camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
    }

    Engine engine;
};

TEST_F(FrontEndTimingTest, TheWallAndMainThreadSummariesCoverEveryFrameInOrderOfSize) {
    AddCamera();
    // Must be in place before Start and Run, since the tests read the lines after the run has
    // ended.
    LogCapture capture;
    std::string error;
    auto front = FrontEnd::Start(HeadlessOptions(7), error);
    ASSERT_TRUE(front) << error;
    ASSERT_EQ(front->Run(engine), 0);

    // Slot 0 takes the wall time and slot 1 the CPU time, following the order of the names in the
    // loop below.
    double medians[2] = {-1.0, -1.0};
    int i = 0;
    for (const char* what : {"frame wall time", "frame main-thread CPU time"}) {
        // Exactly one line is expected per name: no touch is held in this run, so there is no
        // second summary to match the same text.
        const auto summaries = LinesWith(capture, std::string(what) + " over");
        ASSERT_EQ(summaries.size(), 1u) << what;
        const std::string& line = summaries[0];
        long frames = 0;
        double median = -1.0, p95 = -1.0, max = -1.0;
        // Scanning starts at " over ", past the log's prefix and the name. The result counts the
        // numbers read, so 4 means the wording matched up to the last of them, while a change
        // earlier in the text gives less.
        ASSERT_EQ(std::sscanf(line.c_str() + line.find(" over "),
                              " over %ld frames: median %lf ms, 95th percentile %lf ms, max %lf ms", &frames,
                              &median, &p95, &max),
                  4)
            << line;
        EXPECT_EQ(frames, 7);
        EXPECT_GE(median, 0.0);
        // The values start at -1, so the check before this one also catches a median that was
        // never filled in. The order median, 95th percentile, max must hold for any set of frames.
        EXPECT_LE(median, p95);
        EXPECT_LE(p95, max);
        medians[i++] = median;
    }
    // One thread's CPU time cannot exceed the wall-clock time it ran in (a little rounding aside).
    EXPECT_LE(medians[1], medians[0] + 0.05);
}

TEST_F(FrontEndTimingTest, TheFirstDrawnFrameIsLoggedOnceWithItsFrameAndClock) {
    AddCamera();
    LogCapture capture;
    std::string error;
    auto front = FrontEnd::Start(HeadlessOptions(3), error);
    ASSERT_TRUE(front) << error;
    ASSERT_EQ(front->Run(engine), 0);

    const auto drawn = LinesWith(capture, "first drawn at frame");
    ASSERT_EQ(drawn.size(), 1u);  // the scene never changes: one line for the three frames
    long frame = 0;
    double cpuMs = -1.0, wallSeconds = -1.0;
    const std::string& line = drawn[0];
    const auto at = line.find("first drawn at frame");
    // All three numbers must be read. The scan begins at the message itself because the text
    // before it on the line is not fixed here.
    ASSERT_EQ(
        std::sscanf(line.c_str() + at,
                    "first drawn at frame %ld: %lf ms of process CPU, presented at %lf s on the system clock",
                    &frame, &cpuMs, &wallSeconds),
        3)
        << line;
    // Frames are counted from 1, so the very first frame of the run is already drawn.
    EXPECT_EQ(frame, 1);
    EXPECT_GT(cpuMs, 0.0);
    EXPECT_GT(wallSeconds, 1.0e9);  // seconds since 1970: a date after 2001
}

TEST_F(FrontEndTimingTest, FramesWithATouchHeldHaveTheirOwnSummary) {
    AddCamera();
    auto options = HeadlessOptions(10);
    // The touch goes down at the start of frame 4 (the clock reads 0.05) and is held to the end.
    const auto parsed = ParseInputScript("0.05 down world 0 0\n0.1 move world 1 1\n");
    ASSERT_EQ(parsed.error, "");
    options.script = parsed.events;
    LogCapture capture;
    std::string error;
    auto front = FrontEnd::Start(options, error);
    ASSERT_TRUE(front) << error;
    ASSERT_EQ(front->Run(engine), 0);
    // The general summary counts the held frames too. The colon straight after "frames" keeps the
    // touch summary from matching this text.
    EXPECT_EQ(LinesWith(capture, "frame wall time over 10 frames:").size(), 1u);
    // Frame n starts at (n - 1)/60 s, so 0.05 s is frame 4, and frames 4 to 10 make 7.
    EXPECT_EQ(LinesWith(capture, "frame wall time over 7 frames with a touch held:").size(), 1u);
    EXPECT_EQ(LinesWith(capture, "frame main-thread CPU time over 7 frames with a touch held:").size(), 1u);
}

TEST_F(FrontEndTimingTest, FramesWithoutACameraAreNotCountedAsDrawn) {
    LogCapture capture;
    std::string error;
    // AddCamera is left out on purpose: the loop must still run its two frames and succeed with
    // nothing to draw.
    auto front = FrontEnd::Start(HeadlessOptions(2), error);
    ASSERT_TRUE(front) << error;
    ASSERT_EQ(front->Run(engine), 0);
    EXPECT_TRUE(LinesWith(capture, "first drawn at frame").empty());
    // Timing does not depend on drawing, so both frames are still in the summary.
    EXPECT_EQ(LinesWith(capture, "frame wall time over 2 frames:").size(), 1u);
    EXPECT_TRUE(LinesWith(capture, "with a touch held").empty());
}

}  // namespace
}  // namespace engine
