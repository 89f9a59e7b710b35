// A dark edge drawn around the text of the same object: copies of the text in one colour, shifted by a
// small distance in the four diagonal directions, drawn behind it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Outline : public Clonable<Outline> {
  public:
    // The shift of the copies, in points of the reference layout (kWorldUnitsPerPoint world units each).
    Vec2 effectDistance{1.0f, -1.0f};
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};

    static constexpr float kWorldUnitsPerPoint = 0.018f;
};

}  // namespace engine::ui
