// The base of the mode selection: a pop-up of mode rows that starts a game of the chosen mode.
#pragma once

#include <vector>

#include "core/GameMode.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "screens/ButtonSelectMode.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasNewGame : public engine::Clonable<CanvasNewGame, CanvasGame> {
  public:
    // The modes of the rows, in order.
    std::vector<GameMode> gameModes{GameMode::Classic, GameMode::CanRotate, GameMode::Hard, GameMode::Bomb};
    bool isHex = false;
    // The chosen mode; None until one is chosen.
    GameMode gameMode = GameMode::None;
    std::vector<engine::Ref<ButtonSelectMode>> modeButtons;
    engine::Ref<engine::ui::Button> buttonHard;
    engine::Ref<engine::ui::Button> buttonClose;

    // Sets the process-wide choices and loads the game scene (see StartGameScene); nothing for None.
    static void LoadGameScene(bool hex, GameMode mode, bool tutorial, bool withEffect);

    void Awake() override;
    void DidShowPanelMain() override;
    void DidHidePanelMain() override;

    // A row's mode: logs the choice and starts the game (once).
    void ChooseMode(GameMode mode);
    // Hides the pop-up; without a choice nothing starts.
    void Close();
    // The back key closes the selection.
    bool OnBackKey() override;

    [[nodiscard]] bool started() const { return started_; }

  private:
    bool started_ = false;
};

}  // namespace blockhat
