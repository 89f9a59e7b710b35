// The game's window front end: runs the frame loop, feeds SDL events (or a script) to the engine, draws,
// plays sound, records input and writes screenshots.
#include "engine/sdl/FrontEnd.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/AudioOutput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdl/CameraPicture.h"
#include "engine/sdl/MediaFiles.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TextCache.h"
#include "engine/storage/Application.h"

namespace engine {
namespace {

// A real frame longer than this (a breakpoint, a dragged window) advances the game by this much only.
constexpr float kLongestStep = 0.1f;

// The position of a name in ScriptKeyNames() is the number of its Key, so the list and the enum
// must keep the same order. A name that is not in the list gives nothing.
std::optional<Key> KeyNamed(const std::string& name) {
    const auto& names = ScriptKeyNames();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<Key>(it - names.begin());
}

std::string KeyName(Key key) {
    // Uses at(), so a key beyond the end of the name list throws std::out_of_range instead of
    // reading past it.
    return ScriptKeyNames().at(static_cast<std::size_t>(key));
}

// Frames whose times are kept for the summary at exit: over an hour at 60 fps, 2 MB at most.
constexpr std::size_t kMaxTimedFrames = std::size_t{1} << 18;

// CPU time of the whole process (every thread) so far, in milliseconds.
double ProcessCpuMs() {
    return static_cast<double>(std::clock()) * 1000.0 / static_cast<double>(CLOCKS_PER_SEC);
}

// CPU time of the calling thread so far, in milliseconds: the frame loop's own work, without the
// threads a GL driver or the audio mixer run beside it.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

double WallMs() {
    // The steady clock does not jump when the system time is changed, but its epoch is arbitrary:
    // use differences between two calls, not a single value.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The nearest-rank percentile (0 < share <= 1) of sorted values.
float Percentile(const std::vector<float>& sorted, double share) {
    // With 10 values, share 0.95 gives ceil(9.5) = rank 10, the last value, and share 0.5 gives
    // rank 5, at index 4. The values must not be empty, as clamp needs its lower bound 1 to be no
    // more than the size; Report returns early for that case.
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// The times of some frames, wall clock and the main thread's CPU, summarised at exit in the debug log
// for the benchmarks in bench/ ("frames" or "frames with a touch held"). Only kept when the debug log
// is on: a player's long session should not carry megabytes of timings nobody reads.
class FrameTimes {
  public:
    void Add(double wallMs, double cpuMs) {
        // Once full, later frames are dropped, so the summary describes the start of a very long
        // run. Both vectors grow together, which lets Report test just one of them for emptiness.
        if (wallMs_.size() >= kMaxTimedFrames) return;
        wallMs_.push_back(static_cast<float>(wallMs));
        cpuMs_.push_back(static_cast<float>(cpuMs));
    }

    void Report(std::string_view which) {
        if (wallMs_.empty()) return;
        Log::Debug(Summary(wallMs_, "frame wall time", which));
        Log::Debug(Summary(cpuMs_, "frame main-thread CPU time", which));
    }

  private:
    // Takes the times by value because it sorts them; the stored ones keep frame order. Wall and
    // CPU times are sorted apart, so their medians may come from different frames.
    static std::string Summary(std::vector<float> frameMs, std::string_view what, std::string_view which) {
        std::sort(frameMs.begin(), frameMs.end());
        return fmt::format("{} over {} {}: median {:.3f} ms, 95th percentile {:.3f} ms, max {:.3f} ms", what,
                           frameMs.size(), which, Percentile(frameMs, 0.5), Percentile(frameMs, 0.95),
                           frameMs.back());
    }

    std::vector<float> wallMs_;
    std::vector<float> cpuMs_;
};

}  // namespace

// The script is read from options_, since the parameter has been moved from by then. This relies
// on options_ being declared before script_ in the class.
FrontEnd::FrontEnd(FrontEndOptions options) : options_(std::move(options)), script_(options_.script) {}

FrontEnd::~FrontEnd() {
    // The shared output pointer is cleared before the audio object it may point to is destroyed,
    // so no later sound request reaches a dead object.
    AudioOutput::SetCurrent(nullptr);
    audio_.reset();
    // The SdlRenderer was built on the window's SDL_Renderer, so it has to go before the window
    // does.
    renderer_.reset();
    window_.reset();
    context_.reset();
}

// Each part is moved into the new front end as soon as it exists, so a later failure can just
// return nullptr: the destructor takes down what was already started. Failures fill in error.
std::unique_ptr<FrontEnd> FrontEnd::Start(FrontEndOptions options, std::string& error) {
    // Where the window's start spends its time, at debug level (the start-up benchmark reads it).
    const double began = WallMs();
    // Logs the time since Start began, not since the previous step; subtract two lines to get the
    // cost of one stage.
    const auto step = [began](std::string_view done) {
        Log::Debug(fmt::format("front end start: {} after {:.1f} ms", done, WallMs() - began));
    };
    std::unique_ptr<FrontEnd> front(new FrontEnd(std::move(options)));
    // Options are read through the front end from here on, because the parameter was moved into it
    // on the line above.
    const FrontEndOptions& o = front->options_;
    auto context = SdlContext::Start(SdlContextOptions{o.headless, o.audio}, error);
    if (!context) return nullptr;
    front->context_.emplace(std::move(*context));
    step("SDL, its libraries and its audio started");
    if (const auto fontError = CheckFontFile(o.fontFile)) {
        error = *fontError;
        return nullptr;
    }
    ResourceRegistry::Shared().SetFontPath("", o.fontFile);
    SdlWindowOptions windowOptions;
    windowOptions.width = o.width;
    windowOptions.height = o.height;
    // The offscreen driver draws in software; a fixed step needs no vsync to pace it when headless.
    windowOptions.software = o.software || o.headless;
    windowOptions.vsync = !o.headless;
#ifdef __EMSCRIPTEN__
    // A page has no display to fit: the canvas takes the page's view, whatever size that is.
    windowOptions.fitToScreen = false;
#else
    windowOptions.fitToScreen = !o.headless;
#endif
    auto window = SdlWindow::Open(windowOptions, error);
    if (!window) return nullptr;
    front->window_.emplace(std::move(*window));
    step("window and renderer made");
    front->renderer_ = std::make_unique<SdlRenderer>(front->window_->renderer(), ResourceRegistry::Shared());
    // A missing audio device is not an error here: audio_ stays null, the game runs on, and Frame
    // checks the pointer before using it.
    if (front->context_->audioOpen()) {
        front->audio_ = std::make_unique<SdlAudio>(ResourceRegistry::Shared());
        AudioOutput::SetCurrent(front->audio_.get());
    }
    step("ready");
    // The file is opened before the first frame, so a path that cannot be written stops the start
    // instead of losing a played session.
    if (!o.recordFile.empty()) {
        front->record_.open(o.recordFile, std::ios::out | std::ios::trunc);
        if (!front->record_) {
            error = fmt::format("cannot write the record file '{}'", o.recordFile.string());
            return nullptr;
        }
        front->record_ << ScriptHeader();
        front->record_ << fmt::format("# recorded at {}x{}; touch points are world units\n", o.width,
                                      o.height);
    }
    return front;
}

void FrontEnd::SetWindowIcon(std::string_view spritePath) {
    // Needs the whole sprite with its pixels, not just its shape.
    const Sprite* sprite = ResourceRegistry::Shared().FindSprite(spritePath);
    if (!sprite) {
        Log::Info(fmt::format("no window icon: no sprite at '{}'", spritePath));
        return;
    }
    const Image& image = sprite->image;
    // The surface borrows the image's pixels instead of copying them, so the image must stay alive
    // until the surface is freed below. The const_cast is there because SDL's parameter is a plain
    // pointer; nothing here writes through it.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.data()), image.width(),
                                           image.height(), 32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_->window(), icon);  // SDL copies the pixels
    SDL_FreeSurface(icon);
}

// Asks the window afresh on each call, so points are converted with the current size even after a
// resize in the middle of a frame.
SurfaceSize FrontEnd::Surface() const {
    return {window_->pointWidth(), window_->pointHeight(), window_->pixelWidth(), window_->pixelHeight()};
}

void FrontEnd::Record(const ScriptEvent& event) {
    if (!record_.is_open()) return;
    record_ << FormatScriptEvent(event) << '\n';
    // Flushed line by line: a session that crashes still leaves the input that led there.
    record_.flush();
    // A failed write does not interrupt the game; it turns the exit status to 1 when Run ends.
    if (!record_) failed_ = true;
}

// Translated SDL events, script events and drivers' events all pass through here, so the game sees
// them the same way and the record file gets them whatever their origin. The event is queued for
// the game first; the early returns below skip just the recording.
void FrontEnd::Deliver(const InputEvent& event) {
    Input::Queue(event);
    if (!record_.is_open()) return;
    using K = InputEvent::Kind;
    switch (event.kind) {
        case K::PointerDown:
        case K::PointerMove:
        case K::PointerUp: {
            const auto kind = event.kind == K::PointerDown   ? ScriptEvent::Kind::Down
                              : event.kind == K::PointerMove ? ScriptEvent::Kind::Move
                                                             : ScriptEvent::Kind::Up;
            // Moves without a held touch change nothing in the game; they are not worth a line.
            if (kind == ScriptEvent::Kind::Move && Input::touchCount() == 0 &&
                !(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) &&
                event.source == PointerSource::Mouse)
                return;
            // A world point is recorded where possible, because a replay turns it back into a
            // screen point with its own camera and so hits the same object in a window of another
            // size.
            if (const Camera* camera = Camera::main()) {
                const Vec2 world = camera->ScreenToWorldPoint(event.position);
                Record(ScriptEvent(clock_, kind, true, world.x, world.y));
            } else {
                // Without a camera the point is stored in window points, with y flipped. With
                // 540x960 points and 1080x1920 pixels, pixel (270, 1440) becomes (270 * 0.5, (1920
                // - 1440) * 0.5) = (135, 240). The max(1, ...) avoids dividing by zero when the
                // drawing surface has no size.
                const SurfaceSize s = Surface();
                const float sx =
                    static_cast<float>(s.pointWidth) / static_cast<float>(std::max(1, s.pixelWidth));
                const float sy =
                    static_cast<float>(s.pointHeight) / static_cast<float>(std::max(1, s.pixelHeight));
                Record(ScriptEvent(clock_, kind, false, event.position.x * sx,
                                   (static_cast<float>(s.pixelHeight) - event.position.y) * sy));
            }
            break;
        }
        case K::PointerCancel:
            if (event.source == PointerSource::Mouse) Record(ScriptEvent(clock_, ScriptEvent::Kind::Cancel));
            break;
        case K::KeyDown:
            Record(ScriptEvent(clock_, ScriptEvent::Kind::KeyDown, KeyName(event.key)));
            break;
        case K::KeyUp:
            Record(ScriptEvent(clock_, ScriptEvent::Kind::KeyUp, KeyName(event.key)));
            break;
    }
}

void FrontEnd::Queue(const InputEvent& event) {
    Deliver(event);
}

void FrontEnd::SetFrameLength(int stepsPerSecond) {
    if (!options_.fixedStep) return;
    // Clamped before use, and the clamped number is what gets recorded, so a replay runs frames of
    // the same length. Called from BeforeTick this already applies to the current frame, which
    // reads fixedStep_ afterwards; called from AfterTick it applies from the next.
    stepsPerSecond = std::clamp(stepsPerSecond, kFewestStepsPerSecond, kMostStepsPerSecond);
    fixedStep_ = 1.0f / static_cast<float>(stepsPerSecond);
    ScriptEvent step(clock_, ScriptEvent::Kind::Step);
    step.stepsPerSecond = stepsPerSecond;
    Record(step);
}

void FrontEnd::ResizeWindow(int width, int height) {
    SDL_SetWindowSize(window_->window(), width, height);
}

int FrontEnd::pointWidth() const {
    return window_->pointWidth();
}
int FrontEnd::pointHeight() const {
    return window_->pointHeight();
}
int FrontEnd::pixelWidth() const {
    return window_->pixelWidth();
}
int FrontEnd::pixelHeight() const {
    return window_->pixelHeight();
}

// Records the signal before acting on it. Quit just raises the flag: the frame under way still
// ticks, draws and writes its screenshots, and Frame tells the engine at its end.
void FrontEnd::Signal(Engine& engine, AppSignal signal, bool& quit) {
    switch (signal) {
        case AppSignal::Pause:
            Record(ScriptEvent(clock_, ScriptEvent::Kind::Pause));
            engine.SendApplicationPause(true);
            break;
        case AppSignal::Resume:
            Record(ScriptEvent(clock_, ScriptEvent::Kind::Resume));
            engine.SendApplicationPause(false);
            break;
        case AppSignal::Quit:
            Record(ScriptEvent(clock_, ScriptEvent::Kind::Quit));
            quit = true;
            break;
    }
}

// Takes the events due at the clock's value at the start of the frame, before it is advanced.
// Input and signals go through Deliver and Signal like live ones, so a replay can itself be
// recorded.
void FrontEnd::DeliverScript(Engine& engine, bool& quit) {
    for (const ScriptEvent& event : script_.TakeDue(clock_)) {
        using K = ScriptEvent::Kind;
        if (event.IsTouch()) {
            Vec2 screen;
            if (event.world) {
                // The camera is looked up when the event is due, so the point follows wherever the
                // camera is at that moment.
                const Camera* camera = Camera::main();
                if (!camera) {
                    Log::Warning(
                        fmt::format("script line {}: no camera to place a world point; skipped", event.line));
                    continue;
                }
                screen = camera->WorldToScreenPoint(Vec2(event.x, event.y));
            } else {
                screen = SdlEventTranslator::PointsToScreen(event.x, event.y, Surface());
            }
            Deliver(event.kind == K::Down   ? InputEvent::Down(screen)
                    : event.kind == K::Move ? InputEvent::Move(screen)
                                            : InputEvent::Up(screen));
            continue;
        }
        switch (event.kind) {
            case K::Cancel:
                Deliver(InputEvent::Cancel());
                break;
            case K::KeyDown:
            case K::KeyUp:
                // A key name that KeyNamed does not know is passed over without a message.
                if (const auto key = KeyNamed(event.key))
                    Deliver(event.kind == K::KeyDown ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key));
                break;
            case K::Pause:
                Signal(engine, AppSignal::Pause, quit);
                break;
            case K::Resume:
                Signal(engine, AppSignal::Resume, quit);
                break;
            case K::Quit:
                Signal(engine, AppSignal::Quit, quit);
                break;
            case K::Step:
                // Only a fixed clock has a frame length to change; a real one follows the machine.
                if (options_.fixedStep) fixedStep_ = 1.0f / static_cast<float>(event.stepsPerSecond);
                Log::Debug(fmt::format("script line {}: frames of 1/{} s{}", event.line, event.stepsPerSecond,
                                       options_.fixedStep ? "" : " ignored without --fixed-step"));
                break;
            default:
                break;
        }
    }
}

void FrontEnd::DriverFailed(const std::string& failure, bool& quit) {
    // The first failure wins: later ones neither print nor log. The flag also makes Frame skip the
    // drivers' last look and Run leave out its message about output files.
    if (driverFailed_) return;
    driverFailed_ = true;
    failed_ = true;
    quit = true;
    // Printed whatever the log level (the log file gets it too).
    std::fprintf(stderr, "%s\n", failure.c_str());
    Log::Debug(failure);
}

bool FrontEnd::WriteScreenshot(const std::filesystem::path& file) {
    // Reads back what has been drawn so far, so it must run after drawing and before
    // SDL_RenderPresent, after which SDL no longer guarantees the back buffer's contents.
    const auto pixels = ReadRenderedPixels(window_->renderer());
    if (pixels && SavePng(*pixels, file)) {
        Log::Info(fmt::format("screenshot written to {}", file.string()));
        return true;
    }
    Log::Error(fmt::format("could not write the screenshot {}", file.string()));
    return false;
}

void FrontEnd::ServeCameraPictures() {
    for (auto& request : ScreenCapture::TakeCameraRequests()) {
        bool ok = false;
        // The camera may be gone by the time its request is served. That counts as a failure, and
        // the callback below still runs, so whoever asked gets an answer.
        if (const Camera* camera = request.camera.get()) {
            const auto picture =
                DrawCameraPicture(*renderer_, window_->renderer(), *camera, request.width, request.height);
            ok = picture && SavePng(*picture, request.path);
        }
        if (!ok) Log::Error(fmt::format("could not write the camera picture {}", request.path));
        if (request.done) request.done(ok);
    }
}

void FrontEnd::DrawOverlay(double frameMs, double workMs, std::size_t drawCalls, std::size_t objects) {
    const std::string line = fmt::format("{:.1f} ms ({:.0f} fps)  work {:.1f} ms  {} draws  {} objects  {}",
                                         frameMs, frameMs > 0.0 ? 1000.0 / frameMs : 0.0, workMs, drawCalls,
                                         objects, window_->rendererName());
    // The text grows with the window but not below 12: 1920 pixels of height give 32, while 600
    // would give 10 and so uses 12.
    const int size = std::max(12, window_->pixelHeight() / 60);
    renderer_->DrawOverlayText(line, 8, 6, size, Color(1.0f, 1.0f, 0.6f, 1.0f));
}

// The order matters: input from all sources comes first, then the tick, the drivers' checks,
// pictures from other cameras, the player's frame, the overlay, the screenshots, and the present
// last.
bool FrontEnd::Frame(Engine& engine) {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    // The first frame has no earlier one to measure from, so its real time comes out as 0.
    if (lastCounter_ == 0) lastCounter_ = start;
    const double realMs = static_cast<double>(start - lastCounter_) / ticksPerMs;
    lastCounter_ = start;
    // A running average that takes a tenth of the new value, so the overlay's number stays
    // readable: one 100 ms frame moves 16.7 to about 25.
    smoothedFrameMs_ = smoothedFrameMs_ * 0.9 + realMs * 0.1;

    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Size changes need no handling, as the window's size is read again below before the tick.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) continue;
        if (gamepads_.Handle(event)) continue;
        const TranslatedEvent translated = translator_.Translate(event, Surface());
        for (const InputEvent& input : translated.input) Deliver(input);
        if (translated.signal) Signal(engine, *translated.signal, quit);
    }
    // Script input follows the live events and the drivers' input follows both, all ahead of the
    // tick, so the tick below can see it in the same frame.
    DeliverScript(engine, quit);
    for (FrameDriver* driver : drivers_) driver->BeforeTick(*this);
    Screen::SetSize(window_->pixelWidth(), window_->pixelHeight());

