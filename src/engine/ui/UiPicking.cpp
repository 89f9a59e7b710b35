// Finds the UI element a touch lands on: the topmost raycast target under a point.
#include "engine/ui/UiPicking.h"

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

namespace {

// The last answer. In the frame a touch goes down every button asks about the same point; while no
// component came, went or moved in the hierarchy since, the walk over everything drawn is not repeated.
// A position changed within the frame counts from the next frame: the buttons of one frame judge a touch
// against the same picture.
struct LastPick {
    std::int64_t frame = -1;
    std::uint64_t sceneChanges = 0;
    Vec2 point;
    Graphic* hit = nullptr;
};

LastPick& Last() {
    static LastPick last;
    return last;
}

}  // namespace

Graphic* UiPicking::TopmostAt(Vec2 worldPoint) {
    LastPick& last = Last();
    const std::int64_t frame = Time::frameCount();
    const std::uint64_t changes = World::Shared().components().changes();
    if (last.frame == frame && last.sceneChanges == changes && last.point.x == worldPoint.x &&
        last.point.y == worldPoint.y)
        return last.hit;
    Graphic* best = TopmostAtWalked(worldPoint);
    last = LastPick{frame, changes, worldPoint, best};
    return best;
}

Graphic* UiPicking::TopmostAtWalked(Vec2 worldPoint) {
    Graphic* best = nullptr;
    DrawKey bestKey;
    // The world's list of live components is in hierarchy order, as the drawing walks it: among the
    // graphics, the place in the list orders equal layers and orders the same way. Only the graphics
    // under the point get their drawing key.
    std::vector<Component*> listed;
    World::Shared().CollectComponents(listed);
    std::uint64_t sequence = 0;
    for (Component* component : listed) {
        ++sequence;
        if (!component->enabled() || component->destroyed() || component->gameObject().markedForDestroy())
            continue;
        if (component->scanRole() != Component::ScanRole::Graphic) continue;
        auto* graphic = static_cast<Graphic*>(component);
        if (!graphic->raycastTarget || !graphic->ContainsWorldPoint(worldPoint)) continue;
        const Canvas* canvas = graphic->canvas();
        if (!canvas || !canvas->enabled()) continue;  // not drawn
        // Parts of a scroll list scrolled out of its window cannot be touched.
        if (const auto clip = RectMask::ClipFor(graphic->gameObject()); clip && !clip->Contains(worldPoint))
            continue;
        const bool overlay = canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        const DrawKey key{overlay, overlay ? 0 : SortingLayers::RankOf(canvas->sortingLayerName),
                          canvas->sortingOrder, sequence};
        // Later in the drawing order is on top; equal keys cannot happen (sequences differ).
        if (!best || bestKey < key) {
            best = graphic;
            bestKey = key;
        }
    }
    return best;
}

Graphic* UiPicking::TopmostAtScreen(Vec2 screenPoint) {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    return TopmostAt(camera->ScreenToWorldPoint(screenPoint));
}

}  // namespace engine::ui
