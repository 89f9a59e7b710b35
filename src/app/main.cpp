// Entry point: parses the options, sets up logging and the data folder, and runs the game.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/Log.h"
#include "engine/storage/Application.h"

int main(int argc, char** argv) {
    using namespace blockhat;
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
    engine::Log::SetStderrLevel(engine::Log::ParseLevel(options.logLevel).value_or(engine::LogLevel::Info));
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    if (!engine::Application::EnsureDataFolder()) return 1;

    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!options.headless && !(display && *display) && !(wayland && *wayland)) {
        std::fprintf(stderr,
                     "blockhat: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run with --headless (and --frames N, --script FILE, --screenshot FILE) instead\n");
        return 1;
    }
    std::fprintf(stderr, "blockhat: the window front end is not built yet\n");
    return 1;
}
