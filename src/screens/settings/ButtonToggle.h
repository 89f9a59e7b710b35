// A button that shows one of two looks for a stored on/off setting and flips it when clicked.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace blockhat {

// Finds its button on its own object when created and listens to its clicks. `icon` is the image that
// shows the state (the button's own image when unset).
class ButtonToggle : public engine::Clonable<ButtonToggle> {
  public:
    std::string spriteOn, spriteOnHover, spriteOff, spriteOffHover;
    // Logged as a button press on every click when set.
    std::string firebaseEventKey;
    engine::Ref<engine::ui::Image> icon;
    // An optional text that reads "ON" or "OFF".
    engine::Ref<engine::ui::Text> stateText;

    void Awake() override;
    void Start() override;
    // The base click (the analytics press), ToggleSettingsValue, UpdateUI.
    virtual void OnClick();
    // Off look (spriteOff, pressed spriteOffHover) while GetSettingsValue() is true, else the on look.
    virtual void UpdateUI();
    // True when the setting is off; false in the base.
    [[nodiscard]] virtual bool GetSettingsValue() const { return false; }
    virtual void ToggleSettingsValue() {}

    [[nodiscard]] engine::ui::Button* button() const { return button_.get(); }

  private:
    engine::Ref<engine::ui::Button> button_;
};

// The haptics switch: the setting is the record's isVibrationOff; a flip is stored at once and logged as
// "vibrate_off" or "vibrate_on".
class ButtonVibration : public engine::Clonable<ButtonVibration, ButtonToggle> {
  public:
    [[nodiscard]] bool GetSettingsValue() const override;
    void ToggleSettingsValue() override;
};

}  // namespace blockhat
