// The first-run tutorial's lead: runs its four steps in order on the game screen, lets only the step's
// piece move and only to the step's cell, and ends the tutorial. It also holds the stored switches of the
// modes' rules pop-ups, which the tutorial arms.
#pragma once

#include "core/GameMode.h"
#include "core/TutorialHooks.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "presentation/tutorial/TutorialInGameStep.h"

#include <string>
#include <string_view>
#include <vector>

namespace blockhat {

class TutorialInGame : public engine::Clonable<TutorialInGame>, public TutorialHooks {
  public:
    // Stored once the tutorial was completed (or skipped): the app then starts on the main menu.
    static constexpr std::string_view KEY_SHOW_TUTORIAL = "ShowTutorial";
    // Seconds from the last step's end to the next step, and from the tutorial's end to the next game.
    static constexpr float kNextStepDelay = 1.0f;
    static constexpr float kFinishDelay = 0.7f;

    int iStep = 0;
    engine::Ref<engine::GameObject> canvasSkip;
    engine::Ref<TutorialInGameStep> currentStep;
    std::vector<engine::Ref<TutorialInGameStep>> steps;

    // Starts the first step, then arms the rules pop-ups.
    void Start() override;

    void StartTutorial();
    // The game controller reports a placement, a turn or a hat use; a completed step leads to the next.
    void FinishOneAction(ActionType action) override;
    [[nodiscard]] bool CheckBlockCorrect(const Block& block) const override;
    [[nodiscard]] bool CheckBlockTouchEndedCorrect(int r, int c) const override;
    // "ShowTutorial" is stored and, 0.7 s later, a square rotate game starts (once).
    void FinishTutorial();

    // "ShowTutorial" + the mode number + "True" (hex board) or "False" (square board): 1 while that
    // mode's rules pop-up is still to be shown, 0 afterwards.
    [[nodiscard]] static std::string ShowTutorialKey(GameMode mode, bool isHex);
    // Arms the rules pop-ups shown after the tutorial: square classic, bomb, hard and double cross, hex
    // rotate, classic, bomb and hard (classic never shows one; the square rotate game follows the
    // tutorial, which has just taught turning pieces).
    static void EnableShowTutorial();

    [[nodiscard]] bool finished() const { return finished_; }

  private:
    engine::Coroutine NextStep();
    void ActivateStep(int index);
    bool advancing_ = false;
    bool finished_ = false;
};

}  // namespace blockhat
