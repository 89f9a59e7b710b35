// Finds the UI element a touch lands on: the topmost raycast target under a point.
#include "engine/ui/UiPicking.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

Graphic* UiPicking::TopmostAt(Vec2 worldPoint) {
    Graphic* best = nullptr;
    DrawKey bestKey;
    RenderList::ForEachDrawable([&](Component& component, const DrawKey& key) {
        auto* graphic = dynamic_cast<Graphic*>(&component);
        if (!graphic || !graphic->raycastTarget || !graphic->ContainsWorldPoint(worldPoint)) return;
        // Parts of a scroll list scrolled out of its window cannot be touched.
        if (const auto clip = RectMask::ClipFor(graphic->gameObject()); clip && !clip->Contains(worldPoint))
            return;
        // Later in the drawing order is on top; equal keys cannot happen (sequences differ).
        if (!best || bestKey < key) {
            best = graphic;
            bestKey = key;
        }
    });
    return best;
}

Graphic* UiPicking::TopmostAtScreen(Vec2 screenPoint) {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    return TopmostAt(camera->ScreenToWorldPoint(screenPoint));
}

}  // namespace engine::ui
