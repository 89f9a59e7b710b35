// The orthographic camera: what part of the world is visible and where it lands on the screen.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Looks along +z at the world around its object's position. The visible area is always the whole
// reference layout: orthographicSize world units from the centre to the top edge, and
// orthographicSize * 2 * aspect wide (about 15.4 x 27.4 units at the defaults). On a screen of another
// shape the layout keeps its proportions and is centred: bars fill the rest (letterboxing).
// Screen points are pixels with the origin at the bottom-left; z passes through unchanged.
class Camera : public Clonable<Camera> {
  public:
    static constexpr float kDefaultOrthographicSize = 13.7f;
    static constexpr float kReferenceAspect = 9.0f / 16.0f;  // width / height of the portrait layout

    // The camera tagged "MainCamera" (or, failing that, the first active camera); nullptr when none.
    [[nodiscard]] static Camera* main();

    float orthographicSize = kDefaultOrthographicSize;
    float aspect = kReferenceAspect;
    Color backgroundColor{35.0f / 255.0f, 35.0f / 255.0f, 35.0f / 255.0f, 1.0f};
    // Colour of the bars beside (or above and below) the layout.
    Color letterboxColor{0.0f, 0.0f, 0.0f, 1.0f};

    [[nodiscard]] float viewHeight() const { return 2.0f * orthographicSize; }
    [[nodiscard]] float viewWidth() const { return viewHeight() * aspect; }
    // The visible world rectangle.
    [[nodiscard]] Rect worldRect() const;

    // The pixel rectangle the layout is drawn in, for the current Screen size (or the one given).
    [[nodiscard]] Rect pixelRect() const;
    [[nodiscard]] Rect PixelRectFor(int screenWidth, int screenHeight) const;
    // Pixels per world unit on the current screen.
    [[nodiscard]] float pixelsPerUnit() const;

    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    [[nodiscard]] Vec2 ScreenToWorldPoint(Vec2 screenPoint) const {
        return ScreenToWorldPoint(Vec3(screenPoint)).xy();
    }
    [[nodiscard]] Vec2 WorldToScreenPoint(Vec2 worldPoint) const {
        return WorldToScreenPoint(Vec3(worldPoint)).xy();
    }
};

}  // namespace engine
