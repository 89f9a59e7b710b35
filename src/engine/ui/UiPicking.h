// Finds the UI element a touch lands on: the topmost raycast target under a point.
#pragma once

#include "engine/Math.h"

namespace engine::ui {

class Graphic;

class UiPicking {
  public:
    // The graphic drawn on top among the raycast targets containing the world point; nullptr when none.
    [[nodiscard]] static Graphic* TopmostAt(Vec2 worldPoint);
    // The same for a screen point, through the main camera (nullptr without a camera).
    [[nodiscard]] static Graphic* TopmostAtScreen(Vec2 screenPoint);
    // Whether a touch at this screen point lands on the UI (and so should not reach the board).
    [[nodiscard]] static bool IsOverUi(Vec2 screenPoint) { return TopmostAtScreen(screenPoint) != nullptr; }

  private:
    // The walk over everything drawn that TopmostAt saves repeating within a frame.
    [[nodiscard]] static Graphic* TopmostAtWalked(Vec2 worldPoint);
};

}  // namespace engine::ui
