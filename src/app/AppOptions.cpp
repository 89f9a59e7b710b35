// The game binary's command-line options.
#include "app/AppOptions.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/ShownInput.h"
#include "services/app/TestClock.h"

#include <charconv>
#include <functional>

namespace blockhat {
namespace {

// Turns the command line into an AppOptions, or into one error text the player can read, and
// prints the help from the same table. Each table row joins an option's name, its argument and
// help text to a function that checks the value and stores it. The parser registers every row with
// CLI11, whose callbacks run that function during the parse, and the help walks the same rows. An
// option added to the table is therefore parsed and documented without further code.
struct OptionSpec {
    const char* name;
    const char* argument;  // nullptr for a flag
    const char* help;
    // Flags are called with an empty string. A rule that can refuse checks before it stores, so a
    // refused value leaves its field as it was.
    std::function<std::string(AppOptions&, const std::string&)> apply;  // answers an error text or ""
};

// The whole text has to be the number: from_chars stops at the first character it can't use, so
// "12x" leaves ptr short of the end and fails. Empty text, a leading space or plus sign, and a
// value too large for T fail as well, and T decides whether a minus sign is allowed. Nothing
// throws, and out keeps its old value when no number was read or it didn't fit.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Built once, on the first call, and constant afterwards, so the pointers to rows that the
// parser's callbacks hold stay valid. The order of the rows is the order of the help text.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--data-dir", "DIR", "folder for settings, saved games and logs (default ~/.local/share/blockhat)",
         [](AppOptions& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--seed", "N", "seed of the random generator, for repeatable games",
         [](AppOptions& o, const std::string& v) {
             unsigned n = 0;
             // Parsing into an unsigned makes "-1" a refusal instead of a wrapped-around seed.
             if (!ParseNumber(v, n))
                 return fmt::format("--seed needs a whole number, got '{}'", engine::ShownInput(v));
             o.seed = n;
             return std::string();
         }},
        {"--board", "square|hex", "start straight into a game on this board kind (classic without --mode)",
         [](AppOptions& o, const std::string& v) {
             if (v != "square" && v != "hex")
                 return fmt::format("--board is square or hex, got '{}'", engine::ShownInput(v));
             o.board = v;
             return std::string();
         }},
        {"--mode", "NAME",
         "start straight into a game: classic, rotate, bomb, hard, double_cross, daily_mode, time_mode "
         "(without --mode and --board the main menu opens)",
         [](AppOptions& o, const std::string& v) {
             // Stored as given: an unknown mode name is not refused here.
             o.mode = v;
             return std::string();
         }},
        {"--script", "FILE", "replay the timed input events in FILE",
         [](AppOptions& o, const std::string& v) {
             o.scriptFile = v;
             return std::string();
         }},
        {"--record", "FILE", "record this session's input events to FILE (replay with --script)",
         [](AppOptions& o, const std::string& v) {
             o.recordFile = v;
             return std::string();
         }},
        {"--frames", "N", "quit after N frames",
         [](AppOptions& o, const std::string& v) {
             long n = 0;
             // Zero is accepted; only negative counts and text that isn't a whole number are
             // refused.
             if (!ParseNumber(v, n) || n < 0)
                 return fmt::format("--frames needs a count, got '{}'", engine::ShownInput(v));
             o.frames = n;
             return std::string();
         }},
        {"--fixed-step", nullptr,
         "advance every frame by exactly 1/60 s, or a script's step (deterministic runs)",
         [](AppOptions& o, const std::string&) {
             o.fixedStep = true;
             return std::string();
         }},
        {"--screenshot", "FILE", "write the last frame as PNG at exit",
         [](AppOptions& o, const std::string& v) {
             o.screenshotFile = v;
             return std::string();
         }},
        {"--screenshot-at", "FRAME:FILE", "write frame FRAME as PNG (repeatable)",
         [](AppOptions& o, const std::string& v) {
             const auto colon = v.find(':');
             long frame = 0;
             // The split is at the first colon, so the file name may hold more of them:
             // "120:a:b.png" is frame 120 and file "a:b.png". An empty frame fails in ParseNumber,
             // and a colon at the very end means there is no file name.
             if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), frame) ||
                 colon + 1 == v.size())
                 return fmt::format("--screenshot-at needs FRAME:FILE, got '{}'", engine::ShownInput(v));
             // The parsed frame number served only as a check. The full FRAME:FILE text is kept,
             // one entry per use of the option, so whoever reads the list has to split it again.
             o.screenshotAt.push_back(v);
             return std::string();
         }},
        {"--headless", nullptr, "run without a window or audio device (offscreen drawing)",
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--software", nullptr, "use the software renderer",
         [](AppOptions& o, const std::string&) {
             o.software = true;
             return std::string();
         }},
        {"--fps", nullptr, "show frame time, draw calls and object count",
         [](AppOptions& o, const std::string&) {
             o.fps = true;
             return std::string();
         }},
        {"--log-level", "LEVEL", "debug, info, warning, error or off (default info)",
         [](AppOptions& o, const std::string& v) {
             if (v != "debug" && v != "info" && v != "warning" && v != "error" && v != "off")
                 return fmt::format("--log-level is debug, info, warning, error or off, got '{}'",
                                    engine::ShownInput(v));
             o.logLevel = v;
             return std::string();
         }},
        {"--font", "PATH", "font file for texts (default DejaVu Sans from fonts-dejavu-core)",
         [](AppOptions& o, const std::string& v) {
             o.fontPath = v;
             return std::string();
         }},
        {"--remote-config", "PATH|URL", "JSON document of remote configuration values",
         [](AppOptions& o, const std::string& v) {
             o.remoteConfig = v;
             return std::string();
         }},
        {"--clock", "YYYY-MM-DDTHH:MM:SS",
         "for tests: the device's local clock reads this at start and runs with the game's clock, so "
         "daily and gift timers can be checked at any date (with --fixed-step, exactly)",
         [](AppOptions& o, const std::string& v) {
             // Only whether the text parses matters here; the text itself is stored, not the
             // parsed time.
             if (!ParseTestClock(v)) return fmt::format("--clock needs YYYY-MM-DDTHH:MM:SS, got '{}'", v);
             o.clockStart = v;
             return std::string();
         }},
        {"--open", "NAME", "open the screen template NAME (e.g. CanvasMainMenuSettings) over the first scene",
         [](AppOptions& o, const std::string& v) {
             o.openTemplate = v;
             return std::string();
         }},
        {"--assets", "DIR", "folder of PNG and WAV files that replace built-in art and sounds",
         [](AppOptions& o, const std::string& v) {
             o.assetsDir = v;
             return std::string();
         }},
        {"--size", "WxH", "window size in pixels (default 540x960)",
         [](AppOptions& o, const std::string& v) {
             const auto x = v.find('x');
             int w = 0, h = 0;
             // The missing "x" is tested first, because the substrings below rely on its position.
             // "540x960" splits at index 3 into 540 and 960, while "540x960x2" is refused because
             // "960x2" is not wholly a number. Width and height are stored only once both have
             // passed.
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h) || w < 90 || h < 160)
                 return fmt::format("--size needs WxH of at least 90x160, got '{}'", engine::ShownInput(v));
             o.width = w;
             o.height = h;
             return std::string();
         }},
        {"--autoplay", nullptr,
         "the game plays by itself: drags pieces, answers pop-ups, starts games from the menu (repeatable "
         "with --seed and --fixed-step)",
         [](AppOptions& o, const std::string&) {
             o.autoplay = true;
             return std::string();
         }},
        {"--autoplay-fast", nullptr, "--autoplay with as few frames per placement as the animations allow",
         [](AppOptions& o, const std::string&) {
             // Sets the plain autoplay option too, so this flag works without --autoplay beside
             // it.
             o.autoplay = true;
             o.autoplayFast = true;
             return std::string();
         }},
        {"--monkey", nullptr, "random taps, drags, key presses and window resizes, seeded by --seed",
         [](AppOptions& o, const std::string&) {
             o.monkey = true;
             return std::string();
         }},
        {"--check-invariants", nullptr,
         "check the game's invariants every frame; stop with a message and status 1 on the first broken one",
         [](AppOptions& o, const std::string&) {
             o.checkInvariants = true;
             return std::string();
         }},
        {"--demo", nullptr, "show the drawing sample scene instead of the game",
         [](AppOptions& o, const std::string&) {
             o.demo = true;
             return std::string();
         }},
        {"--version", nullptr, "print the version and exit",
         [](AppOptions& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
        // --help stays last: "-h" is its short form.
        {"--help", nullptr, "show this help",
         [](AppOptions& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
    };
    return specs;
}

}  // namespace

// Expects the arguments without the program's name, which would otherwise be reported as an
// unknown option. A filled error means failure, and the options may then be partly set.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    // CLI11 splits the command line (--name value, --name=value, -h); each option's own rule checks and
    // stores its value, and the first rule that refuses one ends the parse with its message.
    CLI::App app("A block-placement puzzle game.", "blockhat");
    // CLI11 gives each App its own -h,--help, and adding a second option with those names would
    // throw.
    app.set_help_flag();  // --help is one of ours, printed from the table
    app.allow_extras();   // anything CLI11 does not know is reported below in our words
    std::string refusal;
    // The message is kept in refusal as well as thrown, because CLI11 puts the option's name in
    // front of a ValidationError's text and our messages already contain it.
    const auto applyOrStop = [&](const OptionSpec& spec, const std::string& value) {
        if (!refusal.empty()) return;
        refusal = spec.apply(parsed.options, value);
        if (!refusal.empty()) throw CLI::ValidationError(spec.name, refusal);
    };
    for (const OptionSpec& spec : Specs()) {
        // The comparison goes through string_view because == on two char pointers would compare
        // addresses, not text.
        const std::string names = std::string_view(spec.name) == "--help" ? "-h,--help" : spec.name;
        // Each use of an option takes exactly one value, so it can't swallow the arguments after
        // it. TakeAll lets an option be repeated, with its rule run for every value:
        // --screenshot-at collects them, and for options that hold a single value the last one
        // stays.
        if (spec.argument) {
            app.add_option(names)
                ->type_size(1)
                ->allow_extra_args(false)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                ->each([&, spec = &spec](const std::string& value) { applyOrStop(*spec, value); });
        } else {
            app.add_flag_callback(names, [&, spec = &spec] { applyOrStop(*spec, ""); });
        }
    }
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the arguments last first
    try {
        app.parse(reversed);
    } catch (const CLI::ValidationError&) {
        // This handler has to come before the one for ParseError, which is the base class of
        // ValidationError and would catch the refusal first.
        parsed.error = refusal;
        return parsed;
    } catch (const CLI::ParseError& error) {
        // A known option without its value: say which value it needs.
        for (const OptionSpec& spec : Specs()) {
            // CLI11's message names the option, so the row is found by searching that text. Flags
            // are skipped, as they have no value to miss.
            if (spec.argument && std::string_view(error.what()).find(spec.name) != std::string_view::npos) {
                parsed.error = fmt::format("{} needs {}", spec.name, spec.argument);
                return parsed;
            }
        }
        parsed.error = fmt::format("{} (see --help)", engine::ShownInput(error.what(), 200));
        return parsed;
    }
    // Reached only when every known option was accepted. Stray words without dashes land here too,
    // and only the first leftover is named.
    if (const std::vector<std::string> unknown = app.remaining(); !unknown.empty())
        parsed.error = fmt::format("unknown option '{}' (see --help)", engine::ShownInput(unknown.front()));
    return parsed;
}

