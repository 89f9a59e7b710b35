// The base of every visible UI element: a coloured rectangle of a given size on a canvas.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/DrawItem.h"

namespace engine::ui {

class Canvas;

// The rectangle is `size` world units, placed so that `pivot` (0..1 in each direction, (0.5, 0.5) the
// centre) sits on the object's position, and turned and scaled with the transform.
class Graphic : public Component {
  public:
    [[nodiscard]] ScanRole OwnScanRole() const override { return ScanRole::Graphic; }
    Color color = Color::White();
    Vec2 size = Vec2::One();
    Vec2 pivot{0.5f, 0.5f};
    // Whether touches can land on it (buttons find their press through it).
    bool raycastTarget = true;
    // Drawn desaturated: the grey look of disabled buttons.
    bool grey = false;
    // A second colour multiplied in when drawing, which button transitions set so that the element's own
    // `color` (and tweens of it) stay untouched.
    Color tint = Color::White();

    // color times tint, component by component.
    [[nodiscard]] Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    void SetAlpha(float alpha) { color.a = alpha; }

    // The nearest canvas above (or on) this object; nullptr when it is not under a canvas.
    [[nodiscard]] Canvas* canvas() const;
    // The rectangle in the object's local space.
    [[nodiscard]] Rect localRect() const;
    // Whether a world point falls inside the (turned, scaled) rectangle.
    [[nodiscard]] bool ContainsWorldPoint(Vec2 worldPoint) const;

    // Appends what this element draws (with the quad transform filled in; sort keys are the caller's).
    virtual void AppendDrawItems(std::vector<DrawItem>& out) const = 0;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    // The transform of the rectangle's centre (object transform moved by the pivot).
    [[nodiscard]] Mat3 QuadTransform() const;
};

}  // namespace engine::ui
