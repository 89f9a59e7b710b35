// Timed input scripts: the text format that --script replays and --record writes.
#include "engine/sdl/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/ShownInput.h"

namespace engine {
namespace {

// Turns timed script text into a list of events, turns an event back into a line of text, and
// hands events out as a clock reaches them. ParseInputScript cuts the text into lines and words,
// checks the times and arguments, and stops at the first bad line with an error that names it.
// FormatScriptEvent writes the syntax the parser reads. ScriptCursor walks the list once, front to
// back, and relies on the rising order of times that the parser enforces.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    // The stream skips runs of whitespace, so tabs, indents and the '\r' of a CRLF line end never
    // become part of a word.
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool ParseDouble(const std::string& text, double& out) {
    // strtod accepts forms from_chars for floating point may not have everywhere (libc++ 13).
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole word must be used up, so "1.5x" fails. The finite test refuses "inf", "nan" and an
    // overflow such as "1e999", which strtod accepts.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// "1/N" with N within the bounds of a step event.
bool ParseStepsPerSecond(std::string_view text, int& out) {
    if (!text.starts_with("1/")) return false;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is not a digit, so "1/60x" is caught by ptr !=
    // end. "1/60" gives 60; "1/3" parses but falls below the lower bound.
    const auto [ptr, ec] = std::from_chars(text.data() + 2, end, out);
    return ec == std::errc() && ptr == end && out >= kFewestStepsPerSecond && out <= kMostStepsPerSecond;
}

std::string Lower(std::string text) {
    // The character goes in as unsigned because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Shortest decimal text that reads back as the same float.
std::string Number(double value) {
    // Four decimals are written, then trailing zeros and a bare point are cut: 0.5 goes from
    // "0.5000" to "0.5", and 270 from "270.0000" to "270". A tiny negative such as -0.00001 ends
    // as "-0" and becomes "0".
    std::string text = fmt::format("{:.4f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

// The list is built on the first call and kept, so callers may hold the reference. The parser
// lowers a key word before looking it up here, so a name with a capital letter would never match.
const std::vector<std::string>& ScriptKeyNames() {
    // In the order of engine::Key.
    static const std::vector<std::string> names = {"escape",  "enter", "space", "backspace", "tab",
                                                   "backtab", "left",  "right", "up",        "down",
                                                   "1",       "2",     "3",     "r",         "h"};
    return names;
}

// A caller gets either the whole script or an error, never the events before a bad line, because
// fail clears them. Empty text is valid and gives no events and no error.
ParsedScript ParseInputScript(std::string_view text) {
    ParsedScript parsed;
    int lineNumber = 0;
    double previous = 0.0;
    std::size_t start = 0;
    const auto fail = [&](const std::string& why) {
        parsed.events.clear();
        parsed.error = fmt::format("line {}: {}", lineNumber, why);
        return parsed;
    };
    while (start <= text.size()) {
        // Without another newline find returns npos, the largest value, and min turns it into the
        // end of the text. In "a\nb" the lines end at 1 and 3, so the last one needs no newline.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The cut comes before the split, so a comment may follow an event. The line has already
        // been counted, which keeps error numbers right after comments and blank lines.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptEvent event;
        event.line = lineNumber;
        if (!ParseDouble(words[0], event.time) || event.time < 0.0)
            return fail(fmt::format("'{}' is not a time in seconds", ShownInput(words[0])));
        // Equal times pass, so several events may share one moment; they keep their order in the
        // text.
        if (event.time < previous)
            return fail(fmt::format("time {} comes before the previous event's {}", ShownInput(words[0]),
                                    Number(previous)));
        previous = event.time;
        if (words.size() < 2) return fail("an event name is missing after the time");
        const std::string name = Lower(words[1]);
        // The size check above must come first: this subtraction is unsigned and would wrap on a
        // line with only a time.
        const std::size_t argc = words.size() - 2;
        if (name == "down" || name == "move" || name == "up") {
            event.kind = name == "down"   ? ScriptEvent::Kind::Down
                         : name == "move" ? ScriptEvent::Kind::Move
                                          : ScriptEvent::Kind::Up;
            std::size_t first = 2;
            // In "0.55 move world 0.5 -3.2" argc is 3 and the point starts at word 3. Without the
            // space word argc is 2, the point starts at word 2 and world stays false.
            if (argc == 3 && (Lower(words[2]) == "world" || Lower(words[2]) == "screen")) {
                event.world = Lower(words[2]) == "world";
                first = 3;
            } else if (argc != 2) {
                return fail(fmt::format("'{}' needs x and y (optionally after 'world' or 'screen')",
                                        ShownInput(name)));
            }
            double x = 0.0, y = 0.0;
            // A point must fit the float it is kept in, or a recorded script could not be read back.
            if (!ParseDouble(words[first], x) || !ParseDouble(words[first + 1], y) ||
                !std::isfinite(static_cast<float>(x)) || !std::isfinite(static_cast<float>(y)))
                return fail(fmt::format("'{} {}' is not a point", ShownInput(words[first]),
                                        ShownInput(words[first + 1])));
            event.x = static_cast<float>(x);
            event.y = static_cast<float>(y);
        } else if (name == "key") {
            // argc is tested first, so words[2] and words[3] are read only when they exist.
            if (argc != 2 || (Lower(words[2]) != "down" && Lower(words[2]) != "up"))
                return fail("'key' needs 'down' or 'up' and a key name");
            event.kind = Lower(words[2]) == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
            event.key = Lower(words[3]);
            const auto& keys = ScriptKeyNames();
            if (std::find(keys.begin(), keys.end(), event.key) == keys.end())
                return fail(fmt::format("unknown key '{}'", ShownInput(words[3])));
        } else if (name == "cancel" || name == "pause" || name == "resume" || name == "quit") {
            if (argc != 0) return fail(fmt::format("'{}' takes no arguments", ShownInput(name)));
            event.kind = name == "cancel"   ? ScriptEvent::Kind::Cancel
                         : name == "pause"  ? ScriptEvent::Kind::Pause
                         : name == "resume" ? ScriptEvent::Kind::Resume
                                            : ScriptEvent::Kind::Quit;
        } else if (name == "step") {
            event.kind = ScriptEvent::Kind::Step;
            if (argc != 1 || !ParseStepsPerSecond(words[2], event.stepsPerSecond))
                return fail(fmt::format("'step' needs a frame length 1/N of a second, N from {} to {}",
                                        kFewestStepsPerSecond, kMostStepsPerSecond));
        } else {
            return fail(fmt::format("unknown event '{}'", ShownInput(words[1])));
        }
        parsed.events.push_back(std::move(event));
        if (end == text.size()) break;
    }
    return parsed;
}

std::string FormatScriptEvent(const ScriptEvent& event) {
    const std::string time = fmt::format("{:.4f}", event.time);
    const auto point = [&](const char* name) {
        // "screen" is never written, since the parser takes a point without a space word as window
        // pixels.
        return fmt::format("{} {} {}{} {}", time, name, event.world ? "world " : "", Number(event.x),
                           Number(event.y));
    };
    switch (event.kind) {
        case ScriptEvent::Kind::Down:
            return point("down");
        case ScriptEvent::Kind::Move:
            return point("move");
        case ScriptEvent::Kind::Up:
            return point("up");
        case ScriptEvent::Kind::Cancel:
            return time + " cancel";
        case ScriptEvent::Kind::KeyDown:
            return fmt::format("{} key down {}", time, event.key);
        case ScriptEvent::Kind::KeyUp:
            return fmt::format("{} key up {}", time, event.key);
        case ScriptEvent::Kind::Pause:
            return time + " pause";
        case ScriptEvent::Kind::Resume:
            return time + " resume";
        case ScriptEvent::Kind::Quit:
            return time + " quit";
        case ScriptEvent::Kind::Step:
            return fmt::format("{} step 1/{}", time, event.stepsPerSecond);
    }
    return time + " cancel";
}

std::string ScriptHeader() {
    // The leading '#' makes the parser skip this line. It brings its own newline, unlike the lines
    // from FormatScriptEvent.
    return "# Blockhat input script: <seconds> <event> [arguments]; replay with blockhat --script FILE\n";
}

std::vector<ScriptEvent> ScriptCursor::TakeDue(double clock) {
    std::vector<ScriptEvent> due;
    // Times are written with four decimals, so an event recorded at a clock value is due when the clock is
    // within that rounding of it.
    constexpr double kTolerance = 1e-4;
    // A clock of 1/60 is written as 0.0167, slightly later than 0.016667; the tolerance makes it
    // due in that same frame. The loop stops at the first event not yet due, so an earlier time
    // placed behind it would have to wait.
    while (next_ < events_.size() && events_[next_].time <= clock + kTolerance)
        due.push_back(events_[next_++]);
    return due;
}

}  // namespace engine
