// A pressable UI element: reacts to the touch, shows its state by tint or sprite, and calls onClick.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;

// A button needs a Graphic on its own object (or one of its children) to be hit: a press counts when
// the touch begins on the button's subtree (the topmost UI element under it belongs to the button),
// and a click when it ends there too. Moving off while pressed shows the normal look; moving back
// shows pressed again. A cancelled touch never clicks.
class Button : public Clonable<Button> {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Pressed, Disabled };

    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };
    // Resource paths shown by the sprite-swap transition; empty keeps the normal sprite.
    struct SpriteState {
        std::string pressedSprite;
        std::string disabledSprite;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    UiEvent<> onClick;

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    [[nodiscard]] State state() const;

    // The grey look of a disabled button: not interactable, no press transition, the button's
    // graphics drawn desaturated. SetNormalLook undoes it with the given transition.
    void SetGreyLook();
    void SetNormalLook(Transition restoredTransition);
    [[nodiscard]] bool greyLook() const { return greyLook_; }

    // The graphic the transitions act on: the first Graphic on this object, else in its children.
    [[nodiscard]] Graphic* targetGraphic() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Presses and releases the button as a touch would (tests and keyboard shortcuts use this).
    void SimulateClick();

  protected:
    virtual void OnClicked() { onClick.Invoke(); }

  private:
    void ApplyLook();
    [[nodiscard]] bool IsUnderPointer(Vec2 screenPoint) const;

    bool interactable_ = true;
    bool greyLook_ = false;
    bool pressed_ = false;      // a touch began on it and has not ended
    bool pointerOver_ = false;  // that touch is over it now
    Vec2 pressWorld_;           // where it began, to tell a tap from a scroll
};

}  // namespace engine::ui
