// The frame loop headless: a script drives a button, the session is recorded, screenshots are written.
#include "engine/sdl/FrontEnd.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdl/MediaFiles.h"
#include "engine/sdl/TextCache.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Counts the pause and quit callbacks the loop sends.
class AppWatcher : public Clonable<AppWatcher> {
  public:
    // The conditional yields the counter itself, not its value, so the one += raises pauses when
    // paused is true and resumes when it is false.
    void OnApplicationPause(bool paused) override { (paused ? pauses : resumes) += 1; }
    void OnApplicationQuit() override { ++quits; }
    int pauses = 0;
    int resumes = 0;
    int quits = 0;
};

// Builds the same scene for each test: a camera that carries the watcher, and a canvas with one
// green button. The Engine is a member, so it exists before SetUp creates the first object. The
// button's listener writes into the fixture, which is how a test sees what the loop did.
class FrontEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResourceRegistry::Shared().Clear();
        // A solid colour lets the screenshot test recognise the button by a single pixel. The name
        // must be registered before the button's image asks for it below.
        ResourceRegistry::Shared().RegisterSprite("green", Image(4, 4, Rgba8(0, 255, 0)));
        auto cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>().backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
        // Not an owning pointer: the component belongs to the camera object and the pointer is
        // good only as long as that lives.
        watcher = &cameraObject->AddComponent<AppWatcher>();
        auto canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        auto buttonObject = GameObject::Create("Play", canvas.get());
        // The button covers the middle of the view, so world points such as (0, 0), (0.5, 0.5) and
        // (1, 0) hit it, while window pixel (10, 10) does not.
        buttonObject->AddComponent<ui::Image>("green").size = Vec2(4.0f, 2.0f);
        // The frame number is kept beside the count so that a replay can be checked for when it
        // clicked, not just whether it did.
        buttonObject->AddComponent<ui::Button>().onClick.AddListener([this] {
            ++clicks;
            clickFrame = Time::frameCount();
        });
    }
    // The registry is shared by the whole process, so the sprite would otherwise still be there
    // for the next test.
    void TearDown() override { ResourceRegistry::Shared().Clear(); }

    // With the fixed step each frame moves the clock by 1/60 s unless a script changes it, so
    // frame counts and times come out the same on any machine. Tests take this copy and change
    // what they need.
    FrontEndOptions Options() const {
        FrontEndOptions options;
        options.headless = true;
        options.audio = false;
        options.width = 180;
        options.height = 320;
        options.fixedStep = true;
        options.fontFile = kDefaultFontPath;
        return options;
    }

    // EXPECT is used because an ASSERT cannot return from a function with a result. A bad script
    // therefore marks the test as failed but the test runs on.
    static std::vector<ScriptEvent> Script(const std::string& text) {
        const auto parsed = ParseInputScript(text);
        EXPECT_EQ(parsed.error, "");
        return parsed.events;
    }

    Engine engine;
    testing_support::TempDir dir;
    AppWatcher* watcher = nullptr;
    int clicks = 0;
    std::int64_t clickFrame = 0;
    // Takes the result handed to the ScreenCapture callback; it stays false if that is never
    // called.
    bool shared = false;
};

