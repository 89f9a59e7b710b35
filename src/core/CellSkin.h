// The sprites that dress board and piece cells: one numbered skin of a resource folder, the same rule for
// the square board ("Skin Shape/1010/") and the hex board ("Skin Shape/Hex/").
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace blockhat {

// What a cell looks like: a sprite path and the colour it is drawn with.
struct SkinDesign {
    std::string sprite;
    engine::Color color = engine::Color::White();
};

// A skin s of a folder has cell sprites folder + s + "_" + n for colour index n (n from 0, without gaps,
// at most kMaxSprites) and empty-cell sprites folder + s + "_theme_" + k (k 0 night, 1 day). A skin
// exists when its cell sprite 0 does; skins are numbered from 0 without gaps, at most kMaxSkins.
class CellSkin {
  public:
    static constexpr int kMaxSprites = 10;
    static constexpr int kMaxSkins = 10;

    CellSkin(std::string_view folder, int skin, bool isDay, engine::Color fallbackTint);

    // A filled cell of colour shapeIndex: its own sprite in white when the skin has it; otherwise sprite
    // 0 in the fallback tint. A skin of one sprite draws colour 0 in the tint too.
    [[nodiscard]] SkinDesign Cell(int shapeIndex) const;
    // An empty board cell: the theme's empty-cell sprite in white when the skin has it, else cell sprite
    // 0 coloured "#DADADA" (day) or "#444444" (night).
    [[nodiscard]] SkinDesign Background() const;
    // The number of cell sprites of the skin, at least 1 (sprite 0 stands in for every colour).
    [[nodiscard]] int NumTileColors() const;

    [[nodiscard]] std::string CellSpritePath(int n) const;
    [[nodiscard]] std::string ThemeSpritePath(bool day) const;

    // How many skins the folder holds.
    [[nodiscard]] static int CountSkins(std::string_view folder);
    // "#DADADA" for day, "#444444" for night.
    [[nodiscard]] static engine::Color EmptyCellColor(bool isDay);

  private:
    [[nodiscard]] int CountSprites() const;

    std::string folder_;
    int skin_;
    bool isDay_;
    engine::Color fallbackTint_;
};

// The square board's current skin. The theme controller sets the class-wide values; cells read them
// when they are dressed.
class SquareSkin {
  public:
    static constexpr const char* kFolder = "Skin Shape/1010/";

    static inline int skinIndex = 0;   // the square skin in use
    static inline bool isDay = false;  // the day theme is active
    // The colour of a cell drawn with sprite 0 in place of its own (white unless tinting is on).
    static inline engine::Color fallbackTint = engine::Color::White();

    [[nodiscard]] static CellSkin Current();
    [[nodiscard]] static SkinDesign Cell(int shapeIndex) { return Current().Cell(shapeIndex); }
    [[nodiscard]] static SkinDesign Background() { return Current().Background(); }
    [[nodiscard]] static int NumTileColors() { return Current().NumTileColors(); }
};

}  // namespace blockhat
