// A sprite as the registry holds it: its pixels, how big it draws, and its nine-slice border.
#pragma once

#include "engine/image/Image.h"

namespace engine {

// Pixel widths of the edges that stay unstretched when a sprite is drawn sliced (rounded buttons, panels).
struct SliceBorder {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    [[nodiscard]] bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
    friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

// How a sprite's pixels map to the world.
struct SpriteInfo {
    // Pixels that make one world unit when the sprite is drawn at its natural size.
    float pixelsPerUnit = 100.0f;
    SliceBorder border;
};

// A sprite without its pixels: its size in pixels and how it maps to the world. The registry knows it
// while the pixels are released (they are made again when a texture needs them).
struct SpriteShape {
    int width = 0;
    int height = 0;
    SpriteInfo info;

    // The natural size in world units.
    [[nodiscard]] float worldWidth() const { return static_cast<float>(width) / info.pixelsPerUnit; }
    [[nodiscard]] float worldHeight() const { return static_cast<float>(height) / info.pixelsPerUnit; }
};

struct Sprite {
    Image image;
    SpriteInfo info;

    [[nodiscard]] bool valid() const { return !image.empty() && info.pixelsPerUnit > 0.0f; }
    // The natural size in world units.
    [[nodiscard]] float worldWidth() const { return static_cast<float>(image.width()) / info.pixelsPerUnit; }
    [[nodiscard]] float worldHeight() const {
        return static_cast<float>(image.height()) / info.pixelsPerUnit;
    }
};

}  // namespace engine
