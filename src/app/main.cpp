// Entry point: parses the options, sets up logging and the data folder, and runs the game.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ShownInput.h"
#include "engine/storage/Application.h"
#include "engine/storage/Files.h"
#include "engine/storage/SettingsStore.h"
#include "services/VersionConfig.h"

#include <fmt/format.h>

#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

#ifdef BLOCKHAT_HAVE_SDL
#include "app/BuiltInResources.h"
#include "app/DemoScene.h"
#include "app/OpenTemplateAtStart.h"
#include "app/SdlUrlOpener.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/InvariantChecker.h"
#include "app/autoplay/Monkey.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/sdl/FrontEnd.h"
#include "engine/sdl/InputScript.h"
#include "engine/sdl/TextCache.h"
#include "persistence/SaveLoadProgress.h"
#include "rewards/DailyRewardTracker.h"
#include "screens/SceneRegistry.h"
#include "screens/SponsoredVideoCardInstall.h"
#include "services/FirebaseTracker.h"
#include "services/LocalDateTime.h"
#include "services/app/GlobalServices.h"
#include "services/app/LaunchServices.h"
#include "services/app/TestClock.h"
#endif

#ifdef __EMSCRIPTEN__
#include "app/web/BrowserUrlOpener.h"
#include "engine/web/BrowserLoop.h"
#endif

namespace {

#ifdef BLOCKHAT_HAVE_SDL
// Turns the command line into the front end's settings; answers an error text or "".
std::string FrontEndSettings(const blockhat::AppOptions& options, engine::FrontEndOptions& out) {
    out.headless = options.headless;
    out.software = options.software;
    out.width = options.width;
    out.height = options.height;
    out.fixedStep = options.fixedStep;
    out.frames = options.frames;
    out.fpsOverlay = options.fps;
    // Nobody watches a headless game that plays itself fast: only the frames asked for are drawn.
    out.drawOnlyWhenAsked = options.headless && options.autoplay && options.autoplayFast;
    // Nor does anybody listen: no audio device, so no clip is synthesised for it (the music loop alone
    // takes a worker a seventh of a second, which the quit would wait for); the silent output still logs
    // what would play.
    out.audio = !out.drawOnlyWhenAsked;
    out.fontFile = options.fontPath.empty() ? engine::kDefaultFontPath : options.fontPath;
    out.recordFile = options.recordFile;
    out.screenshotFile = options.screenshotFile;
    for (const std::string& at : options.screenshotAt) {
        const auto colon = at.find(':');
        out.screenshotsAt[std::stol(at.substr(0, colon))].push_back(at.substr(colon + 1));
    }
    if (!options.scriptFile.empty()) {
        // A script is a regular file of bounded size: a device or a FIFO is refused at once.
        constexpr std::size_t kMaxScriptBytes = 16u << 20;
        std::string whyNot;
        const auto bytes = engine::ReadRegularFile(options.scriptFile, kMaxScriptBytes, whyNot);
        if (!bytes) return fmt::format("cannot read the script: {}", engine::ShownInput(whyNot, 300));
        const auto parsed = engine::ParseInputScript(std::string(bytes->begin(), bytes->end()));
        if (!parsed.error.empty())
            return fmt::format("{}: {}", engine::ShownInput(options.scriptFile), parsed.error);
        out.script = parsed.events;
    }
    return {};
}
#endif

#ifdef BLOCKHAT_HAVE_SDL
// This run's command line with its seed spelled out, so a failing run can be replayed exactly.
std::string ReplayCommand(const char* program, const std::vector<std::string>& args, unsigned seed) {
    std::string command = program;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed") {
            ++i;  // replaced below
            continue;
        }
        if (args[i].rfind("--seed=", 0) == 0) continue;
        command += " " + args[i];
    }
    return command + fmt::format(" --seed {}", seed);
}

// The overrides folder an installed game ships beside its binary (<prefix>/share/blockhat/assets), used
// when --assets names none; empty when the game runs from its build tree.
std::filesystem::path InstalledAssetsFolder() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = binary.parent_path().parent_path() / "share" / "blockhat" / "assets";
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

