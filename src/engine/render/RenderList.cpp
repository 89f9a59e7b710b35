// Everything to draw this frame, back to front, collected from the active objects' renderers.
#include "engine/render/RenderList.h"

#include <algorithm>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// Touching edges count as overlapping, so an item exactly on the border, or one with zero width
// inside the area, is kept.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

// One sprite quad per live particle, in world space (the burst's object only says where they were thrown).
void AppendParticles(const ParticleBurst& burst, std::vector<DrawItem>& out) {
    const BurstSettings& settings = burst.settings;
    if (settings.sprite.empty()) return;
    for (const Particle& particle : burst.particles()) {
        // Particles that have shrunk to nothing or faded out make no item, so they do not enter
        // the culled count either.
        if (particle.size <= 0.0f || particle.color.a <= 0.0f) continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        // The transform carries position and rotation only; the particle's size goes into the quad
        // itself, so scaling here as well would apply it twice.
        item.transform = Mat3::TRS(particle.position, particle.rotation, Vec2::One());
        item.size = {particle.size, particle.size};
        item.color = particle.color;
        item.sprite = settings.sprite;
        out.push_back(std::move(item));
    }
}

}  // namespace

Rect WorldBounds(const DrawItem& item) {
    const Vec2 half = item.size * 0.5f;
    const Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    Vec2 lo = item.transform.TransformPoint(corners[0]);
    Vec2 hi = lo;
    for (const Vec2& corner : corners) {
        const Vec2 p = item.transform.TransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (item.kind == DrawItem::Kind::Text) {
        // A text may run past its box; allow for a generous overflow before leaving it out.
        const float slack = item.fontSize * static_cast<float>(item.text.size());
        // The slack allows one full font size of width per byte of text, on both sides: five
        // letters at size 0.5 widen the box by 2.5 left and right. Vertically it is one font size
        // each way.
        lo = lo - Vec2{slack, item.fontSize};
        hi = hi + Vec2{slack, item.fontSize};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Visits enabled sprite renderers, particle bursts and UI graphics of active objects in hierarchy
// order, passing each its sort key. The sequence number rises with every visit, so drawables equal
// in layer and order keep the order of the walk.
void RenderList::ForEachDrawable(const std::function<void(Component&, const DrawKey&)>& visit) {
    std::uint64_t sequence = 0;
    // Copy the roots: a visitor must not change the hierarchy, but this keeps the walk safe regardless.
    const auto roots = World::Shared().roots();
    for (const auto& root : roots) {
        root->VisitHierarchy([&](GameObject& object) {
            if (!object.activeInHierarchy() || object.markedForDestroy()) return;
            for (const auto& component : object.components()) {
                if (!component->enabled()) continue;
                if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
                    visit(*component, DrawKey{false, SortingLayers::RankOf(sprite->sortingLayerName),
                                              sprite->sortingOrder, sequence++});
                } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(component.get())) {
                    visit(*component, DrawKey{false, SortingLayers::RankOf(burst->settings.sortingLayerName),
                                              burst->settings.sortingOrder, sequence++});
                } else if (const auto* graphic = dynamic_cast<const ui::Graphic*>(component.get())) {
                    const ui::Canvas* canvas = graphic->canvas();
                    // A graphic draws through its canvas: with none, or a disabled one, it is
                    // skipped and uses up no sequence number.
                    if (!canvas || !canvas->enabled()) continue;
                    const bool overlay = canvas->renderMode == ui::Canvas::RenderMode::ScreenSpaceOverlay;
                    // Graphics take layer and order from their canvas, not from themselves, so
                    // within one canvas only the sequence separates them. Overlay canvases ignore
                    // sorting layers and use rank 0.
                    visit(*component,
                          DrawKey{overlay, overlay ? 0 : SortingLayers::RankOf(canvas->sortingLayerName),
                                  canvas->sortingOrder, sequence++});
                }
            }
        });
    }
}

// Collects items in walk order, drops those out of sight, then sorts the rest. Without a camera
// there is no view test, and only mask clipping can cull.
RenderList RenderList::Build(const Camera* camera) {
    RenderList list;
    const std::optional<Rect> view = camera ? std::optional<Rect>(camera->worldRect()) : std::nullopt;
    std::vector<std::pair<DrawKey, std::size_t>> keys;
    std::unordered_set<const void*> owners;
    std::vector<DrawItem> made;
    ForEachDrawable([&](Component& component, const DrawKey& key) {
        // One buffer serves all components, so it must be emptied before each or the previous
        // component's items would be added again.
        made.clear();
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&component)) {
            if (sprite->sprite.empty() || sprite->color.a <= 0.0f) return;
            DrawItem item;
            item.kind = DrawItem::Kind::Sprite;
            item.transform = sprite->transform().localToWorld();
            item.size = sprite->DrawSize();
            item.color = sprite->color;
            item.sprite = sprite->sprite;
            item.flipX = sprite->flipX;
            item.flipY = sprite->flipY;
            item.sliced = sprite->drawMode == SpriteRenderer::DrawMode::Sliced;
            made.push_back(std::move(item));
        } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(&component)) {
            AppendParticles(*burst, made);
        } else if (const auto* graphic = dynamic_cast<const ui::Graphic*>(&component)) {
            graphic->AppendDrawItems(made);
        }
        // The mask belongs to the object, so it is looked up once for all its items, and not at
        // all when there are none.
        const std::optional<Rect> clip =
            made.empty() ? std::nullopt : ui::RectMask::ClipFor(component.gameObject());
        for (auto& item : made) {
            item.clip = clip;
            // The view and the mask are tested separately against the item's bounds. An item
            // partly inside both is kept whole here and carries the clip rectangle along for the
            // drawing.
            if ((view && !Overlaps(WorldBounds(item), *view)) ||
                (clip && !Overlaps(WorldBounds(item), *clip))) {
                ++list.culled_;
                continue;
            }
            item.overlay = key.overlay;
            item.layerRank = key.layerRank;
            item.order = key.order;
            item.sequence = key.sequence;
            item.owner = &component.gameObject();
            owners.insert(item.owner);
            // The index is the position the item is about to take, so this must run before the
            // push_back below.
            keys.emplace_back(key, list.items_.size());
            list.items_.push_back(std::move(item));
        }
    });
    // Stable: items of one renderer keep the order it appended them in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only the small key and index pairs were sorted; each item, with its strings, is now moved
    // once into its final place.
    std::vector<DrawItem> sorted;
    sorted.reserve(list.items_.size());
    for (const auto& [key, index] : keys) sorted.push_back(std::move(list.items_[index]));
    list.items_ = std::move(sorted);
    // Counts distinct objects with at least one item kept, so a burst of 50 visible particles
    // counts as one.
    list.objectCount_ = owners.size();
    return list;
}

}  // namespace engine
