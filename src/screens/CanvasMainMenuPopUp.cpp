// The menu's settings pop-up: grows open under the settings button and shrinks away.
#include "screens/CanvasMainMenuPopUp.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/tween/TransformTweens.h"
#include "screens/PrefabsManager.h"

namespace blockhat {

// Places a small panel below the height the menu left in yPanel, grows it open, and destroys the
// whole object once it has shrunk away. Closing goes through HidePanelMain, whose closing_ flag is
// never reset, so a pop-up closes once and a new one is needed afterwards. Listeners and the tween
// callback hold a Ref and check it, because the object may be gone when they run.
void CanvasMainMenuPopUp::Awake() {
    instance = GetRef<CanvasMainMenuPopUp>();
    auto self = GetRef<CanvasMainMenuPopUp>();
    if (engine::ui::Button* b = buttonClose.get())
        b->onClick.AddListener([self] {
            if (CanvasMainMenuPopUp* me = self.get()) me->Close();
        });
    if (engine::ui::Button* b = buttonOpenSettings.get())
        b->onClick.AddListener([self] {
            if (CanvasMainMenuPopUp* me = self.get()) me->OpenSettings();
        });
    CanvasGame::Awake();
}

void CanvasMainMenuPopUp::Start() {
    if (engine::GameObject* panel = panelButtonsObj.get()) {
        engine::Vec3 at = panel->transform().position();
        // Position is the panel's middle, so half the height is taken off: with yPanel 8 and a
        // half height of 2 the middle sits at 6 and the top at 8.
        at.y = yPanel - panelHalfHeight;
        panel->transform().SetPosition(at);
    }
    CanvasGame::Start();
}

void CanvasMainMenuPopUp::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void CanvasMainMenuPopUp::ShowPanelMain() {
    engine::GameObject* panel = panelButtonsObj.get();
    if (panel == nullptr) return;
    panel->transform().localScale = {0.0f, 0.0f, 1.0f};
    (void)engine::DOScale(panel->transform(), 1.0f, kGrowSeconds).SetEase(engine::Ease::Linear);
    // Reported as soon as the growth starts, not when it ends.
    DidShowPanelMain();
}

void CanvasMainMenuPopUp::HidePanelMain() {
    // A second press during the shrink would otherwise start another tween and another Destroy.
    if (closing_) return;
    closing_ = true;
    engine::GameObject* panel = panelButtonsObj.get();
    if (panel == nullptr) {
        // With no panel there is no tween to wait for, so the object goes at once.
        engine::GameObject::Destroy(gameObject());
        return;
    }
    auto self = GetRef<CanvasMainMenuPopUp>();
    (void)engine::DOScale(panel->transform(), 0.0f, kGrowSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (CanvasMainMenuPopUp* me = self.get()) engine::GameObject::Destroy(me->gameObject());
        });
}

void CanvasMainMenuPopUp::OpenSettings() {
    if (closing_) return;
    if (!PrefabsManager::Instantiate(kSettingsTemplate))
        engine::Log::Info(fmt::format("no settings panel '{}' in this build", kSettingsTemplate));
    else
        engine::Log::Info(fmt::format("opened the settings panel '{}'", kSettingsTemplate));
}

void CanvasMainMenuPopUp::Close() {
    HidePanelMain();
}

}  // namespace blockhat
