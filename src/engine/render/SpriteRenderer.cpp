// Draws one sprite from the resource registry at its object's transform.
#include "engine/render/SpriteRenderer.h"

#include "engine/render/ResourceRegistry.h"

namespace engine {

Vec2 SpriteRenderer::DrawSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (const SpriteShape* found = ResourceRegistry::Shared().FindSpriteShape(sprite)) {
        return {found->worldWidth(), found->worldHeight()};
    }
    return Vec2::One();
}

}  // namespace engine