// The mode named on the command line (as analytics spells the modes), if it is one.
std::optional<blockhat::GameMode> ModeNamed(const std::string& name) {
    using blockhat::GameMode;
    const std::pair<const char*, GameMode> modes[] = {{"classic", GameMode::Classic},
                                                      {"rotate", GameMode::CanRotate},
                                                      {"bomb", GameMode::Bomb},
                                                      {"hard", GameMode::Hard},
                                                      {"double_cross", GameMode::DoubleCross},
                                                      {"daily_mode", GameMode::DailyMode},
                                                      {"time_mode", GameMode::TimeMode}};
    for (const auto& [text, mode] : modes) {
        if (name == text) return mode;
    }
    return std::nullopt;
}

// What a run of the game holds from the first frame to the last. On the desktop main() runs the frames;
// in a browser main() returns and the page's frames keep it.
struct GameRun {
    engine::Engine engine;
    std::unique_ptr<engine::FrontEnd> front;
    std::optional<blockhat::LaunchServices> launch;
    std::optional<blockhat::autoplay::AutoPlayer> autoPlayer;
    std::optional<blockhat::autoplay::Monkey> monkey;
    std::optional<blockhat::autoplay::InvariantChecker> checker;
};

// Runs the frames until the game ends, and answers the exit status.
int RunFrames(std::unique_ptr<GameRun> run) {
#ifdef __EMSCRIPTEN__
    SDL_Window* window = run->front->window().window();
    engine::web::RunInBrowser(
        window, [run = std::shared_ptr<GameRun>(std::move(run))] { return run->front->Frame(run->engine); });
    return 0;
#else
    const int status = run->front->Run(run->engine);
    // Whatever way the run ended, the last save and log lines reach the disk.
    blockhat::SaveLoadProgress::Flush();
    engine::Log::Flush();
    return status;
#endif
}

#endif

}  // namespace

int main(int argc, char** argv) {
    using namespace blockhat;
#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
    // glibc gives every thread that allocates its own heap arena; the game's few worker threads (saves,
    // settings, sprites, the music) would each keep megabytes of freed memory resident. Two arenas are
    // plenty: none of them allocates on a hot path.
    mallopt(M_ARENA_MAX, 2);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedOptions parsed = ParseAppOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "blockhat: %s\n", parsed.error.c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(AppOptionsHelp().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("blockhat %s\n", BLOCKHAT_VERSION);
        return 0;
    }
    const engine::LogLevel logLevel =
        engine::Log::ParseLevel(options.logLevel).value_or(engine::LogLevel::Info);
    engine::Log::SetStderrLevel(logLevel);
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    if (!engine::Application::EnsureDataFolder()) return 1;
    // The log file first, so that what the settings database says about itself is kept too.
    const std::string logPath = engine::Application::persistentDataPath() + "/blockhat.log";
    if (!engine::Log::SetFile(logPath, logLevel))
        engine::Log::Warning(fmt::format("cannot write the log file {}", logPath));
    engine::Log::FlushWhenCrashing();
    // The player's settings, best scores and counters live in one database in the data folder.
    const std::string settingsPath = engine::Application::persistentDataPath() + "/settings.db";
    auto settings = engine::SettingsStore::Open(settingsPath);
    if (!settings) {
        std::fprintf(stderr, "blockhat: cannot open the settings database %s (see the log line above)\n",
                     settingsPath.c_str());
        return 1;
    }
    engine::PlayerPrefs::Attach(std::move(settings));
    blockhat::VersionConfig::EnsureConfigurationLoaded();

#ifndef __EMSCRIPTEN__
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!options.headless && !(display && *display) && !(wayland && *wayland)) {
        std::fprintf(stderr,
                     "blockhat: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run with --headless (and --frames N, --script FILE, --screenshot FILE) instead\n");
        return 1;
    }
