// The pause pop-up of a game: resume, restart (after a yes/no question) and home.
#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasPause : public engine::Clonable<CanvasPause, CanvasGame> {
  public:
    static inline engine::Ref<CanvasPause> instance;
    static constexpr std::string_view kRestartQuestion = "Are you sure you want to restart game?";

    engine::Ref<engine::ui::Button> buttonResume;
    engine::Ref<engine::ui::Button> buttonRestart;
    engine::Ref<engine::ui::Button> buttonHome;
    engine::Ref<engine::ui::Button> buttonSelectModes;  // may be absent

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DidShowPanelMain() override;
    void DidHidePanelMain() override;
    // The back key resumes play.
    bool OnBackKey() override;

    void Resume();
    // Asks first; a yes hides the pop-up and starts a new game.
    void Restart();
    void BackToHome();
    // The main menu with the modes of this game's board kind (not in daily or double cross).
    void ShowSelectModes();

  private:
    // Home or select mode is changing the scene; further presses wait for it.
    bool leaving_ = false;
};

}  // namespace blockhat
