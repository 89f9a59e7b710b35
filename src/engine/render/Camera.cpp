// The orthographic camera: what part of the world is visible and where it lands on the screen.
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    // The world keeps the cameras of active objects listed, so this is a walk over a few cameras.
    const std::vector<Camera*>& cameras = World::Shared().cameras();
    for (Camera* camera : cameras) {
        if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

Rect Camera::worldRect() const {
    const Vec3 centre = transform().position();
    return {centre.x - viewWidth() * 0.5f, centre.y - viewHeight() * 0.5f, viewWidth(), viewHeight()};
}

Rect Camera::PixelRectFor(int screenWidth, int screenHeight) const {
    const float sw = static_cast<float>(screenWidth);
    const float sh = static_cast<float>(screenHeight);
    if (sw <= 0.0f || sh <= 0.0f || aspect <= 0.0f)
        return {0.0f, 0.0f, std::max(sw, 0.0f), std::max(sh, 0.0f)};
    if (sw / sh > aspect) {
        // Wider than the layout: bars left and right.
        const float w = sh * aspect;
        return {(sw - w) * 0.5f, 0.0f, w, sh};
    }
    // Taller (or exactly the shape): bars above and below.
    const float h = sw / aspect;
    return {0.0f, (sh - h) * 0.5f, sw, h};
}

Rect Camera::pixelRect() const {
    return PixelRectFor(Screen::width(), Screen::height());
}

float Camera::pixelsPerUnit() const {
    return pixelRect().h / viewHeight();
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    const Rect pixels = pixelRect();
    const Rect world = worldRect();
    const float u = (screenPoint.x - pixels.x) / pixels.w;
    const float v = (screenPoint.y - pixels.y) / pixels.h;
    return {world.x + u * world.w, world.y + v * world.h, screenPoint.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Rect pixels = pixelRect();
    const Rect world = worldRect();
    const float u = (worldPoint.x - world.x) / world.w;
    const float v = (worldPoint.y - world.y) / world.h;
    return {pixels.x + u * pixels.w, pixels.y + v * pixels.h, worldPoint.z};
}

}  // namespace engine