#endif
#ifdef BLOCKHAT_HAVE_SDL
    // A given seed makes a run repeatable; otherwise every run differs.
    const auto seed = options.seed.value_or(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
    engine::Random::InitState(seed);
    engine::Log::Debug(fmt::format("random seed {}", seed));

    engine::FrontEndOptions frontOptions;
    if (const std::string error = FrontEndSettings(options, frontOptions); !error.empty()) {
        std::fprintf(stderr, "blockhat: %s\n", error.c_str());
        return 2;
    }
    if (!options.mode.empty()) {
        const auto mode = ModeNamed(options.mode);
        if (!mode) {
            std::fprintf(stderr,
                         "blockhat: --mode is classic, rotate, bomb, hard, double_cross, daily_mode or "
                         "time_mode, got '%s'\n",
                         engine::ShownInput(options.mode).c_str());
            return 2;
        }
        GameController::gameMode = *mode;
    }
    GameController::isHex = options.board == "hex";
    if (GameController::isHex && GameController::DailyOrTimeMode()) {
        std::fprintf(stderr, "blockhat: %s is played on the square board only\n", options.mode.c_str());
        return 2;
    }

    // A game named on the command line is played at once; otherwise the main menu opens.
    GlobalServices::startInChosenGame = !options.mode.empty() || !options.board.empty();
    std::string error;
    auto run = std::make_unique<GameRun>();
    // The log file's buffer reaches the disk at least once a second of the engine's clock.
    engine::Engine::AddPerFrameHook([] { engine::Log::FlushOnTimer(engine::Time::unscaledTimeAsDouble()); });
    run->front = engine::FrontEnd::Start(std::move(frontOptions), error);
    auto& front = run->front;
    if (!front) {
        std::fprintf(stderr, "blockhat: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path assets =
        options.assetsDir.empty() ? InstalledAssetsFolder() : std::filesystem::path(options.assetsDir);
    if (!assets.empty()) engine::Log::Info(fmt::format("art and sound overrides from {}", assets.string()));
    RegisterBuiltInResources(engine::ResourceRegistry::Shared(), assets);
    // A headless window is never seen, and a page shows its own icon: neither needs the hat made first.
#ifndef __EMSCRIPTEN__
    if (!options.headless) front->SetWindowIcon("Sprites/MagicHat/Hat");
#endif
    RegisterDemoScene();
    RegisterGameScenes();
    if (options.demo) {
        engine::SceneManager::LoadScene("DemoScene");
        engine::SceneManager::ApplyPendingLoad();
        return RunFrames(std::move(run));
    }
    // The launch scene: the long-lived services, whose start on the first frame opens the first scene.
    const std::optional<std::string> remoteConfig =
        options.remoteConfig.empty() ? std::nullopt : std::optional<std::string>(options.remoteConfig);
    // A headless run has no desktop to open an address in: the addresses are only logged.
    std::shared_ptr<UrlOpener> urlOpener;
#ifdef __EMSCRIPTEN__
    urlOpener = std::make_shared<BrowserUrlOpener>();
#else
    if (!options.headless) urlOpener = std::make_shared<SdlUrlOpener>();
#endif
    LaunchServices& launch = run->launch.emplace(CreateLaunchServices(remoteConfig, urlOpener));
    if (const std::optional<LocalDateTime> start = ParseTestClock(options.clockStart))
        UseTestClock(launch, *start);
    InstallSponsoredVideoCard(launch);
    if (!options.openTemplate.empty()) OpenTemplateWhenStarted(options.openTemplate);
    // The drivers of the frame loop: the autoplayer, the monkey, the invariant checker (last, so it looks
    // at each frame after the others have played it).
    auto& autoPlayer = run->autoPlayer;
    auto& monkey = run->monkey;
    auto& checker = run->checker;
    if (options.autoplay) {
        autoplay::AutoPlayPlan plan;
        plan.seed = seed;
        plan.pace = options.autoplayFast ? autoplay::AutoPlayPace::Fast() : autoplay::AutoPlayPace::Normal();
        if (GlobalServices::startInChosenGame)
            plan.chosenGame = autoplay::MenuChoice{GameController::isHex, GameController::gameMode};
        autoPlayer.emplace(plan);
        front->AddDriver(*autoPlayer);
    }
    if (options.monkey) {
        monkey.emplace(seed);
        front->AddDriver(*monkey);
    }
    if (options.checkInvariants) {
        checker.emplace(ReplayCommand(argv[0], args, seed));
        front->AddDriver(*checker);
    }
    return RunFrames(std::move(run));
#else
    std::fprintf(stderr, "blockhat: this build has no window front end (configure with -DBLOCKHAT_SDL=ON)\n");
    return 1;
#endif
}
