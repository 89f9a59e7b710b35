// The daily mode's button: the class-wide unlock of the mode after a good enough game.
#pragma once

#include <string_view>

#include "core/GameMode.h"
#include "engine/Component.h"

namespace blockhat {

class DailyModeButton : public engine::Clonable<DailyModeButton> {
  public:
    // Present (value 1) once the mode is unlocked; never removed.
    static constexpr std::string_view keyUnlocked = "daily_mode_unlocked";
    // The score, in one game, that unlocks the mode.
    static constexpr int kUnlockScore = 1100;

    [[nodiscard]] static bool IsUnlocked();
    // Whether a placement that left the score at `pointsScored` should try the unlock: any game but a
    // double-cross or a tutorial game, at kUnlockScore points or more.
    [[nodiscard]] static bool UnlockApplies(GameMode mode, bool tutorial, int pointsScored);
    // Nothing when the mode is already unlocked; otherwise plays the new-bonus sound, stores the unlock
    // and shows the "unlocked" notice.
    static void UnlockDailyMode();
    // Shows the "unlocked" notice over the current scene (nothing, logged, without its template).
    static void ShowMessageDailyModeStatus();
};

}  // namespace blockhat
