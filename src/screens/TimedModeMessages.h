// The messages of the timed games (rules, begin, all cleared): drawn banners that rest over the board.
#pragma once

#include "core/TimedModeMessage.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>

namespace blockhat {

// The words of a message (lines split by "\n").
[[nodiscard]] std::string TimedModeMessageText(TimedModeMessage kind);

// Builds a message at the board's centre, over the board and the pieces; the game controller slides it.
engine::Ref<engine::GameObject> BuildTimedModeMessage(TimedModeMessage kind);

}  // namespace blockhat
