// The sprites that dress hex cells: the current hex skin's cell sprites and empty-cell sprites.
#pragma once

#include <string>

#include "core/CellSkin.h"
#include "engine/Math.h"

namespace blockhat {

// A hex skin s has cell sprites "Skin Shape/Hex/" s "_" n for colour index n (n from 0, without
// gaps, at most 10) and empty-cell sprites "Skin Shape/Hex/" s "_theme_" k (k 0 night, 1 day); the
// rule is the square board's (CellSkin). The theme controller sets the class-wide skin index and day
// flag; cells read them when dressed.
class HexSkin {
  public:
    static constexpr const char* kFolder = "Skin Shape/Hex/";

    static int skinIndex;  // the hex skin in use
    static bool isDay;     // the day theme is active
    // The colour of a cell drawn with sprite 0 in place of its own (white unless tinting is on).
    static inline engine::Color fallbackTint = engine::Color::White();

    using Design = SkinDesign;

    [[nodiscard]] static CellSkin Current();
    // A filled cell of colour shapeIndex: its own sprite when the skin has it, else sprite 0.
    [[nodiscard]] static Design CellDesign(int shapeIndex);
    // An empty board cell: the theme's empty-cell sprite when the skin has it, else cell sprite 0
    // coloured "#DADADA" (day) or "#444444" (night).
    [[nodiscard]] static Design BackgroundDesign();
    // The number of cell colours of the current skin (at least 1).
    [[nodiscard]] static int NumTileColors();
    // The board's hint sprite.
    static constexpr const char* kHintSprite = "Sprites/Cell/MarkerHex";
};

}  // namespace blockhat
