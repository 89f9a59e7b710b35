// What the first-run tutorial tells the game controller, and what the controller reports back to it.
#pragma once

namespace blockhat {

class Block;

// What the player did, reported to the tutorial.
enum class ActionType { Drag = 0, Rotate = 1, UseMagicHat = 2 };

// The tutorial game's lead (TutorialInGame implements it; the controller keeps a weak handle).
class TutorialHooks {
  public:
    virtual ~TutorialHooks() = default;

    // Only the piece the current step points at may be picked up.
    [[nodiscard]] virtual bool CheckBlockCorrect(const Block& block) const = 0;
    // A drop is accepted only with its top-left cell on the step's cell (column r, row c).
    [[nodiscard]] virtual bool CheckBlockTouchEndedCorrect(int r, int c) const = 0;
    // A placement, a turn or a hat use happened.
    virtual void FinishOneAction(ActionType action) = 0;
};

}  // namespace blockhat