TEST_F(FrontEndTest, AScriptClicksAButtonPausesResumesAndQuits) {
    auto options = Options();
    // The first press and release both land on the button and make the one click. The second pair
    // misses it, so a count of 1 also shows that a touch elsewhere does not click.
    options.script = Script(
        "0.1 down world 0 0\n"
        "0.2 up world 0.5 0.5\n"
        "0.3 down 10 10\n"  // window pixel (10, 10): far from the button
        "0.35 up 10 10\n"
        "0.4 pause\n"
        "0.45 resume\n"
        "0.5 quit\n"
        "9 down world 0 0\n");  // never reached
    options.recordFile = dir.File("session.txt");
    std::string error;
    auto front = FrontEnd::Start(options, error);
    ASSERT_TRUE(front) << error;
    EXPECT_EQ(front->Run(engine), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(watcher->pauses, 1);
    EXPECT_EQ(watcher->resumes, 1);
    EXPECT_EQ(watcher->quits, 1);
    // The quit at 0.5 s ends the run on frame 31 (the clock reads 0.5 at its start).
    EXPECT_EQ(front->framesRun(), 31);

    // The record replays as the same session.
    const auto bytes = ReadFileBytes(options.recordFile.string());
    ASSERT_TRUE(bytes);
    const auto recorded = ParseInputScript(std::string(bytes->begin(), bytes->end()));
    ASSERT_EQ(recorded.error, "");
    std::vector<ScriptEvent::Kind> kinds;
    for (const auto& e : recorded.events) kinds.push_back(e.kind);
    using K = ScriptEvent::Kind;
    // The press written for 9 s is absent, since only what happened before the quit is recorded.
    EXPECT_EQ(kinds, (std::vector<K>{K::Down, K::Up, K::Down, K::Up, K::Pause, K::Resume, K::Quit}));
    // An event takes effect at the start of a frame, so its recorded time may differ from the
    // script's by up to one frame.
    EXPECT_NEAR(recorded.events[0].time, 0.1, 1.0 / 60.0);
    EXPECT_TRUE(recorded.events[0].world);
    EXPECT_NEAR(recorded.events[1].x, 0.5f, 0.1f);
}

TEST_F(FrontEndTest, AStepLineLengthensTheFixedFramesFromItsFrameOn) {
    auto options = Options();
    // Ten frames of 1/60 s, then four of a quarter second each.
    options.script = Script("0.1667 step 1/4\n");
    // Ten short frames bring the clock to 10/60 = 0.16667 s, where the step line falls due, so
    // frames 11 to 14 are the long ones.
    options.frames = 14;
    std::string error;
    auto front = FrontEnd::Start(options, error);
    ASSERT_TRUE(front) << error;
    EXPECT_EQ(front->Run(engine), 0);
    // 10/60 s from the short frames plus 4 * 0.25 = 1.0 s from the long ones, about 1.1667 s.
    EXPECT_NEAR(front->clock(), 10.0 / 60.0 + 1.0, 1e-4);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
}

TEST_F(FrontEndTest, AStepLineOnARealClockChangesNothing) {
    auto options = Options();
    options.fixedStep = false;
    options.frames = 3;
    options.script = Script("0 step 1/4\n");
    std::string error;
    auto front = FrontEnd::Start(options, error);
    ASSERT_TRUE(front) << error;
    EXPECT_EQ(front->Run(engine), 0);
    // The machine's own frames, never longer than a real clock's longest step (0.1 s).
    EXPECT_LE(Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(FrontEndTest, ARecordedSessionReplaysToTheSameResult) {
    auto first = Options();
    // The finger goes down on the button, slides and lifts while still over it, so the drag ends
    // as a click.
    first.script = Script("0.05 down world 1 0\n0.1 move world 0 0\n0.15 up world 0 0\n0.3 quit\n");
    first.recordFile = dir.File("first.txt");
    std::string error;
    {
        // The inner block destroys this front end before its record is read and the second one
        // starts.
        auto front = FrontEnd::Start(first, error);
        ASSERT_TRUE(front) << error;
        front->Run(engine);
    }
    ASSERT_EQ(clicks, 1);
    const std::int64_t firstClickFrame = clickFrame;

    const auto bytes = ReadFileBytes(first.recordFile.string());
    ASSERT_TRUE(bytes);
    auto second = Options();
    second.script = Script(std::string(bytes->begin(), bytes->end()));
    auto front = FrontEnd::Start(second, error);
    ASSERT_TRUE(front) << error;
    const std::int64_t startFrame = Time::frameCount();
    front->Run(engine);
    // The counter is not reset between the runs: one click from each makes 2.
    EXPECT_EQ(clicks, 2);
    // Both runs use one engine, so the frame count carries on into the second. Taking off its
    // starting value makes the two click frames comparable.
    EXPECT_EQ(clickFrame - startFrame, firstClickFrame);
}

TEST_F(FrontEndTest, ScreenshotsAreWrittenAtTheAskedFramesAndAtExit) {
    auto options = Options();
    options.frames = 5;
    // Each frame number maps to a list of files, so one frame can be written to several.
    options.screenshotsAt[2].push_back(dir.File("two.png"));
    options.screenshotFile = dir.File("last.png");
    // Asked for before the front end exists; the request waits and is served during the run.
    ScreenCapture::RequestPng(dir.File("share.png"), [this](bool ok) { shared = ok; });
    std::string error;
    auto front = FrontEnd::Start(options, error);
    ASSERT_TRUE(front) << error;
    EXPECT_EQ(front->Run(engine), 0);
    EXPECT_EQ(front->framesRun(), 5);
    EXPECT_TRUE(shared);
    for (const char* name : {"two.png", "last.png", "share.png"}) {
        const auto image = LoadImageFile(dir.File(name));
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width(), 180);
        EXPECT_EQ(image->Get(90, 160), Rgba8(0, 255, 0)) << name;  // the button in the middle
        EXPECT_EQ(image->Get(5, 5), Rgba8(0, 0, 0)) << name;
    }
}

TEST_F(FrontEndTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    auto options = Options();
    options.frames = 2;
    // Nothing can be created under /proc, not even by root, so the write fails whoever runs the
    // test.
    options.screenshotFile = "/proc/blockhat/none.png";
    std::string error;
    auto front = FrontEnd::Start(options, error);
    ASSERT_TRUE(front) << error;
    // Start accepts the path, and the failure shows only in the exit code of the run.
    EXPECT_EQ(front->Run(engine), 1);
}

TEST_F(FrontEndTest, AMissingFontIsAClearError) {
    auto options = Options();
    options.fontFile = "/nonexistent/font.ttf";
    std::string error;
    EXPECT_FALSE(FrontEnd::Start(options, error));
    EXPECT_EQ(error, "the font '/nonexistent/font.ttf' does not exist (see --font)");
    // No value means the font is usable; otherwise the value is the message to show.
    EXPECT_FALSE(CheckFontFile(kDefaultFontPath).has_value());
    EXPECT_EQ(CheckFontFile("/nonexistent/dejavu/DejaVuSans.ttf").value_or(""),
              "the font '/nonexistent/dejavu/DejaVuSans.ttf' is missing: install the Debian package "
              "fonts-dejavu-core (sudo apt-get install fonts-dejavu-core) or pass --font PATH");
    const testing_support::TempDir junk;
    const std::string notAFont = junk.File("font.ttf");
    // This file exists but holds two bytes that are no font, so the check gets past the
    // missing-file messages to the one about opening it.
    ASSERT_TRUE(WriteFileAtomically(notAFont, Bytes{'n', 'o'}));
    EXPECT_NE(CheckFontFile(notAFont).value_or("").find("could not be opened"), std::string::npos);
}

}  // namespace
}  // namespace engine
