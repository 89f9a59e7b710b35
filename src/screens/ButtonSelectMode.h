// One row of the mode selection: a mode's name, its best score and the score of its saved game.
#pragma once

#include "core/GameMode.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace blockhat {

class ButtonSelectMode : public engine::Clonable<ButtonSelectMode> {
  public:
    GameMode gameMode = GameMode::None;
    bool isHex = false;
    // "Score: N" of the saved game (hidden without one) and the best score.
    engine::Ref<engine::ui::Text> textScore;
    engine::Ref<engine::ui::Text> textHighscore;
    engine::Ref<engine::ui::Button> button;
    // The border shown while the row is pressed, and the play badge's normal and pressed looks.
    engine::Ref<engine::GameObject> hoverBorder;
    engine::Ref<engine::ui::Image> imagePlay;

    // Fills the texts from the stored best score and saved game of that board kind and mode.
    void LoadData(GameMode mode, bool hex);
    // Not interactable, with the tint look.
    void DisableButton();

    void Update() override;

  private:
    bool pressedLook_ = false;
};

}  // namespace blockhat
