// SDL events into engine input: coordinates on high-DPI windows, made-up mouse events, keys, gamepads,
// pause/resume.
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "engine/sdl/SdlGamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A window of 540 x 960 points drawn at twice the pixels.
const SurfaceSize kHighDpi{540, 960, 1080, 1920};

// SDL_Event is a union, so the fields have to be written through the member that belongs to the
// type. Motion has no single button, and the last argument is ignored for it. `which` names the
// mouse; SDL_TOUCH_MOUSEID there marks an event SDL made up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = button;
    }
    return e;
}

// SDL reports all window changes under one event type, with the kind in a field of its own.
SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A repeat other than 0 marks a key-down sent because the key is being held. The scancode is left
// at zero, so the translator has to go by the key code.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlEventTranslator, MousePointsBecomeScreenPixelsFromTheBottomLeft) {
    SdlEventTranslator translator;
    const auto down = translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), kHighDpi);
    ASSERT_EQ(down.input.size(), 1u);
    EXPECT_EQ(down.input[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(down.input[0].source, PointerSource::Mouse);
    // Points double to pixels and y is turned over: x is 10 * 2 = 20 and y is 1920 - 20 * 2 =
    // 1880.
    EXPECT_EQ(down.input[0].position, Vec2(20.0f, 1880.0f));
    const auto move = translator.Translate(Mouse(SDL_MOUSEMOTION, 540, 960), kHighDpi);
    ASSERT_EQ(move.input.size(), 1u);
    // The window's bottom right corner: x is the full 1080 pixels and y is 0, as heights count
    // from the bottom.
    EXPECT_EQ(move.input[0].position, Vec2(1080.0f, 0.0f));
    const auto up = translator.Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 0), kHighDpi);
    EXPECT_EQ(up.input.at(0).kind, InputEvent::Kind::PointerUp);
}

TEST(SdlEventTranslator, OnlyTheLeftButtonTouchesAndMadeUpMouseEventsAreIgnored) {
    SdlEventTranslator translator;
    EXPECT_TRUE(
        translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), kHighDpi).input.empty());
    // The touch behind such an event arrives as a finger event as well, so passing both on would
    // make two presses of one tap.
    EXPECT_TRUE(
        translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), kHighDpi).input.empty());
    EXPECT_TRUE(
        translator.Translate(Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID), kHighDpi).input.empty());
}

TEST(SdlEventTranslator, FingersAreTouchesInWindowShares) {
    SdlEventTranslator translator;
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    // SDL gives fingers as shares of the window from its top left corner: 0.25 * 1080 = 270
    // across, and 0.75 * 1920 = 1440 down, which is 1920 - 1440 = 480 from the bottom.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    const auto out = translator.Translate(e, kHighDpi);
    ASSERT_EQ(out.input.size(), 1u);
    EXPECT_EQ(out.input[0].source, PointerSource::Finger);
    EXPECT_EQ(out.input[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(out.input[0].position, Vec2(270.0f, 480.0f));
    // The same event is used again, so the finger id matches the one that went down; a lift with
    // another id would be ignored.
    e.type = SDL_FINGERUP;
    EXPECT_EQ(translator.Translate(e, kHighDpi).input.at(0).kind, InputEvent::Kind::PointerUp);
}

TEST(SdlEventTranslator, OnlyTheFirstFingerDownIsFollowedUntilItLifts) {
    SdlEventTranslator translator;
    // All calls go through the one translator, which has to remember between them which finger it
    // follows.
    const auto finger = [&](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = 0.5f;
        return translator.Translate(e, kHighDpi).input;
    };
    ASSERT_EQ(finger(SDL_FINGERDOWN, 7, 0.25f).size(), 1u);
    // A second finger goes down, moves and lifts while the first is held: nothing of it reaches the game.
    EXPECT_TRUE(finger(SDL_FINGERDOWN, 8, 0.75f).empty());
    EXPECT_TRUE(finger(SDL_FINGERMOTION, 8, 0.8f).empty());
    // This lift must not end the hold of finger 7, whose next move still has to come through.
    EXPECT_TRUE(finger(SDL_FINGERUP, 8, 0.8f).empty());
    const auto moved = finger(SDL_FINGERMOTION, 7, 0.5f);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(moved[0].position.x, 540.0f);
    ASSERT_EQ(finger(SDL_FINGERUP, 7, 0.5f).size(), 1u);
    // Once the first has lifted, the next finger down is the touch.
    const auto next = finger(SDL_FINGERDOWN, 8, 0.75f);
    // Finger 8 was ignored before, but that was for coming second. Its id is not barred, and it is
    // followed from here on.
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].kind, InputEvent::Kind::PointerDown);
}

