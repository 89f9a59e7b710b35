// A few hand-drawn vector glyphs (the digits 2 to 5, "x" and "+") as round-capped strokes, so the
// combo pictures can show numbers without any font.
#pragma once

#include <string_view>

#include "presentation/art/Sdf.h"

namespace blockhat::art {

// Width of the text in glyph units; every glyph is 100 units high.
[[nodiscard]] float GlyphTextWidth(std::string_view text);
// Distance to the centre lines of the text's strokes, text starting at origin (its top-left
// corner), `scale` design units per glyph unit. Subtract a half width to get a filled stroke.
[[nodiscard]] float GlyphTextDistance(P2 p, std::string_view text, P2 origin, float scale);

}  // namespace blockhat::art
