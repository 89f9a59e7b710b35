// A canvas: the root of a group of UI elements that draw together at one place in the drawing order.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine::ui {

// UI elements (Graphic and its kinds) draw only under a Canvas, at the canvas's sorting layer and order,
// in hierarchy order among themselves. Positions and sizes are world units seen through the main
// camera. A camera canvas sorts with the sprites; an overlay canvas draws above everything else
// (overlay canvases among themselves by sortingOrder).
class Canvas : public Clonable<Canvas> {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    Canvas() = default;
    explicit Canvas(RenderMode mode) : renderMode(mode) {}

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    std::string sortingLayerName = "UI";
    int sortingOrder = 0;

    [[nodiscard]] bool IsCameraCanvas() const { return renderMode == RenderMode::ScreenSpaceCamera; }
};

}  // namespace engine::ui
