// Two-state setting buttons.
#include "screens/settings/ButtonToggle.h"

#include "engine/GameObject.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoad.h"
#include "services/FirebaseTracker.h"

namespace blockhat {

void ButtonToggle::Awake() {
    if (auto* own = gameObject().GetComponent<engine::ui::Button>()) {
        button_ = own->GetRef<engine::ui::Button>();
        // The listener holds a handle, so a click after this component is gone does nothing.
        // OnClick is virtual, so a derived button's own version runs.
        const engine::Ref<ButtonToggle> self = GetRef<ButtonToggle>();
        own->onClick.AddListener([self] {
            if (ButtonToggle* toggle = self.get()) toggle->OnClick();
        });
    }
    // An icon assigned beforehand is kept; the button's own image is only the fallback.
    if (!icon) {
        if (auto* image = gameObject().GetComponent<engine::ui::Image>())
            icon = image->GetRef<engine::ui::Image>();
    }
}

void ButtonToggle::Start() {
    UpdateUI();
}

void ButtonToggle::OnClick() {
    if (!firebaseEventKey.empty()) FirebaseTracker::LogPressButton(firebaseEventKey);
    // The setting is flipped before UpdateUI, which reads it back through GetSettingsValue; the
    // other order would show the old state.
    ToggleSettingsValue();
    UpdateUI();
}

void ButtonToggle::UpdateUI() {
    // The value means "off", so true selects the off sprites and the text "OFF". Icon, button and
    // text are each optional here.
    const bool off = GetSettingsValue();
    if (engine::ui::Image* image = icon.get()) image->sprite = off ? spriteOff : spriteOn;
    if (engine::ui::Button* b = button_.get())
        b->spriteState.pressedSprite = off ? spriteOffHover : spriteOnHover;
    if (engine::ui::Text* text = stateText.get()) text->text = off ? "OFF" : "ON";
}

bool ButtonVibration::GetSettingsValue() const {
    return GameData::GetSharedGamedata().isVibrationOff;
}

// Saves right after the flip and logs the new state: going from false to true logs "vibrate_off".
// This press is in addition to the one OnClick logs when firebaseEventKey is set.
void ButtonVibration::ToggleSettingsValue() {
    GameData& data = GameData::GetSharedGamedata();
    data.isVibrationOff = !data.isVibrationOff;
    SaveLoad::SaveGame();
    FirebaseTracker::LogPressButton(data.isVibrationOff ? "vibrate_off" : "vibrate_on");
}

}  // namespace blockhat
