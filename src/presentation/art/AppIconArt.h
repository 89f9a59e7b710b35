// The application's icon (desktop entry, package, window): a few bevelled cells on a rounded dark tile
// with the magic hat on top, drawn from the same makers as the game's sprites.
#pragma once

#include "engine/image/Image.h"

namespace blockhat::art {

// A square icon of `size` pixels with a clear background around the rounded tile.
[[nodiscard]] engine::Image MakeAppIcon(int size);

}  // namespace blockhat::art