    // The fixed clock uses its set length. On a real clock the first frame takes 1/60 s, since its
    // measured time is 0; later ones use the measured time within limits, so 40 ms gives 0.04 s
    // and a 250 ms stall gives 0.1 s.
    const float step = options_.fixedStep ? fixedStep_
                       : frames_ == 0     ? kFixedStep
                                      : std::clamp(static_cast<float>(realMs / 1000.0), 0.0f, kLongestStep);
    const double tickStart = WallMs();
    engine.Tick(step);
    const double tickMs = WallMs() - tickStart;
    // Advanced after the tick by the same step the engine got, so input recorded before the tick
    // carries the time the frame started at, the same time a replay compares with.
    clock_ += static_cast<double>(step);
    // Counted before the drivers and the screenshots look at it, so the first frame is number 1
    // there.
    ++frames_;
    // The loop does not stop at a failure: the remaining drivers still get their call for this
    // frame.
    for (FrameDriver* driver : drivers_) {
        if (std::string failure = driver->AfterTick(*this); !failure.empty()) DriverFailed(failure, quit);
    }

    // Music whose clip was being made on the worker starts here.
    if (audio_) audio_->Update();
    ServeCameraPictures();
    FrameStats stats;
    const double drawStart = WallMs();
    // Decided after the tick and the drivers, because either may have asked for a capture or for
    // the end of the run.
    const bool drawn = FrameIsLookedAt(quit);
    if (drawn) {
        if (const Camera* camera = Camera::main()) {
            stats = renderer_->Draw(RenderList::Build(camera), *camera);
        } else {
            renderer_->Clear();
        }
    }
    if (frames_ == 1)
        Log::Debug(fmt::format("first frame: tick {:.1f} ms, drawing {:.1f} ms ({} textures made)", tickMs,
                               WallMs() - drawStart, renderer_->textures().size()));
    // Measured before the present, so time spent there waiting for vsync does not count as work.
    const double workMs = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
    // Drawn ahead of the captures below, so the overlay shows up in the screenshots too.
    if (options_.fpsOverlay) DrawOverlay(smoothedFrameMs_, workMs, stats.drawCalls, stats.objects);

