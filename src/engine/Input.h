// The single touch and the keys the game reads, built once per frame from a queue of pointer and key events.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin at the bottom-left corner
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game reads. A gamepad's buttons arrive as these same keys (d-pad = arrows, A = Enter, B =
// Escape, shoulders = BackTab/Tab, X = R, Y = H), so every screen handles one set.
enum class Key {
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    BackTab,
    Left,
    Right,
    Up,
    Down,
    Digit1,
    Digit2,
    Digit3,
    R,
    H
};
inline constexpr int kKeyCount = 15;

// Which device a pointer event comes from; while one device holds the touch the other is ignored.
enum class PointerSource { Mouse, Finger };

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };
    Kind kind = Kind::PointerMove;
    PointerSource source = PointerSource::Mouse;
    Vec2 position;          // screen pixels, origin bottom-left (pointer events)
    Key key = Key::Escape;  // key events

    static InputEvent Down(Vec2 p, PointerSource s = PointerSource::Mouse) {
        return {Kind::PointerDown, s, p, {}};
    }
    static InputEvent Move(Vec2 p, PointerSource s = PointerSource::Mouse) {
        return {Kind::PointerMove, s, p, {}};
    }
    static InputEvent Up(Vec2 p, PointerSource s = PointerSource::Mouse) {
        return {Kind::PointerUp, s, p, {}};
    }
    static InputEvent Cancel(PointerSource s = PointerSource::Mouse) {
        return {Kind::PointerCancel, s, {}, {}};
    }
    static InputEvent KeyDown(Key k) { return {Kind::KeyDown, PointerSource::Mouse, {}, k}; }
    static InputEvent KeyUp(Key k) { return {Kind::KeyUp, PointerSource::Mouse, {}, k}; }
};

// Each frame the queued events become at most one touch:
// - a press starts a touch (Began); releases and moves without a touch are ignored;
// - moves in one frame merge into one Moved with their summed delta; a frame without events is Stationary;
// - release gives Ended and cancel gives Canceled, each reported for one frame, after which the count is 0;
// - a phase change waits for the next frame when this frame already has Began or Moved, so every press,
//   move and release is seen by the game even if they arrive together;
// - while the mouse holds the touch, finger events are ignored, and the other way round.
class Input {
  public:
    // Any thread may queue; the frame loop consumes the queue at the start of each frame.
    static void Queue(InputEvent event);

    [[nodiscard]] static int touchCount();
    // Index 0 is the only touch; asking for a touch that does not exist is a programming error.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static bool GetKeyDown(Key key);
    [[nodiscard]] static bool GetKeyUp(Key key);
    [[nodiscard]] static bool GetKey(Key key);
    // The last pointer position seen from the mouse (screen pixels, bottom-left origin).
    [[nodiscard]] static Vec2 mousePosition();

    // Called by the frame loop: builds this frame's state from the queue.
    static void BeginFrame();
    // Drops queued events and all state.
    static void Reset();
};

}  // namespace engine
