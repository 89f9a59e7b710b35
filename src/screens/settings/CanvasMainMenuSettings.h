// The settings panel: sound, music, haptics, the day/night theme and the auto-claim switch.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasMainMenuSettings : public engine::Clonable<CanvasMainMenuSettings, CanvasGame> {
  public:
    static constexpr std::string_view kTemplate = "CanvasMainMenuSettings";
    engine::Ref<engine::ui::Button> buttonClose;

    void Awake() override;
    void DidShowPanelMain() override;
    void DidHidePanelMain() override;
    void ButtonClose();
};

// Builds the panel under parent (nullptr: the scene root), active.
engine::Ref<engine::GameObject> BuildCanvasMainMenuSettings(engine::GameObject* parent);

}  // namespace blockhat
