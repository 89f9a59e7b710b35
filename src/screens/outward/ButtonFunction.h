// The base of the game's buttons that do one thing on a click and may log it as a press.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace blockhat {

class ButtonFunction : public engine::Clonable<ButtonFunction> {
  public:
    // The button on this object, found at creation.
    engine::Ref<engine::ui::Button> button;
    // The button name of the press event; no event when absent.
    std::optional<std::string> firebaseEventKey;

    // Finds the button and listens to its clicks.
    void Awake() override;
    void Start() override {}
    // Logs the press when a key is set; derived buttons call it from their own click.
    virtual void OnClick();
};

}  // namespace blockhat
