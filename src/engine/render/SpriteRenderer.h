// Draws one sprite from the resource registry at its object's transform.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The sprite is centred on the object (rotated and scaled with it). Sprites draw by sorting layer
// (SortingLayers), then sortingOrder, then hierarchy order.
class SpriteRenderer : public Clonable<SpriteRenderer> {
  public:
    enum class DrawMode { Simple, Sliced };

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spritePath) : sprite(std::move(spritePath)) {}

    std::string sprite;            // resource path; empty draws nothing
    Color color = Color::White();  // multiplies the sprite's pixels; color.a is the alpha
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Size in world units before the transform's scale; (0, 0) means the sprite's natural size.
    Vec2 size;
    // Sliced keeps the sprite's nine-slice border unstretched (rounded panels and buttons).
    DrawMode drawMode = DrawMode::Simple;

    void SetAlpha(float alpha) { color.a = alpha; }
    [[nodiscard]] float alpha() const { return color.a; }

    // The size it draws at before the transform: `size`, or the natural size of the sprite from the
    // shared registry (1 x 1 when the sprite does not exist).
    [[nodiscard]] Vec2 DrawSize() const;
};

}  // namespace engine
