// The game binary's command-line options: one table declares each option with its default.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace blockhat {

struct AppOptions {
    std::string dataDir;                    // --data-dir: the persistent data folder (default from the OS)
    std::optional<unsigned> seed;           // --seed: the random seed (default: from the clock)
    std::string board;                      // --board square|hex: start straight into a game ("" not given)
    std::string mode;                       // --mode NAME: start straight into a game of that mode
    std::string scriptFile;                 // --script FILE: replay timed input events
    std::string recordFile;                 // --record FILE: write the input events of this session
    std::optional<long> frames;             // --frames N: quit after N frames
    bool fixedStep = false;                 // --fixed-step: every frame advances exactly 1/60 s
    std::string screenshotFile;             // --screenshot FILE: PNG of the last frame at exit
    std::vector<std::string> screenshotAt;  // --screenshot-at FRAME:FILE (repeatable)
    bool headless = false;                  // --headless: offscreen video, dummy audio, no window
    bool software = false;                  // --software: the software renderer
    bool fps = false;                       // --fps: frame-time overlay
    std::string logLevel = "info";          // --log-level debug|info|warning|error|off
    std::string fontPath;                   // --font PATH: the font file to draw texts with
    std::string remoteConfig;               // --remote-config PATH|URL: remote configuration source
    std::string openTemplate;  // --open NAME: open a screen template over the first scene (tests, pictures)
    std::string assetsDir;     // --assets DIR: PNG and WAV overrides of the built-in art and sound
    int width = 540;           // --size WxH: the window size in pixels
    int height = 960;
    bool autoplay = false;         // --autoplay: the game plays by itself
    bool autoplayFast = false;     // --autoplay-fast: the same, with as few frames per move as it can
    bool monkey = false;           // --monkey: random touches, keys and window sizes
    bool checkInvariants = false;  // --check-invariants: stop with a message when the game breaks a rule
    bool demo = false;             // --demo: the drawing sample scene instead of the game
    bool version = false;          // --version
    bool help = false;             // --help
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was valid
};

ParsedOptions ParseAppOptions(const std::vector<std::string>& args);
std::string AppOptionsHelp();

}  // namespace blockhat