TEST(SdlEventTranslator, EscapeAndTheBackKeyAreTheBackKeyAndRepeatsAreIgnored) {
    SdlEventTranslator translator;
    // The second key goes down with no key-up in between and still counts. A key-down is dropped
    // for its repeat mark, then, and not because the same key is thought to be held.
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        const auto down = translator.Translate(KeyEvent(SDL_KEYDOWN, key), kHighDpi);
        ASSERT_EQ(down.input.size(), 1u);
        EXPECT_EQ(down.input[0].kind, InputEvent::Kind::KeyDown);
        EXPECT_EQ(down.input[0].key, Key::Escape);
    }
    EXPECT_TRUE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1), kHighDpi).input.empty());
    EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYUP, SDLK_RETURN), kHighDpi).input.at(0).key, Key::Enter);
    // A key without a meaning in the game gives no event at all, rather than an event with some
    // empty key.
    EXPECT_TRUE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_q), kHighDpi).input.empty());
}

TEST(SdlEventTranslator, PlayKeysAndShiftTabAreTranslated) {
    struct Case {
        SDL_Keycode code;
        Uint16 modifiers;
        Key key;
    };
    // Shift matters for Tab, which becomes a key of its own with it. Caps lock must not matter,
    // hence H with KMOD_CAPS, and a digit from the number pad equals the one in the top row.
    const Case cases[] = {
        {SDLK_TAB, KMOD_NONE, Key::Tab},   {SDLK_TAB, KMOD_LSHIFT, Key::BackTab},
        {SDLK_LEFT, KMOD_NONE, Key::Left}, {SDLK_RIGHT, KMOD_NONE, Key::Right},
        {SDLK_UP, KMOD_NONE, Key::Up},     {SDLK_DOWN, KMOD_NONE, Key::Down},
        {SDLK_1, KMOD_NONE, Key::Digit1},  {SDLK_KP_2, KMOD_NONE, Key::Digit2},
        {SDLK_3, KMOD_NONE, Key::Digit3},  {SDLK_r, KMOD_NONE, Key::R},
        {SDLK_h, KMOD_CAPS, Key::H},
    };
    SdlEventTranslator translator;
    for (const Case& c : cases) {
        const auto out = translator.Translate(KeyEvent(SDL_KEYDOWN, c.code, 0, c.modifiers), kHighDpi);
        ASSERT_EQ(out.input.size(), 1u) << c.code;
        EXPECT_EQ(out.input[0].key, c.key) << c.code;
    }
}

// The event's type and cbutton.type are the same storage in the union. The pad number 3 belongs to
// no opened device: the translator looks at the button and does not need to know the pad.
SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.type = type;
    e.cbutton.which = 3;
    e.cbutton.button = button;
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST(SdlEventTranslator, GamepadButtonsArriveAsTheSameKeys) {
    struct Case {
        Uint8 button;
        Key key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_A, Key::Enter},
        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::BackTab},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Tab},
        {SDL_CONTROLLER_BUTTON_X, Key::R},
        {SDL_CONTROLLER_BUTTON_Y, Key::H},
    };
    SdlEventTranslator translator;
    for (const Case& c : cases) {
        const auto down = translator.Translate(PadButton(SDL_CONTROLLERBUTTONDOWN, c.button), kHighDpi);
        ASSERT_EQ(down.input.size(), 1u) << int(c.button);
        EXPECT_EQ(down.input[0].kind, InputEvent::Kind::KeyDown) << int(c.button);
        EXPECT_EQ(down.input[0].key, c.key) << int(c.button);
        // The release has to carry the same key as the press, or whoever tracks held keys would
        // never see it let go.
        const auto up = translator.Translate(PadButton(SDL_CONTROLLERBUTTONUP, c.button), kHighDpi);
        ASSERT_EQ(up.input.size(), 1u) << int(c.button);
        EXPECT_EQ(up.input[0].kind, InputEvent::Kind::KeyUp) << int(c.button);
        EXPECT_EQ(up.input[0].key, c.key) << int(c.button);
    }
    // Buttons without a meaning in the game send nothing.
    for (const Uint8 button : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_GUIDE,
                               SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_BACK}) {
        // The pad's own BACK button is among these; going back is on B, which arrives as Escape.
        EXPECT_TRUE(translator.Translate(PadButton(SDL_CONTROLLERBUTTONDOWN, button), kHighDpi).input.empty())
            << int(button);
    }
}

TEST(SdlGamepads, OnlyDeviceEventsAreTakenAndAnUnknownDeviceIsNoFault) {
    SdlGamepads pads;
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 42;  // never opened
    // True means that the event was one for the pads, not that something was done. Here no pad is
    // closed, and below none is opened, yet both are taken.
    EXPECT_TRUE(pads.Handle(removed));
    EXPECT_EQ(pads.count(), 0u);
    // A device that cannot be opened (no such index) is logged and skipped.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // SDL gives this field two meanings: the device index when a pad is added, the instance id
    // when one is removed.
    added.cdevice.which = 99;
    EXPECT_TRUE(pads.Handle(added));
    EXPECT_EQ(pads.count(), 0u);
    // False leaves the event to the caller, which hands it to the translator. A button press is
    // therefore not the pads' business even though it comes from a pad.
    EXPECT_FALSE(pads.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)));
    EXPECT_FALSE(pads.Handle(KeyEvent(SDL_KEYDOWN, SDLK_TAB)));
}

