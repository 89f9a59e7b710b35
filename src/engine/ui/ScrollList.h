// A vertical list the touch scrolls: its content moves inside a clipped window and glides after a flick.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine::ui {

// Put it on the window object (with a RectMask of the same size); `content` is a child whose local y is
// moved: 0 shows the top of the content, (contentHeight - viewport height) its bottom. A drag that begins
// inside the window scrolls; when it is let go the list keeps its speed and slows down (to a tenth in
// about a third of a second). Buttons inside do not click once the touch has moved more than
// kDragThreshold world units (see Button).
class ScrollList : public Clonable<ScrollList> {
  public:
    static constexpr float kDragThreshold = 0.3f;

    Ref<GameObject> content;
    Vec2 viewportSize{10.0f, 10.0f};
    float contentHeight = 0.0f;
    // Per second, the share of the glide speed that remains.
    float decelerationRate = 0.001f;

    // Scrolled distance from the top, 0..maxScroll().
    [[nodiscard]] float scroll() const { return scroll_; }
    [[nodiscard]] float maxScroll() const;
    // Jumps there and stops any glide.
    void SetScroll(float distance);
    // 0 at the top, 1 at the bottom.
    void SetNormalizedPosition(float position);
    [[nodiscard]] bool dragging() const { return dragging_; }
    [[nodiscard]] float velocity() const { return velocity_; }

    void Update() override;

  private:
    void MoveTo(float distance);
    float scroll_ = 0.0f;
    float velocity_ = 0.0f;  // world units a second, positive scrolls down the content
    bool dragging_ = false;
    float lastY_ = 0.0f;
};

}  // namespace engine::ui
