// The messages that slide over the board in the timed games.
#pragma once

namespace blockhat {

enum class TimedModeMessage {
    Rules,       // what to do, at the start of a new game
    Begin,       // play is about to begin
    AllCleared,  // the last ice cell went
};

}  // namespace blockhat
