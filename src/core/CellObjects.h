// The scene objects of square cells (plain and ice tiles, highlight markers) and where the board gets them.
#pragma once

#include "core/CellSkin.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <functional>
#include <string>

namespace blockhat {

// Pool indices of the shared object pool that the square board uses.
enum class PoolKind : int { Tile = 0, IceTile = 1, PointsText = 2, Highlight = 3 };

// Answers an inactive object of the kind, under no parent in particular; the caller parents and
// activates it, and deactivates it to give it back. The game scene wires its object pool here.
using PoolSource = std::function<engine::Ref<engine::GameObject>(PoolKind)>;

// Builds a new inactive object of the kind at the scene root: a tile (sprite, shadow child "Shadow" and
// Tile component; an ice tile also has its design child "Ice"), or a highlight marker (one sprite).
// These are also the templates a pool copies.
[[nodiscard]] engine::Ref<engine::GameObject> CreateCellObject(PoolKind kind);

// A source that builds a fresh object for every request (used when no pool is wired, e.g. in tests).
[[nodiscard]] PoolSource FreshCellObjects();
// The scene's object pool (ObjectPooler::SharedInstance, pool index = kind) while it has the kind's pool
// and a free object; otherwise a fresh object. Used when a board or tray has no source wired.
[[nodiscard]] PoolSource ScenePoolOrFresh();

// Resource paths of the square cell designs of the current skin (SquareSkin): background cell, the
// design of colour index `shapeIndex`; the highlight marker and the hint sprite.
[[nodiscard]] std::string BackgroundCellSprite();
[[nodiscard]] std::string TileSprite(int shapeIndex);
[[nodiscard]] std::string HighlightSprite();
// Dresses a sprite with a cell design: its sprite and colour, keeping the sprite's alpha.
void ApplyCellDesign(engine::SpriteRenderer& sprite, const SkinDesign& design);
[[nodiscard]] std::string HintSprite();
// The frosted ice drawn over an ice tile's colour design.
[[nodiscard]] std::string IceOverlaySprite();
// How opaque the frost is, so that the colour under it shows through.
inline constexpr float kIceOverlayAlpha = 0.6f;

}  // namespace blockhat
