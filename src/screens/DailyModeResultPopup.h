// The daily challenge's result message: won, time up, or out of moves, with one OK button.
#pragma once

#include <string>

namespace blockhat {

// The message shown for a daily game's end.
[[nodiscard]] std::string DailyModeResultText(bool won, bool timeUp);

// Opens the result message over the ended daily game; its OK leaves for the main menu, or, in a build
// without one, starts the daily challenge again in a fresh game scene. False when another question is
// already open.
bool OpenDailyModeResultPopup(bool won, bool timeUp);

}  // namespace blockhat