    for (auto& request : ScreenCapture::TakeRequests()) {
        const bool ok = WriteScreenshot(request.path);
        if (request.done) request.done(ok);
    }
    if (const auto it = options_.screenshotsAt.find(frames_); it != options_.screenshotsAt.end()) {
        // The write stands on the left of the ||, so an earlier failure cannot short-circuit it
        // away; the remaining files are still written.
        for (const auto& file : it->second) failed_ = !WriteScreenshot(file) || failed_;
    }
    // Worked out again here, as a capture's callback may have asked to quit since the drawing was
    // decided.
    bool last = quit || Application::quitRequested() || (options_.frames && frames_ >= *options_.frames);
    if (last && !driverFailed_) {
        for (FrameDriver* driver : drivers_) {
            // Passes last as the quit flag; it is already true, so a failure here changes the exit
            // status but not the course of the frame.
            if (std::string failure = driver->AtExit(*this); !failure.empty()) DriverFailed(failure, last);
        }
    }
    if (last && !options_.screenshotFile.empty())
        failed_ = !WriteScreenshot(options_.screenshotFile) || failed_;
    if (drawn) SDL_RenderPresent(window_->renderer());

#ifndef __EMSCRIPTEN__
    // Minimised: no need to spin. (A page is not called while hidden, and could only busy-wait.)
    if (translator_.paused() && !options_.headless) SDL_Delay(16);
#endif
    // Comes after the last picture is written and presented. Returning false ends the loop in Run,
    // so the engine is told once.
    if (last) engine.SendApplicationQuit();
    return !last;
}

