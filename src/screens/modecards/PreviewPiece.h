// Pieces drawn for the mode cards' previews: a shape's cells as interface pictures in the card's units.
#pragma once

#include "core/Grid.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>

namespace blockhat {

// A card is laid out in its own units: its edges sit at x = -246.28125 and +246.28125 (the hard-mode
// preview slides its pieces between them). A card about 4 world units wide shows one of these units at
// this many world units.
inline constexpr float kCardHalfWidth = 246.28125f;
inline constexpr float kCardWorldWidth = 4.0f;
inline constexpr float kCardUnit = kCardWorldWidth / (2.0f * kCardHalfWidth);
// The side of one cell of a preview piece, card units.
inline constexpr float kPreviewCellSize = 52.0f;

// Makes the child "Stage" of the card's empty "Preview" object: scaled to card units, and given a canvas
// of its own when no canvas is above it (interface pictures only draw under one).
engine::Ref<engine::GameObject> MakePreviewStage(engine::GameObject& preview);

// A piece named `name` under `parent`, centred on its object: one picture of the cell design of colour
// `colour` per cell of `shape` (x the column from the left, y the row from the top), `cellSize` apart.
engine::Ref<engine::GameObject> BuildPreviewPiece(engine::GameObject& parent, const std::string& name,
                                                  const IntMatrix& shape, int colour,
                                                  float cellSize = kPreviewCellSize);

}  // namespace blockhat
