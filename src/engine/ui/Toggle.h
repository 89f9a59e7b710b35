// A button that flips between on and off, showing its checkmark graphic while on.
#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;

class Toggle : public Clonable<Toggle, Button> {
  public:
    // Shown while on, hidden (its object deactivated) while off. Note: Instantiate copies the handle as
    // it is, so a copied toggle must be given its own graphic.
    Ref<GameObject> graphic;
    UiEvent<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    // Changes the state; listeners hear about it only when it really changes.
    void SetIsOn(bool on);
    // Changes the state without telling the listeners (for restoring a stored setting).
    void SetIsOnWithoutNotify(bool on);

    void Start() override;

  protected:
    void OnClicked() override;

  private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine::ui
