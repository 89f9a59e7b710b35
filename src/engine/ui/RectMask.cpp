// Clips everything drawn below its object to a rectangle (the window of a scroll list).
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine::ui {

// Turns all four corners into world space and keeps the smallest and largest x and y. A 4 by 2
// mask turned 90 degrees therefore yields a box 2 wide and 4 high.
Rect RectMask::WorldRect() const {
    const Mat3 m = transform().localToWorld();
    const Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // The bounds start from a real corner; starting from zero would stretch the box to the world
    // origin.
    Vec2 lo = m.TransformPoint(corners[0]);
    Vec2 hi = lo;
    for (const Vec2& c : corners) {
        const Vec2 p = m.TransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Starts at the object itself, so a mask on that object clips it too.
std::optional<Rect> RectMask::ClipFor(const GameObject& object) {
    std::optional<Rect> clip;
    for (const GameObject* o = &object; o != nullptr; o = o->transform().parentObject()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        const Rect r = mask->WorldRect();
        if (!clip) {
            clip = r;
            continue;
        }
        const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        const float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
        // Masks that do not meet leave an empty clip, not an absent one: spans 0..4 and 6..9 give
        // x0 = 6, x1 = 4 and width 0.
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    return clip;
}

}  // namespace engine::ui
