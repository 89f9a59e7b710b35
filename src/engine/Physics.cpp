// Point tests against box colliders and the choice of the topmost one.
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace engine {

// Finds the box colliders under a world point by testing each one in its own local space.
// RaycastAll walks the world's components, keeps the active colliders that contain the point and
// sorts them topmost first; both RaycastTopmost forms end there and take the front entry. A
// collider whose matrix has no inverse is not hit.
bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    const auto inverse = transform().localToWorld().Inverse();
    if (!inverse) return false;  // squashed to nothing
    const Vec2 local = inverse->TransformPoint(worldPoint) - offset;
    const float hx = std::abs(size.x) * 0.5f;
    const float hy = std::abs(size.y) * 0.5f;
    // Edges count as inside: a size of 2 by 1 accepts local x from -1 to 1 and y from -0.5 to 0.5.
    return local.x >= -hx && local.x <= hx && local.y >= -hy && local.y <= hy;
}

std::vector<BoxCollider2D*> Physics::RaycastAll(Vec2 worldPoint) {
    struct Hit {
        BoxCollider2D* collider;
        float z;
        std::size_t sequence;
    };
    std::vector<Component*> components;
    World::Shared().CollectComponents(components);
    std::vector<Hit> hits;
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The role check has to come first, since the static_cast below does no check of its own.
        if (components[i]->scanRole() != Component::ScanRole::Collider) continue;
        auto* box = static_cast<BoxCollider2D*>(components[i]);
        if (!box->isActiveAndEnabled() || !box->OverlapPoint(worldPoint)) continue;
        hits.push_back({box, box->transform().position().z, i});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.collider->order != b.collider->order) return a.collider->order > b.collider->order;
        // Sequence numbers are unique, so no two hits tie and the unstable std::sort still gives a
        // repeatable order.
        return a.sequence > b.sequence;
    });
    std::vector<BoxCollider2D*> result;
    result.reserve(hits.size());
    for (const Hit& h : hits) result.push_back(h.collider);
    return result;
}

BoxCollider2D* Physics::RaycastTopmost(Vec2 worldPoint) {
    const auto all = RaycastAll(worldPoint);
    return all.empty() ? nullptr : all.front();
}

BoxCollider2D* Physics::RaycastTopmost(const Camera& camera, Vec2 screenPoint) {
    return RaycastTopmost(camera.ScreenToWorldPoint(screenPoint));
}

}  // namespace engine