std::string AppOptionsHelp() {
    std::string text = "Usage: blockhat [OPTIONS]\nA block-placement puzzle game.\n\nOptions:\n";
    for (const auto& spec : Specs()) {
        std::string left = spec.name;
        if (spec.argument) left += fmt::format(" {}", spec.argument);
        // The left column is padded to 26 characters but never cut: "--screenshot-at FRAME:FILE"
        // fills it exactly, and the 27 characters of "--clock YYYY-MM-DDTHH:MM:SS" push their help
        // text one place to the right.
        text += fmt::format("  {:<26} {}\n", left, spec.help);
    }
    // The keys of play, as the game reads them (a gamepad's buttons are the same keys).
    text +=
        "\nKeys:\n"
        "  Tab, Shift+Tab, 1 2 3      select a piece in the tray (gamepad: right and left shoulder)\n"
        "  Arrow keys                 move the selected piece over the board (gamepad: d-pad); held, it\n"
        "                             keeps moving; on the hex board Up and Down climb in a zigzag\n"
        "  Enter, Space               drop the piece (gamepad: A); on menus and pop-ups, press the\n"
        "                             highlighted button\n"
        "  R                          turn the piece in the rotate mode (gamepad: X)\n"
        "  H                          put the piece into the magic hat (gamepad: Y)\n"
        "  Escape                     back: pause the game, close a pop-up (gamepad: B)\n";
    return text;
}

}  // namespace blockhat
