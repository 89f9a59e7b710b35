// A button that flips between on and off, showing its checkmark graphic while on.
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::Start() {
    Button::Start();
    ShowGraphic();
}

void Toggle::OnClicked() {
    SetIsOn(!isOn_);
    onClick.Invoke();
}

void Toggle::ShowGraphic() {
    if (GameObject* shown = graphic.get()) shown->SetActive(isOn_);
}

}  // namespace engine::ui
