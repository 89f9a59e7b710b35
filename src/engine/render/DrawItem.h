// One thing to draw this frame, in world units, as the render list hands it to a backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A quad of `size` centred on the local origin, placed in the world by `transform`.
struct DrawItem {
    enum class Kind {
        Sprite,  // the registry sprite at `sprite`, tinted by `color`
        Solid,   // a rectangle of `color` (UI images without a sprite, bars)
        Text,    // `text` in `font` at `fontSize` world units a line, laid out in the quad by `anchor`
    };

    Kind kind = Kind::Sprite;
    Mat3 transform;  // local quad space to world
    Vec2 size;       // world units before the transform
    Color color = Color::White();
    std::string sprite;
    bool flipX = false;
    bool flipY = false;
    bool sliced = false;
    // Drawn desaturated (the grey look of a disabled button).
    bool grey = false;
    // A horizontal fill from the left: the share (0..1) of the quad that is drawn (progress bars).
    float fillAmount = 1.0f;
    std::string text;
    std::string font;  // font name in the registry; "" is the default font
    float fontSize = 0.5f;
    TextAnchor anchor = TextAnchor::MiddleCenter;

    // Only the part inside this world rectangle is drawn (scroll lists); nothing means no clipping.
    std::optional<Rect> clip;

    // Sort key, back to front: overlay canvases, layer rank, order, then hierarchy sequence.
    bool overlay = false;
    int layerRank = 0;
    int order = 0;
    std::uint64_t sequence = 0;
    // The object that made it, for statistics ("objects" on the frame overlay).
    const void* owner = nullptr;
};

}  // namespace engine
