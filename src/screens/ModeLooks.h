// How the menus show each mode: its name, colour and one line about its rules.
#pragma once

#include <string_view>
#include <vector>

#include "core/GameMode.h"
#include "engine/Math.h"

namespace blockhat {

struct ModeLook {
    const char* name;    // in object names: "Classic", "RotateMode", ...
    const char* title;   // on screen
    const char* colour;  // "Sprites/Button/<colour>"
    const char* line;
};

[[nodiscard]] ModeLook LookOfMode(GameMode mode, bool hex = false);

// The ink of texts on a mode's button colour: white, but a deep brown on the light "Yellow", where white
// would hardly read; `soft` is its lighter form for second lines.
[[nodiscard]] engine::Color InkOnButton(std::string_view colour, bool soft = false);

// The rows of the mode selection for a board kind, in order: classic, rotate, hard, bomb, and on the
// square board the time mode (double cross and the daily challenge have their own menu buttons).
[[nodiscard]] const std::vector<GameMode>& SelectableModes(bool hex);

}  // namespace blockhat
