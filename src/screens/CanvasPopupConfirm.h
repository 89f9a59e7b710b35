// A yes/no question pop-up: one at a time, optionally pausing play while it is open.
#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasPopupConfirm : public engine::Clonable<CanvasPopupConfirm, CanvasGame> {
  public:
    // The open question, if any.
    static inline engine::Ref<CanvasPopupConfirm> instance;

    // The caller's answer handler: true for yes, false for no or close.
    std::function<void(bool)> popupSelection;
    // Pause running play while open, and resume it when hidden.
    bool pauseGame = true;
    engine::Ref<engine::ui::Text> textMessageConfirm;
    engine::Ref<engine::ui::Text> textYes;
    engine::Ref<engine::ui::Text> textNo;
    engine::Ref<engine::ui::Button> buttonYes;
    engine::Ref<engine::ui::Button> buttonNo;

    // The open question unchanged when there is one (an answered one on its way out does not count);
    // otherwise a new one with these texts. An empty yes
    // or no text hides that button; an empty message keeps the layout's.
    static engine::Ref<CanvasPopupConfirm> GetPopupConfirm(const std::string& message, const std::string& yes,
                                                           const std::string& no, bool pause);

    // A question still waiting for its answer takes over the resume of a pop-up closing under it (both
    // paused the same game); answers whether one did.
    static bool TakeOverResume();
    // True once the question is answered (it is on its way out).
    [[nodiscard]] bool answered() const { return answered_; }

    void Awake() override;
    void OnDestroy() override;
    void DidShowPanelMain() override;
    void DidHidePanelMain() override;
    // The back key answers no (or the only answer offered).
    bool OnBackKey() override;
    void ButtonYes();
    void ButtonNo();

  private:
    void Answer(bool confirmed);
    bool answered_ = false;
};

}  // namespace blockhat