bool FrontEnd::FrameIsLookedAt(bool quitting) const {
    if (!options_.drawOnlyWhenAsked || options_.fpsOverlay) return true;
    // Must match the test for the last frame in Frame: a reason to stop that is added there alone
    // could leave the exit screenshot with a frame that was not drawn.
    const bool last =
        quitting || Application::quitRequested() || (options_.frames && frames_ >= *options_.frames);
    return ScreenCapture::pendingCount() > 0 || options_.screenshotsAt.contains(frames_) ||
           (last && !options_.screenshotFile.empty());
}

int FrontEnd::Run(Engine& engine) {
    // Zero frames means no tick and no drawing, but the engine still gets its quit notice.
    if (options_.frames && *options_.frames == 0) {
        engine.SendApplicationQuit();
        return failed_ ? 1 : 0;
    }
    // Each frame's wall-clock and main-thread CPU time, and the first drawn frame of each scene, go to the
    // debug log: the benchmarks read them to measure start-up and the cost of a frame.
    FrameTimes allFrames;
    FrameTimes touchFrames;  // the frames that end with a touch held, as while dragging
    // Empty until a scene has been drawn, so the first one is logged as well. It holds just the
    // latest scene, so coming back to an earlier one logs again.
    std::optional<std::string> drawnScene;
    bool running = true;
    while (running) {
        // Timed only when the summaries reach a log (the thread's CPU clock costs a system call).
        if (!Log::Enabled(LogLevel::Debug)) {
            running = Frame(engine);
            continue;
        }
        const double wallBefore = WallMs();
        const double cpuBefore = ThreadCpuMs();
        running = Frame(engine);
        const double wall = WallMs() - wallBefore;
        const double cpu = ThreadCpuMs() - cpuBefore;
        allFrames.Add(wall, cpu);
        // A frame with a touch held counts in both summaries.
        if (Input::touchCount() > 0) touchFrames.Add(wall, cpu);
        const std::string& scene = SceneManager::activeSceneName();
        // A scene without a main camera is not reported until it has one.
        if (Camera::main() && drawnScene != scene) {
            drawnScene = scene;
            const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
            const double wallSeconds = std::chrono::duration<double>(sinceEpoch).count();
            Log::Debug(
                fmt::format("scene '{}' first drawn at frame {}: {:.3f} ms of process CPU, presented at "
                            "{:.6f} s on the system clock",
                            scene, frames_, ProcessCpuMs(), wallSeconds));
        }
    }
    allFrames.Report("frames");
    touchFrames.Report("frames with a touch held");
    if (record_.is_open()) {
        // Closing writes out what is still buffered, so the stream is checked after it to catch a
        // failure in that last write.
        record_.close();
        if (record_.fail()) failed_ = true;
    }
    // A driver's failure has already printed its own message and may have nothing to do with
    // files, so this line is left out then.
    if (failed_ && !driverFailed_) Log::Error("some output files could not be written");
    return failed_ ? 1 : 0;
}

}  // namespace engine
