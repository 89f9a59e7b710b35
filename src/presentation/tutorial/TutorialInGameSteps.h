// The tutorial's second, third and fourth steps: turning a piece, clearing several lines at once, and
// using the magic hat.
#pragma once

#include "presentation/tutorial/TutorialInGameStep.h"

namespace blockhat {

// Turn the piece with its rotate button, then drop it where it completes two columns.
class TurorialInGameStep2FW : public engine::Clonable<TurorialInGameStep2FW, TutorialInGameStep> {
  public:
    // The message once the piece has turned.
    static constexpr const char* kDropMessage = "Let put the blocks\r\nto make lines vertically";

    void InitStep() override;
    void InitBoardData() override;
    void InitBlocksData() override;
    void FirstAction() override;
    [[nodiscard]] bool CheckBlockTouchEndedCorrect(int r, int c) override;
    bool ActionFinished(ActionType action) override;
};

// Three drops in a row; the last one clears a column and three rows together.
class TurorialInGameStep3FW : public engine::Clonable<TurorialInGameStep3FW, TutorialInGameStep> {
  public:
    void InitStep() override;
    void InitBoardData() override;
    void InitBlocksData() override;
    void FirstAction() override;
    [[nodiscard]] bool CheckBlockTouchEndedCorrect(int r, int c) override;
    bool ActionFinished(ActionType action) override;

  private:
    // The tray's first remaining piece becomes the current one, with its hint and the hand.
    void NextPiece(int hintColumn, int hintRow, int handColumn, int handRow);
};

// Drop the big square on the magic hat, which swaps it for one cell, then finish the cross with it.
class TurorialInGameStep4FW : public engine::Clonable<TurorialInGameStep4FW, TutorialInGameStep> {
  public:
    // Explains the hat; grows into view as the step starts.
    engine::Ref<engine::GameObject> magicHatIntro;
    // The tutorial's hat count beside the hat (1, then 0 once the hat is used).
    engine::Ref<engine::ui::Text> textHatCount;

    // Seconds before the hand shows the small piece's move.
    static constexpr float kSmallPieceHandDelay = 1.0f;

    void InitStep() override;
    void InitBoardData() override;
    void InitBlocksData() override;
    void FirstAction() override;
    [[nodiscard]] bool CheckBlockTouchEndedCorrect(int r, int c) override;
    bool ActionFinished(ActionType action) override;

  private:
    void ShowHatCount();
};

}  // namespace blockhat
