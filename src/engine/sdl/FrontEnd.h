// The game's window front end: runs the frame loop, feeds SDL events (or a script) to the engine, draws,
// plays sound, records input and writes screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/FrameDriver.h"
#include "engine/sdl/InputScript.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "engine/sdl/SdlGamepads.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

class Engine;
class SdlAudio;
class SdlRenderer;

struct FrontEndOptions {
    bool headless = false;
    bool software = false;
    bool audio = true;
    int width = 540;
    int height = 960;
    bool fixedStep = false;                // every frame advances exactly 1/60 s (or a script's step)
    std::optional<long> frames;            // stop after this many frames
    std::vector<ScriptEvent> script;       // input to replay against the game clock
    std::filesystem::path recordFile;      // write this session's input here
    std::filesystem::path screenshotFile;  // the last frame, at exit
    std::map<long, std::vector<std::filesystem::path>> screenshotsAt;  // frame number (1 = first) -> files
    bool fpsOverlay = false;
    std::filesystem::path fontFile;  // the default font
    // Draw only the frames somebody looks at (a screenshot or a capture asks for them): headless fast
    // play, where nobody watches the window.
    bool drawOnlyWhenAsked = false;
};

class FrontEnd : public FramePort {
  public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    // Opens SDL, the window, the renderer and the audio; nothing (with error) when that fails.
    [[nodiscard]] static std::unique_ptr<FrontEnd> Start(FrontEndOptions options, std::string& error);
    ~FrontEnd() override;
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Shows a registry sprite as the window's icon (ignored, with a log line, when it does not exist).
    void SetWindowIcon(std::string_view spritePath);

    // Adds a driver called every frame (it must outlive the run; kept in the order added).
    void AddDriver(FrameDriver& driver) { drivers_.push_back(&driver); }

    // FramePort: what drivers may do.
    void Queue(const InputEvent& event) override;
    void SetFrameLength(int stepsPerSecond) override;
    void ResizeWindow(int width, int height) override;
    [[nodiscard]] int pointWidth() const override;
    [[nodiscard]] int pointHeight() const override;
    [[nodiscard]] int pixelWidth() const override;
    [[nodiscard]] int pixelHeight() const override;

    // Runs frames until quit (window closed, script quit, --frames reached). Answers the exit status:
    // 0, or 1 when a requested screenshot or the record file could not be written.
    int Run(Engine& engine);

    // One frame: events, script, tick, draw, captures, present. Answers false once the app should stop.
    bool Frame(Engine& engine);

    [[nodiscard]] SdlWindow& window() { return *window_; }
    [[nodiscard]] SdlRenderer& renderer() { return *renderer_; }
    [[nodiscard]] long framesRun() const override { return frames_; }
    // Seconds on the game clock the script runs against (unscaled time at the start of the frame).
    [[nodiscard]] double clock() const override { return clock_; }

  private:
    explicit FrontEnd(FrontEndOptions options);
    void DeliverScript(Engine& engine, bool& quit);
    void Deliver(const InputEvent& event);
    // A driver reported a failure: the message goes to the log and stderr, and the run ends (status 1).
    void DriverFailed(const std::string& failure, bool& quit);
    void Signal(Engine& engine, AppSignal signal, bool& quit);
    void Record(const ScriptEvent& event);
    void DrawOverlay(double frameMs, double workMs, std::size_t drawCalls, std::size_t objects);
    bool WriteScreenshot(const std::filesystem::path& file);
    // Draws and writes the pictures asked of other cameras (before the player's frame is drawn).
    void ServeCameraPictures();
    // This frame is drawn: always, or with drawOnlyWhenAsked only when a screenshot or capture wants it.
    [[nodiscard]] bool FrameIsLookedAt(bool quitting) const;
    [[nodiscard]] SurfaceSize Surface() const;

    FrontEndOptions options_;
    std::optional<SdlContext> context_;
    std::optional<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    SdlEventTranslator translator_;
    // After the context: the controllers are closed before SDL stops.
    SdlGamepads gamepads_;
    ScriptCursor script_;
    std::ofstream record_;
    std::vector<FrameDriver*> drivers_;  // not owned
    bool failed_ = false;
    bool driverFailed_ = false;
    long frames_ = 0;
    double clock_ = 0.0;
    // The length of a frame on the fixed clock; a script's step event changes it.
    float fixedStep_ = kFixedStep;
    std::uint64_t lastCounter_ = 0;
    double smoothedFrameMs_ = 16.7;
};

}  // namespace engine
