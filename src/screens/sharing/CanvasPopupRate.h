// The rate prompt's own look: asks the player for a rating on the store, with "rate" and "later"
// (RateManager's two answers). RateManager opens it by its template name.
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "screens/CanvasGame.h"
#include "services/app/RateManager.h"

namespace blockhat {

class CanvasPopupRate : public engine::Clonable<CanvasPopupRate, CanvasGame> {
  public:
    static constexpr std::string_view TEMPLATE = RateManager::ratePopupPrefab;

    engine::Ref<engine::ui::Button> buttonRate;
    engine::Ref<engine::ui::Button> buttonLater;

    // Pauses the game at once (forced) and listens to the two buttons.
    void Awake() override;
    void DidHidePanelMain() override;
    void ButtonRate();
    void ButtonLater();

    // Registers the template.
    static void RegisterTemplate();

  private:
    bool answered_ = false;
};

}  // namespace blockhat
