// Box colliders and picking of the topmost collider under a world point.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera;

// A rectangle in the object's local space (centred on `offset`), turned, scaled and moved with the object.
class BoxCollider2D : public Clonable<BoxCollider2D> {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 boxSize, Vec2 boxOffset = {}) : size(boxSize), offset(boxOffset) {}
    [[nodiscard]] ScanRole OwnScanRole() const override { return ScanRole::Collider; }

    Vec2 size = Vec2::One();
    Vec2 offset;
    // Breaks ties between colliders at the same depth: higher is on top.
    int order = 0;

    [[nodiscard]] bool OverlapPoint(Vec2 worldPoint) const;
};

class Physics {
  public:
    // The collider under the point that is on top, or nullptr. Only active, enabled colliders count.
    // On top means: the smallest world z (nearest the camera, which looks along +z); at equal z the higher
    // `order`; at equal order the one later in hierarchy order (drawn last).
    [[nodiscard]] static BoxCollider2D* RaycastTopmost(Vec2 worldPoint);
    // The same for a screen point (pixels, bottom-left origin) seen through the camera.
    [[nodiscard]] static BoxCollider2D* RaycastTopmost(const Camera& camera, Vec2 screenPoint);
    // Every collider under the point, topmost first.
    [[nodiscard]] static std::vector<BoxCollider2D*> RaycastAll(Vec2 worldPoint);
};

}  // namespace engine
