// Everything to draw this frame, back to front, collected from the active objects' renderers.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawItem.h"

namespace engine {

class Camera;
class Component;

// Where a renderer sits in the drawing order; items draw in increasing key order.
struct DrawKey {
    bool overlay = false;
    int layerRank = 0;
    int order = 0;
    std::uint64_t sequence = 0;

    friend bool operator<(const DrawKey& a, const DrawKey& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    }
};

// Ordering rules:
// - sprites (SpriteRenderer) sort by their sorting layer's rank, then sortingOrder;
// - UI elements sort at their canvas's layer and order; overlay canvases come after everything else;
// - particle bursts (ParticleBurst) sort by their settings' sorting layer and order, one quad per live
//   particle in world space, in the order the burst holds them;
// - equal keys keep hierarchy order (parents before children, siblings in order), so later draws on top.
// Only enabled renderers on objects active in the hierarchy take part; UI elements need an enabled canvas.
class RenderList {
  public:
    // Collects the current world. With a camera, items whose bounds lie wholly outside its view are left out.
    static RenderList Build(const Camera* camera = nullptr);

    // Calls visit for every drawable component (SpriteRenderer, ParticleBurst or ui::Graphic) that takes
    // part, with its key, in hierarchy order (not sorted).
    static void ForEachDrawable(const std::function<void(Component&, const DrawKey&)>& visit);

    [[nodiscard]] const std::vector<DrawItem>& items() const { return items_; }
    [[nodiscard]] std::size_t size() const { return items_.size(); }
    // Distinct objects that contributed at least one item.
    [[nodiscard]] std::size_t objectCount() const { return objectCount_; }
    [[nodiscard]] std::size_t culledCount() const { return culled_; }

  private:
    std::vector<DrawItem> items_;
    std::size_t objectCount_ = 0;
    std::size_t culled_ = 0;
};

// The axis-aligned world bounds of an item's quad.
[[nodiscard]] Rect WorldBounds(const DrawItem& item);

}  // namespace engine
