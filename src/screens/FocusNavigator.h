// The keyboard focus on menus and pop-ups: Tab, Shift+Tab and the arrows move a ring over the buttons of
// the topmost open screen, and Enter or Space presses the button under it exactly as a tap does.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace blockhat {

class CanvasGame;

// Every screen (CanvasGame) carries one, added when the screen wakes, so a new screen needs no code of
// its own. Only the navigator of the active screen (ActiveScreen) reads keys; the others keep the button
// they had focused, so the focus comes back to it when the screens above close.
//
// Nothing is focused until one of these keys is used: the first press shows the ring on the screen's
// first button in reading order (or on the one it had before) and does nothing else; a touch hides it
// again. While the ring is shown, a newly opened screen shows it on its own first button at once. The
// game screen hands the keys to play, and the ring is forgotten there, so a pop-up over a game always
// starts without one. Escape is the back key's (BackKey.h), never the navigator's.
class FocusNavigator : public engine::Clonable<FocusNavigator> {
  public:
    // Whether the focus ring takes Tab, Shift+Tab, the arrows, Enter and Space in this frame: a screen
    // with buttons is open above the game screen (or there is no game screen), or the ring has already
    // acted on a key this frame (so a press that closes the last pop-up over a game is not also played).
    // Play reads those keys only while this answers false. A pure query of the open screens.
    [[nodiscard]] static bool OwnsKeys();
    // The screen whose buttons the keys move over: the topmost open screen, not on its way out, that has
    // a button the focus can land on or takes every touch meant for the screens below (a pop-up whose
    // buttons have not appeared yet: the keys then move nothing); nullptr when that is the game screen
    // itself, or there is none.
    [[nodiscard]] static CanvasGame* ActiveScreen();
    // Whether the ring is on show (a key was used since the last touch).
    [[nodiscard]] static bool RingShown();
    // Forgets the ring and the frame latch (tests start from a clean state).
    static void ResetShared();

    // A button the focus can land on (active, enabled, interactable, not greyed out, its picture visible,
    // its centre in the view once its panel has slid in), with the world rectangle of its picture (what
    // the order goes by) and that of the picture with the badges on it (what the ring goes around, so it
    // never cuts through a badge).
    struct Focusable {
        engine::ui::Button* button;
        engine::Rect rect;
        engine::Rect outline;
    };
    // The buttons of `screen` the focus can land on, in hierarchy order (buttons of another screen built
    // inside it are that screen's).
    [[nodiscard]] static std::vector<Focusable> FocusableButtons(const CanvasGame& screen);

    // The button this screen's focus is on (kept while other screens are above); nullptr when none.
    [[nodiscard]] engine::ui::Button* focused() const { return focused_.get(); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    [[nodiscard]] CanvasGame* Screen() const;
    // Acts on this frame's keys; answers whether one of them was used.
    bool HandleKeys(CanvasGame& screen);
    // Puts the ring around the focused button, or hides it when this screen does not show one.
    void PlaceRing(CanvasGame* screen);

    engine::Ref<engine::ui::Button> focused_;
    std::int64_t wokeFrame_ = -1;
};

// Presses a button as a tap does: the click sound and haptic tap of a finger going down on it, then its
// click (the button's listeners, so its action and its press event).
void PressLikeATap(engine::ui::Button& button);

}  // namespace blockhat
