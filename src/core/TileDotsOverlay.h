// The dots overlay of a double-cross tile: its template, how a number of dots is laid out, their colour.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace blockhat {

// The template a tile builds its overlay from (registered with the template registry on first use).
inline constexpr const char* kTileDotsTemplate = "Prefab/Shared/TileDots";
// The overlay's children: kTileDotPlaces dot places "Dot 0".."Dot 3" and the count badge "DotsCount".
inline constexpr int kTileDotPlaces = 4;
inline constexpr const char* kDotsCountName = "DotsCount";

// How a number of dots is drawn on a tile (tile-local units: the tile is 1 x 1, y up).
// 1 to 4 dots are pips placed like those of a die: one in the centre, two and three on the falling
// diagonal, four in the corners. Five or more (a colour can cover at most 49 cells, so only a saved game
// from elsewhere can hold that many) show one large pip in the centre carrying the number.
struct DotsLayout {
    std::vector<engine::Vec2> pips;  // the positions of the dot places shown, Dot 0 first
    float pipSize = 0.0f;            // width and height of each shown pip
    bool showCount = false;          // the badge with the number is shown on the first pip
};
[[nodiscard]] DotsLayout LayoutDots(int numDots);

// Builds the overlay under `parent` (centred, scale 1, every place hidden) and answers it.
engine::Ref<engine::GameObject> BuildTileDotsOverlay(engine::GameObject* parent);
// Registers BuildTileDotsOverlay as kTileDotsTemplate unless a template of that name is registered.
void EnsureTileDotsTemplate();

// Shows the first places of the overlay as LayoutDots(numDots) says and hides the others.
void ShowDots(engine::GameObject& overlay, int numDots);

// The dots' colour: their own (authored) colour unless skins can change, then white on the day theme
// and black on the night theme.
[[nodiscard]] engine::Color TileDotColour(bool changeSkin, bool dayTheme);
// Colours every dot place of the overlay (the count badge keeps its contrasting text).
void ColourDots(engine::GameObject& overlay, engine::Color colour);
// Fades the dot places to `alpha` over `seconds` after `delay` (the board's dimming; 0 seconds: at once).
void FadeDots(engine::GameObject& overlay, float alpha, float seconds, float delay);
// Puts the dot places and the badge on a sorting layer, just above `order`.
void SortDots(engine::GameObject& overlay, const std::string& layer, int order);

}  // namespace blockhat
