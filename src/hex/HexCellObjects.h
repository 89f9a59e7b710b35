// Building the scene objects of hex cells: filled cells, piece cells and empty board cells.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "hex/TileHex.h"

namespace blockhat {

// The falling body of a cell: heavier and faster-falling than the default, so that the push of a
// removal (a force of about 1300) throws the cell a little up and sideways before it drops away.
inline constexpr float kHexCellMass = 5.0f;
inline constexpr float kHexCellGravityScale = 3.0f;

// A new active cell object under `parent` (or the scene root) at local position zero: a sprite
// renderer dressed with the skin's design of colour shapeIndex, a TileHex with that shapeIndex and a
// falling body that is not simulated yet.
[[nodiscard]] engine::Ref<engine::GameObject> CreateHexCell(engine::GameObject* parent, int shapeIndex,
                                                            const std::string& sortingLayer);

// A new empty board cell (background) under `parent`: the skin's empty-cell design and a TileHex.
[[nodiscard]] engine::Ref<engine::GameObject> CreateHexBackgroundCell(engine::GameObject* parent);

// Dresses an existing cell object's sprite with the skin's design of colour shapeIndex.
void ApplyHexCellDesign(engine::GameObject& cell, int shapeIndex);
void ApplyHexBackgroundDesign(engine::GameObject& cell);

// The TileHex of a cell object, or nullptr for an absent object.
[[nodiscard]] TileHex* TileOf(const engine::Ref<engine::GameObject>& cell);

}  // namespace blockhat