// The events SDL has queued now, after pumping the devices.
std::vector<SDL_Event> PendingEvents() {
    // Polling removes what it returns, so each call gives just the events that came since the one
    // before.
    SDL_PumpEvents();
    std::vector<SDL_Event> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) events.push_back(e);
    return events;
}

TEST(SdlGamepads, AVirtualControllerIsOpenedItsButtonArrivesAsAKeyAndUnpluggingClosesIt) {
    std::string error;
    auto context = SdlContext::Start(SdlContextOptions{true, false}, error);
    ASSERT_TRUE(context) << error;
    // SDL must accept this device as a game controller, since a plain joystick sends no controller
    // events. With the full number of buttons, SDL_CONTROLLER_BUTTON_A is also a valid button
    // number on the raw device.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));

    SdlGamepads pads;
    SdlEventTranslator translator;
    // What the front end does with each event: the pads take the device ones, the rest is translated.
    const auto keysOf = [&](const std::vector<SDL_Event>& events) {
        std::vector<InputEvent> keys;
        for (const SDL_Event& e : events) {
            // The pads come first: an added event opens the controller, and until it is open SDL
            // reports no controller buttons for it.
            if (pads.Handle(e)) continue;
            for (const InputEvent& input : translator.Translate(e, kHighDpi).input) keys.push_back(input);
        }
        return keys;
    };
    // This round is needed before any press, as it handles the event that opens the pad. Attaching
    // alone must give no key.
    EXPECT_TRUE(keysOf(PendingEvents()).empty());
    ASSERT_EQ(pads.count(), 1u);

    // The pad's own handle, to press its buttons (the pads keep theirs open).
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0);
    // Setting the virtual button just stores its state; SDL turns it into events when the
    // joysticks are updated.
    SDL_JoystickUpdate();
    const std::vector<InputEvent> down = keysOf(PendingEvents());
    // SDL also queues a raw joystick event for the same press, and that one must not become a
    // second key.
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(down[0].key, Key::Enter);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED), 0);
    SDL_JoystickUpdate();
    const std::vector<InputEvent> up = keysOf(PendingEvents());
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, InputEvent::Kind::KeyUp);
    // This gives back the test's own handle. The pads still hold theirs, and it is their closing
    // of it that the last check is about.
    SDL_JoystickClose(stick);

    // Detaching queues the removal, but the pads learn of it in the round of events that follows,
    // so the count is read after that.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    (void)keysOf(PendingEvents());
    EXPECT_EQ(pads.count(), 0u);
}

TEST(SdlEventTranslator, MinimiseAndFocusLossPauseOnceAndRestoreResumesOnce) {
    SdlEventTranslator translator;
    // The translator keeps two things apart, being minimised and having lost the focus, and
    // signals when the window as a whole goes from running to paused or back.
    const auto minimised = translator.Translate(Window(SDL_WINDOWEVENT_MINIMIZED), kHighDpi);
    EXPECT_EQ(minimised.signal, AppSignal::Pause);
    // A held touch is cancelled, whichever device held it.
    ASSERT_EQ(minimised.input.size(), 2u);
    EXPECT_EQ(minimised.input[0].kind, InputEvent::Kind::PointerCancel);
    // Already paused by the minimise, so the focus loss that follows it gives no second signal.
    EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), kHighDpi).signal.has_value());
    // Focus coming back to a minimised window does not resume it; the restore does.
    EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), kHighDpi).signal.has_value());
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_RESTORED), kHighDpi).signal, AppSignal::Resume);
    // The restore has already resumed the game, so the focus arriving afterwards changes nothing.
    EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), kHighDpi).signal.has_value());
    // Now the focus alone pauses, and with the window not minimised, getting the focus back is
    // enough to resume.
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), kHighDpi).signal, AppSignal::Pause);
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), kHighDpi).signal, AppSignal::Resume);
    EXPECT_FALSE(translator.paused());
}

TEST(SdlEventTranslator, TheWindowBeingSetUpIsNoPause) {
    SdlEventTranslator translator;
    // SDL hides and shows a new window while it makes the renderer.
    for (const Uint8 e : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN,
                          SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        // One translator sees the whole sequence, so a pause wrongly taken from HIDDEN would show
        // here, or as a resume at the next SHOWN.
        EXPECT_FALSE(translator.Translate(Window(e), kHighDpi).signal.has_value()) << int(e);
    }
    EXPECT_FALSE(translator.paused());
}

TEST(SdlEventTranslator, TheWindowCloseAndTheOsAskToQuit) {
    SdlEventTranslator translator;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL can send both a close event for the window and SDL_QUIT when the last window closes, so
    // the two have to mean the same.
    EXPECT_EQ(translator.Translate(quit, kHighDpi).signal, AppSignal::Quit);
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_CLOSE), kHighDpi).signal, AppSignal::Quit);
}

}  // namespace
}  // namespace engine
