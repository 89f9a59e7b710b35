// The first-run tutorial's lead and the stored switches of the modes' rules pop-ups.
#include "presentation/tutorial/TutorialInGame.h"

#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "screens/GameStart.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace blockhat {

using engine::GameObject;

// Runs the tutorial as a chain of step objects, shown one after another. A reported action goes to
// the current step; when that step says it is complete, a coroutine pauses, hides it and activates
// the next, and after the last one the end is stored and the next game scheduled. Two flags guard
// the chain: advancing_ covers the pause between steps and finished_ the time after the end, and
// while either is set, moves are refused and actions ignored.
void TutorialInGame::Start() {
    StartTutorial();
    EnableShowTutorial();
}

void TutorialInGame::StartTutorial() {
    iStep = 0;
    // All steps are switched off first, because ActivateStep shows one but never hides another.
    for (const engine::Ref<TutorialInGameStep>& step : steps)
        if (TutorialInGameStep* s = step.get()) s->gameObject().SetActive(false);
    ActivateStep(iStep);
}

void TutorialInGame::ActivateStep(int index) {
    if (index < 0 || index >= static_cast<int>(steps.size())) return;
    currentStep = steps[static_cast<std::size_t>(index)];
    TutorialInGameStep* step = currentStep.get();
    if (step == nullptr) return;
    step->gameObject().SetActive(true);
    step->InitStep();
    engine::Log::Debug(fmt::format("tutorial step {}", index + 1));
}

bool TutorialInGame::CheckBlockCorrect(const Block& block) const {
    const TutorialInGameStep* step = currentStep.get();
    if (step == nullptr || advancing_ || finished_) return false;
    // Compares addresses, so only the very block the step holds passes, not another of the same
    // shape.
    return step->currentBlock.get() == &block;
}

bool TutorialInGame::CheckBlockTouchEndedCorrect(int r, int c) const {
    TutorialInGameStep* step = currentStep.get();
    if (step == nullptr || advancing_ || finished_) return false;
    return step->CheckBlockTouchEndedCorrect(r, c);
}

void TutorialInGame::FinishOneAction(ActionType action) {
    TutorialInGameStep* step = currentStep.get();
    if (step == nullptr || advancing_ || finished_) return;
    // A false answer leaves the step current, so later actions are put to it again.
    if (!step->ActionFinished(action)) return;
    engine::Log::Debug(fmt::format("tutorial step {} done", iStep + 1));
    // On the last step, iStep 3 of four, canvasSkip goes before the pause rather than after it.
    if (iStep == static_cast<int>(steps.size()) - 1)
        if (GameObject* skip = canvasSkip.get()) skip->SetActive(false);
    if (GameController* c = GameController::instance.get()) c->HideTutorialHand();
    StartCoroutine(NextStep());
}

engine::Coroutine TutorialInGame::NextStep() {
    // Stays set throughout the pause, so a second action reported meanwhile cannot start another
    // NextStep and jump over a step.
    advancing_ = true;
    co_await engine::Wait(kNextStepDelay);
    // Skipped meanwhile: the game that follows the tutorial is on its way.
    if (finished_) co_return;
    if (TutorialInGameStep* step = currentStep.get()) step->gameObject().SetActive(false);
    ++iStep;
    advancing_ = false;
    if (iStep < static_cast<int>(steps.size()))
        ActivateStep(iStep);
    else
        FinishTutorial();
}

void TutorialInGame::FinishTutorial() {
    if (finished_) return;
    // Set before the game is scheduled: repeated calls return above, and a NextStep still waiting
    // gives up when it wakes.
    finished_ = true;
    engine::Log::Debug("Finished Tutorial");
    engine::PlayerPrefs::SetInt(KEY_SHOW_TUTORIAL, 1);
    if (GameController* c = GameController::instance.get()) c->HideTutorialHand();
    Invoke(
        "FinishTutorial", [] { StartGameScene(false, GameMode::CanRotate, true); }, kFinishDelay);
}

std::string TutorialInGame::ShowTutorialKey(GameMode mode, bool isHex) {
    // Mode number 2 on a hex board gives "ShowTutorial2True". The suffix keeps these keys apart
    // from the bare KEY_SHOW_TUTORIAL.
    return fmt::format("{}{}{}", KEY_SHOW_TUTORIAL, static_cast<int>(mode), isHex ? "True" : "False");
}

void TutorialInGame::EnableShowTutorial() {
    constexpr std::array<std::pair<GameMode, bool>, 8> armed = {{
        {GameMode::Classic, false},
        {GameMode::Bomb, false},
        {GameMode::Hard, false},
        {GameMode::DoubleCross, false},
        {GameMode::CanRotate, true},
        {GameMode::Classic, true},
        {GameMode::Bomb, true},
        {GameMode::Hard, true},
    }};
    // Writes 1 whatever was stored, so running the tutorial again also arms pop-ups that were
    // already shown.
    for (const auto& [mode, isHex] : armed) engine::PlayerPrefs::SetInt(ShowTutorialKey(mode, isHex), 1);
}

}  // namespace blockhat
