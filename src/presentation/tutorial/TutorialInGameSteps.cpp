// The tutorial's second, third and fourth steps.
#include "presentation/tutorial/TutorialInGameSteps.h"

#include "core/Block.h"
#include "core/BlockList.h"
#include "core/GameController.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

namespace blockhat {

using engine::GameObject;
using engine::Ref;

// ---------------------------------------------------------------------------------------------------
// Step 2: turning a piece

void TurorialInGameStep2FW::InitStep() {
    // The index is set before the base InitStep uses it to choose the board and pieces. The base
    // also assigns gc, so until it has run the controller is reached through the static instance.
    stepIndex = 1;
    if (GameController* c = GameController::instance.get()) c->SetTutorialMode(GameMode::CanRotate);
    TutorialInGameStep::InitStep();
    // From here gc is valid, as the base InitStep has just set it.
    if (GameController* c = gc.get())
        if (GameObject* hint = c->textTapToRotate.get()) hint->SetActive(true);
}

void TurorialInGameStep2FW::InitBoardData() {
    TutorialInGameStep::InitBoardData();
}

void TurorialInGameStep2FW::InitBlocksData() {
    // The item panel goes first: the tray binds its rotate buttons as it lays the pieces out.
    if (GameController* c = GameController::instance.get())
        if (GameObject* panel = c->rotateButtonsPanel.get()) panel->SetActive(true);
    TutorialInGameStep::InitBlocksData();
}

void TurorialInGameStep2FW::FirstAction() {
    // The base action is replaced, not extended: no ghost is shown yet, because the piece has to
    // turn before it can be dropped. The hand points at a button instead of a cell.
    MakeCurrent(1);
    const Ref<TutorialInGameStep> self = GetRef<TutorialInGameStep>();
    Invoke(
        "ShowHand",
        [self] {
            TutorialInGameStep* step = self.get();
            GameController* c = step != nullptr ? step->gc.get() : nullptr;
            BlockList* tray = c != nullptr ? c->blockListMono.get() : nullptr;
            if (tray == nullptr) return;
            // Hiding the outer two buttons leaves only the middle piece's to tap, which matches
            // slot 1 made current above. This happens inside the delayed call, 0.2 seconds after
            // it is scheduled.
            for (int slot : {0, 2})
                if (engine::ui::Button* b = tray->buttonRotates[static_cast<std::size_t>(slot)].get())
                    b->gameObject().SetActive(false);
            // The button's position is read when the timer fires, so the hand goes to where the
            // button is by then.
            if (const engine::ui::Button* b = tray->buttonRotates[1].get())
                c->ShowTutorialHandAtPoint(b->transform().position());
        },
        kHandDelay);
}

bool TurorialInGameStep2FW::CheckBlockTouchEndedCorrect(int r, int c) {
    // The piece is dropped only once it has turned.
    return nPhase == 1 && r == 4 && c == 4;
}

bool TurorialInGameStep2FW::ActionFinished(ActionType action) {
    GameController* c = gc.get();
    // Phase 0 waits for the turn and phase 1 for the drop. Any other action returns false and
    // changes nothing, so a drag reported before the turn cannot skip ahead.
    if (nPhase == 0) {
        if (action != ActionType::Rotate) return false;
        nPhase = 1;
        ShowMessage(kDropMessage);
        if (c != nullptr) {
            // The turning aids and the old hand go before the drop is shown, so the player sees
            // one instruction at a time.
            if (GameObject* panel = c->rotateButtonsPanel.get()) panel->SetActive(false);
            if (GameObject* hint = c->textTapToRotate.get()) hint->SetActive(false);
            c->HideTutorialHand();
        }
        // The ghost is placed by the cell the drop check accepts, (4, 4). The hand aims one column
        // and one row further, at (5, 5), so only the hint's numbers have to match the check.
        ShowHintAt(4, 4);
        ShowHandToCell(5, 5, 0.0f);
        if (c != nullptr) c->SetTutorialMode(GameMode::Classic);
        return false;
    }
    // A further turn in phase 1 does not complete the step; only a drag does.
    if (action != ActionType::Drag) return false;
    RemoveHint();
    if (c != nullptr) c->SetTutorialMode(GameMode::Classic);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Step 3: several lines at once

void TurorialInGameStep3FW::InitStep() {
    stepIndex = 2;
    // The mode is set outright, so this step does not depend on how the previous one left it.
    if (GameController* c = GameController::instance.get()) c->SetTutorialMode(GameMode::Classic);
    TutorialInGameStep::InitStep();
}

void TurorialInGameStep3FW::InitBoardData() {
    TutorialInGameStep::InitBoardData();
}

void TurorialInGameStep3FW::InitBlocksData() {
    TutorialInGameStep::InitBlocksData();
}

void TurorialInGameStep3FW::FirstAction() {
    // This step begins with slot 0, not the middle slot, because its pieces are used in tray
    // order.
    MakeCurrent(0);
    ShowHintAt(0, 0);
    ShowHandToCell(0, 0, kHandDelay);
}

bool TurorialInGameStep3FW::CheckBlockTouchEndedCorrect(int r, int c) {
    // Each phase accepts one cell in column 0: row 0, then row 1, then row 4. These are the same
    // cells that FirstAction and the NextPiece calls give to the hint, so a change to one needs
    // the same change to the other.
    switch (nPhase) {
        case 0:
            return r == 0 && c == 0;
        case 1:
            return r == 0 && c == 1;
        default:
            return r == 0 && c == 4;
    }
}

void TurorialInGameStep3FW::NextPiece(int hintColumn, int hintRow, int handColumn, int handRow) {
    // The old ghost is cleared before the current piece changes. Slot 0 is asked for every time,
    // which relies on the tray closing up after a drop so that the next piece moves to the front.
    RemoveHint();
    MakeCurrent(0);
    ShowHintAt(hintColumn, hintRow);
    ShowHandToCell(handColumn, handRow, 0.0f);
}

bool TurorialInGameStep3FW::ActionFinished(ActionType /*action*/) {
    // The action is not examined: each report counts as one drop. The first two raise the phase
    // and return false, and the third falls through to finish the step.
    if (nPhase == 0) {
        nPhase = 1;
        NextPiece(0, 1, 0, 2);
        return false;
    }
    if (nPhase == 1) {
        nPhase = 2;
        // The hint goes to (0, 4), the only cell phase 2 accepts, while the hand points at (1, 5).
        NextPiece(0, 4, 1, 5);
        return false;
    }
    RemoveHint();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Step 4: the magic hat

void TurorialInGameStep4FW::InitStep() {
    stepIndex = 3;
    if (GameController* c = GameController::instance.get()) c->SetTutorialMode(GameMode::Classic);
    TutorialInGameStep::InitStep();
    // Without a controller the step stops here, so neither the hat, its count nor its explanation
    // is set up.
    GameController* c = gc.get();
    if (c == nullptr) return;
    if (GameObject* hat = c->magicHat.get()) {
        hat->SetActive(true);
        // The hat's shine: a slow glow of its size while the step waits for it.
        engine::DOKill(hat->transform());
        // Stopping a tween can leave the hat part-way through a pulse, so its size is reset first.
        // The new pulse runs between 1 and 1.08 without end, so ActionFinished has to stop it.
        hat->transform().localScale = {1.0f, 1.0f, 1.0f};
        (void)engine::DOScale(hat->transform(), 1.08f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    ShowHatCount();
    if (GameObject* intro = magicHatIntro.get()) {
        intro->SetActive(true);
        intro->transform().localScale = {0.0f, 0.0f, 1.0f};
        (void)engine::DOScale(intro->transform(), 1.0f, 0.2f);
    }
}

void TurorialInGameStep4FW::InitBoardData() {
    TutorialInGameStep::InitBoardData();
}

void TurorialInGameStep4FW::InitBlocksData() {
    TutorialInGameStep::InitBlocksData();
}

void TurorialInGameStep4FW::FirstAction() {
    // The target is the hat, not a cell, so no ghost is shown and the hand gets the hat's own
    // position. With no hat the piece is still made current, but no hand appears.
    MakeCurrent(1);
    GameController* c = gc.get();
    if (c == nullptr || !c->magicHat) return;
    ShowHandTo(c->magicHat->transform().position(), kHandDelay);
}

bool TurorialInGameStep4FW::CheckBlockTouchEndedCorrect(int r, int c) {
    // Before the hat is used no drop on the board is taken.
    return nPhase == 1 && r == 5 && c == 5;
}

void TurorialInGameStep4FW::ShowHatCount() {
    const GameController* c = gc.get();
    // If the text, the controller or the game data is absent, the badge keeps its earlier text.
    if (engine::ui::Text* t = textHatCount.get(); t != nullptr && c != nullptr && c->gameData != nullptr)
        t->text = fmt::format("{}", c->gameData->numMagicHat);
}

bool TurorialInGameStep4FW::ActionFinished(ActionType action) {
    GameController* c = gc.get();
    // Phase 0 waits for the hat to be used and phase 1 for the drop of the small piece. Other
    // actions leave the step as it is.
    if (nPhase == 0) {
        if (action != ActionType::UseMagicHat) return false;
        nPhase = 1;
        if (GameObject* intro = magicHatIntro.get()) intro->SetActive(false);
        if (c != nullptr)
            if (GameObject* hat = c->magicHat.get()) {
                // Ends the endless pulse and restores the normal size, which could otherwise stay
                // anywhere up to 1.08.
                engine::DOKill(hat->transform());
                hat->transform().localScale = {1.0f, 1.0f, 1.0f};
            }
        // The badge shows the count held at this moment, so the hat must already be spent when the
        // action is reported for it to read 0.
        ShowHatCount();
        // Slot 1 is read again because the hint and the hand must use the piece that is there
        // after the swap, not the big block stored earlier.
        MakeCurrent(1);
        ShowHintAt(5, 5);
        // The ghost appears at once, but the hand waits a full second.
        ShowHandToCell(5, 5, kSmallPieceHandDelay);
        return false;
    }
    if (action != ActionType::Drag) return false;
    RemoveHint();
    return true;
}

}  // namespace blockhat
