// The menu's settings pop-up: a small panel under the settings button with the settings, the tutorial,
// rating and support entries; it grows open and shrinks away.
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasMainMenuPopUp : public engine::Clonable<CanvasMainMenuPopUp, CanvasGame> {
  public:
    static constexpr float kGrowSeconds = 0.2f;
    // The template name of the settings panel its "Settings" entry opens.
    static constexpr std::string_view kSettingsTemplate = "CanvasMainMenuSettings";
    static inline engine::Ref<CanvasMainMenuPopUp> instance;
    // The height of the menu's settings button; the panel's top is placed there.
    static inline float yPanel = 0.0f;

    engine::Ref<engine::GameObject> panelButtonsObj;
    engine::Ref<engine::ui::Button> buttonClose;
    engine::Ref<engine::ui::Button> buttonOpenSettings;
    // Half the panel's height, to hang it from yPanel.
    float panelHalfHeight = 0.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ShowPanelMain() override;
    void HidePanelMain() override;

    // Opens the settings panel by its template name (logged when this build has none).
    void OpenSettings();
    void Close();

  private:
    bool closing_ = false;
};

}  // namespace blockhat
