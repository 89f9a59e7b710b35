// Lays out the bomb panel of the game screen: a bomb with a one-line reminder of the bomb rule.
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string_view>

namespace blockhat {

// The reminder the panel shows.
inline constexpr std::string_view kBombPanelHint = "Clear a bomb's line\nbefore it reaches 0!";

// Builds the panel at the lower right of the game screen, beside the magic hat (where the timed modes
// show their clock), on the "UI" layer, shown. The game controller keeps it as its bomb panel.
engine::Ref<engine::GameObject> BuildBombPanel();

}  // namespace blockhat
