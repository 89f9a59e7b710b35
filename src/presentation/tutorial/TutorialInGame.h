// The first-run tutorial's stored switches: which modes still show their rules pop-up.
#pragma once

#include "core/GameMode.h"

#include <string>

namespace blockhat {

// The tutorial game itself (its steps on the game screen) is driven from here once it is built; for now
// the class holds the switches the tutorial sets for the rules pop-ups of the modes.
class TutorialInGame {
  public:
    // "ShowTutorial" + the mode number + "True" (hex board) or "False" (square board): 1 while that
    // mode's rules pop-up is still to be shown, 0 afterwards.
    [[nodiscard]] static std::string ShowTutorialKey(GameMode mode, bool isHex);

    // Arms the rules pop-ups shown after the tutorial: square classic, bomb, hard and double cross, hex
    // rotate, classic, bomb and hard (classic never shows one; the square rotate game follows the
    // tutorial, which has just taught turning pieces).
    static void EnableShowTutorial();
};

}  // namespace blockhat
