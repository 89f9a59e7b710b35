// A vertical list the touch scrolls: its content moves inside a clipped window and glides after a flick.
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace engine::ui {

float ScrollList::maxScroll() const {
    // Content shorter than the window gives 0, which keeps the clamp range in MoveTo valid.
    // Content 25 high in a window 10 high scrolls 15.
    return std::max(0.0f, contentHeight - viewportSize.y);
}

void ScrollList::SetScroll(float distance) {
    // Without this the next Update would glide on from the new place.
    velocity_ = 0.0f;
    MoveTo(distance);
}

void ScrollList::SetNormalizedPosition(float position) {
    SetScroll(Clamp01(position) * maxScroll());
}

// The shared step of jumps, drags and glides, so it leaves velocity_ to its callers.
void ScrollList::MoveTo(float distance) {
    // std::clamp would let a NaN through into the content's position, so non-finite distances go
    // to the top.
    scroll_ = std::isfinite(distance) ? std::clamp(distance, 0.0f, maxScroll()) : 0.0f;
    if (GameObject* moved = content.get()) moved->transform().localPosition.y = scroll_;
}

void ScrollList::Update() {
    const float dt = Time::unscaledDeltaTime();
    const Camera* camera = Camera::main();
    if (camera && Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        const Vec2 world = camera->ScreenToWorldPoint(touch.position);
        if (touch.phase == TouchPhase::Began) {
            const auto inverse = transform().localToWorld().Inverse();
            // With no inverse the point is put far outside the window, so no drag begins.
            const Vec2 local = inverse ? inverse->TransformPoint(world) : Vec2(1e9f, 1e9f);
            dragging_ =
                std::abs(local.x) <= viewportSize.x * 0.5f && std::abs(local.y) <= viewportSize.y * 0.5f;
            if (dragging_) velocity_ = 0.0f;
            lastY_ = world.y;
        } else if (dragging_ && touch.phase == TouchPhase::Moved) {
            // Drag distances are in world units, while the hit test above works in the window's
            // local space.
            const float dy = world.y - lastY_;
            lastY_ = world.y;
            MoveTo(scroll_ + dy);
            // The last move sets the glide speed: 0.2 units in 0.02 s gives 10 units a second. A
            // zero dt keeps the earlier speed.
            if (dt > 0.0f) velocity_ = dy / dt;
            return;
        } else if (dragging_ && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
            // Control falls through to the glide below, so a flick moves on in the frame it is
            // released.
            dragging_ = false;
            if (touch.phase == TouchPhase::Canceled) velocity_ = 0.0f;
        } else if (dragging_ && touch.phase == TouchPhase::Stationary) {
            velocity_ = 0.0f;  // held still: no glide when let go
            return;
        }
    }
    if (dragging_ || velocity_ == 0.0f || dt <= 0.0f) return;
    MoveTo(scroll_ + velocity_ * dt);
    // The power of dt makes the slowdown independent of the frame rate: at 0.001, two steps of 1/6
    // s leave the same tenth as one of 1/3 s.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < 0.05f || scroll_ <= 0.0f || scroll_ >= maxScroll()) velocity_ = 0.0f;
}

}  // namespace engine::ui
