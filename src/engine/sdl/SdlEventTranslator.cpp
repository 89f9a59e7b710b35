// Turns SDL events into the engine's input events and the app's pause, resume and quit signals.
#include "engine/sdl/SdlEventTranslator.h"

#include <SDL.h>

namespace engine {
namespace {

// Sorts an SDL event by type into pointer, key or app-state handling and collects what it means in
// one TranslatedEvent. Pointer positions become pixels counted from the bottom-left corner, while
// keys and controller buttons pass through two lookups that answer nothing for a code the game has
// no use for. The pause state, the minimised flag and the followed finger last from one call to
// the next. Events must therefore reach the same object in the order SDL sent them.
std::optional<Key> KeyOf(SDL_Keycode code, Uint16 modifiers) {
    switch (code) {
        case SDLK_TAB:
            // SDL reports Shift+Tab as plain Tab with a modifier bit, so the direction has to be
            // read from the modifiers.
            return (modifiers & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Digit3;
        case SDLK_r:
            return Key::R;
        case SDLK_h:
            return Key::H;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

// A gamepad plays with the same keys: d-pad = arrows, A = Enter, B = Escape (the back key), left and
// right shoulder = Shift+Tab and Tab, X = R (turn), Y = H (the magic hat).
std::optional<Key> KeyOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::BackTab;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Tab;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::R;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::H;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Multiplies by the pixels per point of each axis, then measures y from the bottom. With a window
// of 540x960 points and 1080x1920 pixels, the point (100, 200) becomes (200, 1920 - 400) = (200,
// 1520). A window reported with no width or height is divided by 1 instead of 0.
Vec2 SdlEventTranslator::PointsToScreen(float x, float y, const SurfaceSize& size) {
    const float sx = static_cast<float>(size.pixelWidth) / static_cast<float>(std::max(1, size.pointWidth));
    const float sy = static_cast<float>(size.pixelHeight) / static_cast<float>(std::max(1, size.pointHeight));
    return {x * sx, static_cast<float>(size.pixelHeight) - y * sy};
}

TranslatedEvent SdlEventTranslator::Translate(const SDL_Event& event, const SurfaceSize& size) {
    TranslatedEvent out;
    // Only the change from running to paused reports anything, so a minimise that also costs the
    // focus gives one Pause. Both pointer sources are cancelled because this class does not track
    // which of them is held down.
    const auto pause = [&] {
        if (paused_) return;
        paused_ = true;
        out.input.push_back(InputEvent::Cancel(PointerSource::Mouse));
        out.input.push_back(InputEvent::Cancel(PointerSource::Finger));
        out.signal = AppSignal::Pause;
    };
    // The counterpart of pause: without an earlier Pause it reports nothing, so the two signals
    // alternate.
    const auto resume = [&] {
        if (!paused_) return;
        paused_ = false;
        out.signal = AppSignal::Resume;
    };
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.signal = AppSignal::Quit;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            resume();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // Shown and hidden are not used: SDL hides and shows the window by itself while it sets up
                // the renderer; a player hiding the window minimises it.
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Set before pause() and whatever that does: when the focus was lost first,
                    // the app is already paused, but the flag must still be remembered. Focus
                    // lost, minimised, focus gained, restored then gives Pause, nothing, nothing,
                    // Resume.
                    minimised_ = 1;
                    pause();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pause();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Cleared here and nowhere else, so after a minimise it takes a restore before
                    // gained focus can resume again.
                    minimised_ = 0;
                    resume();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // A minimised window that gets focus back is still not visible; wait for the restore.
                    if (!minimised_) resume();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    out.signal = AppSignal::Quit;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL_TOUCH_MOUSEID marks mouse events made up from a finger; letting them through
            // would report the same touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            {
                const Vec2 p = PointsToScreen(static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y), size);
                out.input.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Down(p)
                                                                      : InputEvent::Up(p));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Sent whether or not the button is down, so the receiver has to tell a drag from a
            // hover.
            out.input.push_back(InputEvent::Move(PointsToScreen(static_cast<float>(event.motion.x),
                                                                static_cast<float>(event.motion.y), size)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger down is the touch; others are ignored until it lifts.
            const std::int64_t finger = event.tfinger.fingerId;
            // An empty finger_ equals no id, so a motion or lift without a followed press is
            // dropped. If finger 7 goes down and then finger 9, finger 9 is ignored; once 7 lifts,
            // 9 stays ignored until it is pressed anew.
            if (event.type == SDL_FINGERDOWN) {
                if (finger_) break;
                finger_ = finger;
            } else if (finger_ != finger) {
                break;
            }
            // Released before the event is built, yet the Up below is still sent, because the
            // checks above have already accepted this finger.
            if (event.type == SDL_FINGERUP) finger_.reset();
            // Finger coordinates are 0..1 of the window, y from the top.
            const Vec2 p{event.tfinger.x * static_cast<float>(size.pixelWidth),
                         (1.0f - event.tfinger.y) * static_cast<float>(size.pixelHeight)};
            if (event.type == SDL_FINGERDOWN) out.input.push_back(InputEvent::Down(p, PointerSource::Finger));
            if (event.type == SDL_FINGERMOTION)
                out.input.push_back(InputEvent::Move(p, PointerSource::Finger));
            if (event.type == SDL_FINGERUP) out.input.push_back(InputEvent::Up(p, PointerSource::Finger));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) break;
            // An unmapped key adds no event, neither for its press nor for its release.
            if (const auto key = KeyOf(event.key.keysym.sym, event.key.keysym.mod)) {
                out.input.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key)
                                                              : InputEvent::KeyUp(*key));
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The controller's id is not looked at, so all open controllers act as one set of
            // keys.
            if (const auto key = KeyOfButton(event.cbutton.button)) {
                out.input.push_back(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::KeyDown(*key)
                                                                           : InputEvent::KeyUp(*key));
            }
            break;
        default:
            break;
    }
    // An event with no meaning here comes back with an empty input list and no signal.
    return out;
}

}  // namespace engine
