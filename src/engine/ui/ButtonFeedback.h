// What every button does the moment a finger goes down on it: a click sound with a light haptic tap
// (ButtonClickSound), and a pressed look that shrinks it a little until the finger lifts
// (ButtonPressedEffect). SoundButton equips every button below a canvas with both.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine::ui {

class Button;

// The switches and the clip the click feedback obeys; the game sets them from the player's settings.
struct ClickFeedbackPolicy {
    std::function<bool()> soundOn = [] { return true; };
    std::function<bool()> hapticsOn = [] { return true; };
    std::string clip = "Sounds/buttonClicked";
    float volume = 1.0f;
};

// On a touch going down on its object: a light haptic tap (when haptics are on), then the click clip
// once, when sound is on and the object's button (a toggle is one) is interactive. A disabled button's
// tap taps but does not click.
class ButtonClickSound : public Clonable<ButtonClickSound> {
  public:
    static void SetPolicy(ClickFeedbackPolicy policy);
    [[nodiscard]] static const ClickFeedbackPolicy& Policy();

    void Update() override;
    // What a touch going down on the object does (also used by tests and keyboard shortcuts).
    void OnPointerDown();
};

// On a touch going down on its object, when it has no button or the button is interactive, scales
// `content` (the object itself when none is set) to kPressedScale of its size; back when the touch ends.
class ButtonPressedEffect : public Clonable<ButtonPressedEffect> {
  public:
    static constexpr float kPressedScale = 0.95f;
    Ref<GameObject> content;

    void Update() override;
    void OnDisable() override;
    [[nodiscard]] bool pressed() const { return pressed_; }

  private:
    [[nodiscard]] GameObject& Content() const;
    void Release();
    bool pressed_ = false;
    Vec3 restScale_;
};

// At start, gives every button and toggle below its object (inactive ones included) a ButtonClickSound
// and a ButtonPressedEffect when it has none.
class SoundButton : public Clonable<SoundButton> {
  public:
    void Start() override;
    // The same for any object tree; answers how many buttons it equipped.
    static int Equip(GameObject& root);
};

// Whether a touch that goes down at this screen point lands on `object` itself: the topmost UI element
// under it sits in object's subtree and no other button lies between them.
[[nodiscard]] bool TouchLandsOn(const GameObject& object, Vec2 screenPoint);

}  // namespace engine::ui
