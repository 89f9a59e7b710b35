// The game modes as the best-score slots and the saved-game slots are chosen by them.
#pragma once

#include "services/GameMode.h"

namespace blockhat::persistence {

// The one numbering of the modes (stored in settings keys and saved games).
using GameMode = blockhat::GameMode;

}  // namespace blockhat::persistence
