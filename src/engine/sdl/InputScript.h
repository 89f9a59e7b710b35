// Timed input scripts: the text format that --script replays and --record writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One line of a script: "<seconds> <event> [arguments]", '#' starts a comment, blank lines are skipped.
//   0.50 down 270 480          touch down at window pixel (270, 480), x from the left, y from the top
//   0.55 move world 0.5 -3.2   touch moves to a world point (world y points up)
//   0.70 up 280 470            touch lifted
//   0.70 cancel                touch cancelled (e.g. the window lost focus)
//   1.00 key down escape       key pressed / released ("escape" is the back key)
//   1.05 key up escape
//   2.00 pause                 the app goes to the background / 2.50 resume comes back
//   3.00 quit                  the OS asks the app to quit
//   4.00 step 1/4              with --fixed-step, every later frame advances the clock by 1/4 s (1/4 to
//                              1/1000; "step 1/60" is the usual frame again): long waits in few frames
// Seconds count on the game clock from the first frame (unscaled time), never going backwards.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Pause, Resume, Quit, Step };
    ScriptEvent() = default;
    ScriptEvent(double t, Kind k) : time(t), kind(k) {}
    ScriptEvent(double t, Kind k, bool inWorld, float px, float py)
        : time(t), kind(k), world(inWorld), x(px), y(py) {}
    ScriptEvent(double t, Kind k, std::string keyName) : time(t), kind(k), key(std::move(keyName)) {}

    double time = 0.0;
    Kind kind = Kind::Down;
    bool world = false;  // touch points: world units instead of window pixels
    float x = 0.0f;
    float y = 0.0f;
    std::string key;         // key events: the key's name, lower case
    int stepsPerSecond = 0;  // step events: the later frames each advance the clock by 1/stepsPerSecond s
    int line = 0;            // where it was read (0 when made in code)

    [[nodiscard]] bool IsTouch() const {
        return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up;
    }
};

// The frame lengths a step event may choose, as steps per second: from a quarter of a second (long waits
// in few frames, animations still seen) to a millisecond.
inline constexpr int kFewestStepsPerSecond = 4;
inline constexpr int kMostStepsPerSecond = 1000;

struct ParsedScript {
    std::vector<ScriptEvent> events;
    std::string error;  // "line N: ..." when the text is not a valid script; events is then empty
};

// The key names scripts may use: "escape", "enter", "space", "backspace" (engine::Key in order).
[[nodiscard]] const std::vector<std::string>& ScriptKeyNames();

[[nodiscard]] ParsedScript ParseInputScript(std::string_view text);

// One event as a script line (no newline); parsing the line gives the event back.
[[nodiscard]] std::string FormatScriptEvent(const ScriptEvent& event);

// The opening comment a recorded script starts with.
[[nodiscard]] std::string ScriptHeader();

// Replays events in order: each call hands out those due at the clock (time <= clock, within the
// rounding of the written times) not yet handed out.
class ScriptCursor {
  public:
    explicit ScriptCursor(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    [[nodiscard]] std::vector<ScriptEvent> TakeDue(double clock);
    [[nodiscard]] bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace engine
