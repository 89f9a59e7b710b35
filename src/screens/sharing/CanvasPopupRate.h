// The rate prompt: asks the player for five stars on the store, with "rate" and "later".
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "screens/CanvasGame.h"

namespace blockhat {

// The two answers of the rate prompt (also used by the confirm fallback).
struct RateAnswers {
    // The store page of this game opens (the return to the app is one the game caused), "DidRateUs" = 1,
    // and "rate_game_pop_up" is logged with "options" = "rate_us".
    static void Rate();
    // "DidRateUs" = 0 and "rate_game_pop_up" with "options" = "later".
    static void Later();
};

class CanvasPopupRate : public engine::Clonable<CanvasPopupRate, CanvasGame> {
  public:
    static constexpr std::string_view TEMPLATE = "CanvasPopupRate";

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
