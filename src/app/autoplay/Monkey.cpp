// --monkey.
#include "app/autoplay/Monkey.h"

#include <fmt/format.h>

#include "core/PlayView.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"

namespace blockhat::autoplay {

using engine::InputEvent;
using engine::Vec2;

// Pixels run from 0 to size - 1, so a width of 1080 gives 0 to 1079. The max keeps the range at 0
// to 0 when a side is 0.
engine::Vec2 Monkey::AnyPoint(const engine::FramePort& port) {
    // Screen pixels, origin at the bottom-left corner, as the input queue takes them.
    return Vec2{static_cast<float>(Between(0, std::max(0, port.pixelWidth() - 1))),
                static_cast<float>(Between(0, std::max(0, port.pixelHeight() - 1)))};
}

// A drag from a random point seldom hits a piece, so a roll of 1 to 40 aims at a tray slot.
// Without a play view or camera, or when the slot picked is empty, the start is any point.
engine::Vec2 Monkey::StartPoint(const engine::FramePort& port) {
    const PlayView* view = CurrentPlayView();
    const engine::Camera* camera = engine::Camera::main();
    if (view != nullptr && camera != nullptr && Between(1, 100) <= 40) {
        const std::vector<TraySlotView> slots = view->traySlots();
        const TraySlotView& slot =
            slots.at(static_cast<std::size_t>(Between(0, static_cast<int>(slots.size()) - 1)));
        if (slot.present) return camera->WorldToScreenPoint(slot.position.xy());
    }
    return AnyPoint(port);
}

engine::Key Monkey::AnyKey() {
    // The back key twice as often; the play keys let it play and mix keys with touches in a game.
    using engine::Key;
    static constexpr Key kKeys[] = {Key::Escape,    Key::Escape, Key::Enter,   Key::Space,
                                    Key::Backspace, Key::Tab,    Key::BackTab, Key::Left,
                                    Key::Right,     Key::Up,     Key::Down,    Key::Digit1,
                                    Key::Digit2,    Key::Digit3, Key::R,       Key::H};
    return kKeys[Between(0, static_cast<int>(std::size(kKeys)) - 1)];
}

// One roll picks the action through rising limits: 1-3 resize, 4-30 key, 31-200 tap, 201-320 drag,
// the rest a pause. Each branch returns, so the limits must stay in ascending order. BeforeTick
// finishes what is started here, using step_ and countdown_.
void Monkey::StartSomething(engine::FramePort& port) {
    const int roll = Between(1, 1000);
    if (roll <= 3) {
        // A new window size, now and then.
        const auto& size = kSizes[Between(0, static_cast<int>(std::size(kSizes)) - 1)];
        port.ResizeWindow(size[0], size[1]);
        ++resizes_;
        // step_ stays Idle, so this is just a pause before the next roll.
        countdown_ = Between(5, 30);
        return;
    }
    if (roll <= 30) {
        // Kept in key_ because the release, some frames later, must name the same key.
        key_ = AnyKey();
        port.Queue(InputEvent::KeyDown(key_));
        ++keys_;
        step_ = Step::KeyHeld;
        countdown_ = Between(1, 4);
        return;
    }
    if (roll <= 200) {
        from_ = AnyPoint(port);
        port.Queue(InputEvent::Down(from_));
        ++taps_;
        step_ = Step::Pressing;
        countdown_ = Between(1, 8);
        return;
    }
    if (roll <= 320) {
        from_ = StartPoint(port);
        to_ = AnyPoint(port);
        port.Queue(InputEvent::Down(from_));
        ++drags_;
        step_ = Step::Dragging;
        // moves_ keeps the total while movesLeft_ counts down. The total is at least 1, as
        // BeforeTick divides by it.
        moves_ = movesLeft_ = Between(1, 40);
        countdown_ = Between(0, 10);  // held still before the drag starts
        return;
    }
    countdown_ = Between(0, 20);  // a pause between gestures
}

// Runs one step per frame, and a new gesture starts only from Idle, so presses never overlap.
void Monkey::BeforeTick(engine::FramePort& port) {
    switch (step_) {
        case Step::Idle:
            if (--countdown_ <= 0) StartSomething(port);
            break;
        case Step::Pressing:
            if (--countdown_ > 0) break;
            port.Queue(InputEvent::Up(from_));
            step_ = Step::Idle;
            break;
        case Step::KeyHeld:
            if (--countdown_ > 0) break;
            port.Queue(InputEvent::KeyUp(key_));
            step_ = Step::Idle;
            break;
        case Step::Dragging: {
            // countdown_ is not reset once the hold ends. It goes on below zero, so from then on
            // every frame makes a move. A hold of 3 waits two frames and moves on the third.
            if (--countdown_ > 0) break;
            --movesLeft_;
            // The share of the way covered after this move: with 4 moves it is 0.25, 0.5, 0.75 and
            // 1, so the last one ends at to_.
            const float t = static_cast<float>(moves_ - movesLeft_) / static_cast<float>(moves_);
            const Vec2 at{from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t};
            port.Queue(InputEvent::Move(at));
            if (movesLeft_ > 0) break;
            // Released where the last move went, in the same frame now and then (as a quick flick does).
            if (Between(1, 100) <= 20) {
                port.Queue(InputEvent::Up(at));
            } else {
                // Pressing lifts the finger at from_, so the end of the drag is stored there. The
                // break below then skips the return to Idle.
                from_ = at;
                step_ = Step::Pressing;
                countdown_ = Between(1, 5);
                break;
            }
            step_ = Step::Idle;
            break;
        }
    }
}

std::string Monkey::AtExit(engine::FramePort& port) {
    // Gestures are counted when they start, so one still under way at exit is included.
    engine::Log::Info(fmt::format("monkey: {} taps, {} drags, {} key presses, {} window sizes in {} frames",
                                  taps_, drags_, keys_, resizes_, port.framesRun()));
    return {};
}

}  // namespace blockhat::autoplay
