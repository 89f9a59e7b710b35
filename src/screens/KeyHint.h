// The key hint over the board keeps clear of the piece in play: when the held piece comes under it, it
// moves to the other end of the board.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace blockhat {

class KeyHint : public engine::Clonable<KeyHint> {
  public:
    // The hint's size and the centres of its two places (world units, y up): over the top rows of the
    // board, and over the bottom rows.
    engine::Vec2 size;
    float topY = 0.0f;
    float bottomY = 0.0f;

    void Update() override;
    // The place for a hint now centred at `currentY` when the held piece covers `piece`: the other place
    // when the piece overlaps this one and not the other, else where it is.
    [[nodiscard]] float PlaceClearOf(engine::Rect piece, float currentY) const;
};

}  // namespace blockhat
