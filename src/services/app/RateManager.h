// The rate prompt: the rate pop-up when its template is registered, else the confirm pop-up; and the
// two answers.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace blockhat {

class RateManager : public engine::Clonable<RateManager> {
  public:
    static inline engine::Ref<RateManager> instance;
    // The rate pop-up's template (PrefabsManager); when none is registered the confirm pop-up asks.
    static constexpr std::string_view ratePopupPrefab = "CanvasPopupRate";
    // Asks for a rating and leaves its value to the player (store rules forbid asking for a given one).
    static constexpr std::string_view kQuestion = "If you enjoy this game, please rate it on the store.";

    void Awake() override;
    void OnDestroy() override;

    // Shows the prompt (the rate decision says when); answers the pop-up that asks.
    static engine::Ref<engine::GameObject> RateGame();
    // The answers: this app's store page and "DidRateUs" = 1, or "DidRateUs" = 0.
    static void Rate();
    static void Later();
};

}  // namespace blockhat
