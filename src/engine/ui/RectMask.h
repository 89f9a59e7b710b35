// Clips everything drawn below its object to a rectangle (the window of a scroll list).
#pragma once

#include <optional>
#include "engine/Component.h"

#include "engine/Math.h"

namespace engine::ui {

// The rectangle is `size` world units centred on the object; with the object turned, its upright bounds
// are used. Masks inside masks clip to the overlap. Touches outside the rectangle do not reach what it clips.
class RectMask : public Clonable<RectMask> {
  public:
    RectMask() = default;
    explicit RectMask(Vec2 maskSize) : size(maskSize) {}

    Vec2 size = Vec2::One();

    // The upright world rectangle of this mask alone.
    [[nodiscard]] Rect WorldRect() const;
    // The clip that applies to an object: the overlap of every enabled mask on it and above it; nothing
    // when no mask applies.
    [[nodiscard]] static std::optional<Rect> ClipFor(const GameObject& object);
};

}  // namespace engine::ui
