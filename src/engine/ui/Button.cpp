// A pressable UI element: reacts to the touch, shows its state by tint or sprite, and calls onClick.
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiPicking.h"

namespace engine::ui {

// Turns the first touch into a pressed look and at most one click. Update carries pressed_ and
// pointerOver_ through the phases of the touch, state() folds them and interactable_ into one
// value, and ApplyLook writes that value onto the target graphic. The look is not repainted every
// frame, so a direct change to transition or colors shows only at the next ApplyLook.
void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) {
        pressed_ = false;
        pointerOver_ = false;
    }
    ApplyLook();
}

Button::State Button::state() const {
    if (!interactable_) return State::Disabled;
    // A held touch that slid off keeps pressed_ but reads as Normal, which lets the pressed look
    // return when it slides back.
    return pressed_ && pointerOver_ ? State::Pressed : State::Normal;
}

void Button::SetGreyLook() {
    greyLook_ = true;
    // Must come before SetInteractable, whose ApplyLook then resets the tint to white instead of
    // adding disabledColor to the grey. The old transition is not kept; the caller hands it to
    // SetNormalLook.
    transition = Transition::None;
    for (Graphic* graphic : gameObject().GetComponentsInChildren<Graphic>(true)) graphic->grey = true;
    SetInteractable(false);
}

void Button::SetNormalLook(Transition restoredTransition) {
    greyLook_ = false;
    for (Graphic* graphic : gameObject().GetComponentsInChildren<Graphic>(true)) graphic->grey = false;
    transition = restoredTransition;
    SetInteractable(true);
}

Graphic* Button::targetGraphic() const {
    if (auto* own = gameObject().GetComponent<Graphic>()) return own;
    return gameObject().GetComponentInChildren<Graphic>(true);
}

void Button::Start() {
    ApplyLook();
}

// Forgets the press, so a touch that ends after the button is enabled again cannot click: only
// Began sets pressed_.
void Button::OnDisable() {
    pressed_ = false;
    pointerOver_ = false;
}

bool Button::IsUnderPointer(Vec2 screenPoint) const {
    const Graphic* hit = UiPicking::TopmostAtScreen(screenPoint);
    // The hit must belong to this button, not to a button nested inside it.
    return hit && hit->gameObject().GetComponentInParent<Button>() == this;
}

void Button::Update() {
    if (!interactable_) return;
    const bool wasLook = pressed_ && pointerOver_;
    if (Input::touchCount() == 0) {
        pressed_ = false;
        pointerOver_ = false;
    } else {
        const Touch touch = Input::GetTouch(0);
        switch (touch.phase) {
            case TouchPhase::Began:
                // Assigned on every new touch, so one that starts elsewhere and slides onto the
                // button never presses it.
                pressed_ = IsUnderPointer(touch.position);
                pointerOver_ = pressed_;
                if (const Camera* camera = Camera::main())
                    pressWorld_ = camera->ScreenToWorldPoint(touch.position);
                break;
            case TouchPhase::Moved:
                if (pressed_) pointerOver_ = IsUnderPointer(touch.position);
                // Inside a scroll list a touch that travels is a scroll, not a tap.
                if (pressed_ && gameObject().GetComponentInParent<ScrollList>()) {
                    if (const Camera* camera = Camera::main()) {
                        const Vec2 now = camera->ScreenToWorldPoint(touch.position);
                        // Final for this touch: moving back within the threshold does not restore
                        // the press.
                        if (Vec2::Distance(now, pressWorld_) > ScrollList::kDragThreshold) pressed_ = false;
                    }
                }
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended: {
                // Tests the final position afresh, since pointerOver_ dates from the last Began or
                // Moved.
                const bool click = pressed_ && IsUnderPointer(touch.position);
                pressed_ = false;
                pointerOver_ = false;
                // Painted before the handler runs, and the return skips the repaint below, so a
                // look set by the handler stays.
                ApplyLook();
                if (click) OnClicked();
                return;
            }
            case TouchPhase::Canceled:
                pressed_ = false;
                pointerOver_ = false;
                break;
        }
    }
    if (wasLook != (pressed_ && pointerOver_)) ApplyLook();
}

void Button::SimulateClick() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    OnClicked();
}

void Button::ApplyLook() {
    Graphic* target = targetGraphic();
    if (!target) return;
    auto* image = dynamic_cast<Image*>(target);
    const State now = state();
    // Clears what an earlier ColorTint left when the transition is now another one.
    target->tint = Color::White();
    if (transition == Transition::ColorTint) {
        const Color c = now == State::Pressed    ? colors.pressedColor
                        : now == State::Disabled ? colors.disabledColor
                                                 : colors.normalColor;
        // Alpha is scaled too: with a multiplier of 1.5, a disabled alpha of 0.5 becomes 0.75,
        // while a red of 0.78 reaches 1.17 and is clamped to 1.
        const float m = colors.colorMultiplier;
        target->tint = {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
    }
    if (image) {
        // Emptied first, so the Normal state falls back to the image's own sprite.
        image->overrideSprite.clear();
        if (transition == Transition::SpriteSwap) {
            if (now == State::Pressed) image->overrideSprite = spriteState.pressedSprite;
            if (now == State::Disabled) image->overrideSprite = spriteState.disabledSprite;
        }
    }
}

}  // namespace engine::ui
