// Turns the queue of pointer and key events into this frame's single touch and key state.
#include "engine/Input.h"

#include <array>
#include <cassert>
#include <deque>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(kKeyCount);
static_assert(static_cast<std::size_t>(Key::H) + 1 == kKeys);

struct InputState {
    std::mutex queueMutex;
    std::deque<InputEvent> queue;

    // The touch of the current frame.
    bool touchActive = false;  // a touch exists this frame (any phase)
    PointerSource owner = PointerSource::Mouse;
    Touch touch;
    int nextFingerId = 0;
    Vec2 mouse;

    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
};

InputState& State() {
    static InputState state;
    return state;
}

std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}

bool IsPointer(const InputEvent& e) {
    return e.kind != InputEvent::Kind::KeyDown && e.kind != InputEvent::Kind::KeyUp;
}

}  // namespace

void Input::Queue(InputEvent event) {
    InputState& s = State();
    std::lock_guard lock(s.queueMutex);
    s.queue.push_back(event);
}

void Input::BeginFrame() {
    InputState& s = State();
    std::deque<InputEvent> events;
    {
        std::lock_guard lock(s.queueMutex);
        events.swap(s.queue);
    }
    s.down.fill(false);
    s.up.fill(false);

    // A touch that ended or was cancelled last frame is gone now.
    if (s.touchActive && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled)) {
        s.touchActive = false;
    }
    if (s.touchActive) {
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {};
    }
    bool phaseSettled = false;  // Began, Ended or Canceled decided: later pointer events wait a frame
    std::deque<InputEvent> later;

    for (const InputEvent& e : events) {
        if (!IsPointer(e)) {
            const std::size_t k = KeyIndex(e.key);
            if (e.kind == InputEvent::Kind::KeyDown) {
                if (!s.held[k]) s.down[k] = true;
                s.held[k] = true;
            } else {
                if (s.held[k]) s.up[k] = true;
                s.held[k] = false;
            }
            continue;
        }
        if (e.source == PointerSource::Mouse && e.kind != InputEvent::Kind::PointerCancel)
            s.mouse = e.position;
        if (phaseSettled) {
            later.push_back(e);
            continue;
        }
        if (!s.touchActive) {
            if (e.kind == InputEvent::Kind::PointerDown) {
                s.touchActive = true;
                s.owner = e.source;
                s.touch = Touch{s.nextFingerId++, e.position, {}, TouchPhase::Began};
                phaseSettled = true;
            }
            continue;  // moves and releases without a touch mean nothing
        }
        if (e.source != s.owner) continue;  // the other device while one holds the touch
        switch (e.kind) {
            case InputEvent::Kind::PointerMove:
                if (e.position == s.touch.position) break;
                s.touch.deltaPosition += e.position - s.touch.position;
                s.touch.position = e.position;
                s.touch.phase = TouchPhase::Moved;
                break;
            case InputEvent::Kind::PointerUp:
            case InputEvent::Kind::PointerCancel:
                if (s.touch.phase == TouchPhase::Moved) {
                    // Let the game see the move first; the end comes next frame.
                    later.push_back(e);
                    phaseSettled = true;
                    break;
                }
                if (e.kind == InputEvent::Kind::PointerUp) {
                    s.touch.deltaPosition += e.position - s.touch.position;
                    s.touch.position = e.position;
                    s.touch.phase = TouchPhase::Ended;
                } else {
                    s.touch.phase = TouchPhase::Canceled;
                }
                phaseSettled = true;
                break;
            case InputEvent::Kind::PointerDown:
                break;  // already pressed
            default:
                break;
        }
    }

    if (!later.empty()) {
        std::lock_guard lock(s.queueMutex);
        // Keep arrival order: the held-back events go before anything queued meanwhile.
        for (auto it = later.rbegin(); it != later.rend(); ++it) s.queue.push_front(*it);
    }
}

int Input::touchCount() {
    return State().touchActive ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    assert(index == 0 && State().touchActive && "GetTouch: no such touch this frame");
    (void)index;
    return State().touch;
}

bool Input::GetKeyDown(Key key) {
    return State().down[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
    return State().up[KeyIndex(key)];
}
bool Input::GetKey(Key key) {
    return State().held[KeyIndex(key)];
}
Vec2 Input::mousePosition() {
    return State().mouse;
}

void Input::Reset() {
    InputState& s = State();
    std::lock_guard lock(s.queueMutex);
    s.queue.clear();
    s.touchActive = false;
    s.touch = Touch{};
    s.owner = PointerSource::Mouse;
    s.mouse = {};
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
}

}  // namespace engine
