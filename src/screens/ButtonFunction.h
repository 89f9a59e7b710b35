// The base of the game's own buttons: finds the button it sits on and, on a click, logs the button-press
// event with its analytics key (when it has one) after the derived button's action.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace blockhat {

class ButtonFunction : public engine::Clonable<ButtonFunction> {
  public:
    // The button on the same object, found at creation.
    engine::Ref<engine::ui::Button> button;
    // The button-press name logged on a click; absent logs nothing.
    std::optional<std::string> firebaseEventKey;

    // Creation: finds the button and listens to its clicks.
    void Awake() override;
    // A derived button does its action, then calls this to log the press.
    virtual void OnClick();
};

}  // namespace blockhat
