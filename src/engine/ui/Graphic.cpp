// The base of every visible UI element: a coloured rectangle of a given size on a canvas.
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Rect Graphic::localRect() const {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

bool Graphic::ContainsWorldPoint(Vec2 worldPoint) const {
    const auto inverse = transform().localToWorld().Inverse();
    if (!inverse) return false;
    return localRect().Contains(inverse->TransformPoint(worldPoint));
}

Mat3 Graphic::QuadTransform() const {
    const Vec2 centre = localRect().center();
    return transform().localToWorld() * Mat3::Translation(centre);
}

}  // namespace engine::ui
