// The list of live components in hierarchy order, kept current by the engine's lifecycle bookkeeping.
#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <cassert>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

const GameObject* ParentOf(const GameObject* o) {
    return o->transform().parentObject();
}

std::size_t DepthOf(const GameObject* o) {
    std::size_t depth = 0;
    for (o = ParentOf(o); o != nullptr; o = ParentOf(o)) ++depth;
    return depth;
}

// Which of two siblings comes first in their parent's list (or the world's roots).
bool SiblingBefore(const GameObject* a, const GameObject* b, const GameObject* parent,
                   const std::vector<std::shared_ptr<GameObject>>& roots) {
    if (parent == nullptr) {
        for (const auto& r : roots) {
            if (r.get() == a) return true;
            if (r.get() == b) return false;
        }
        return false;
    }
    const Transform& t = parent->transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        const GameObject* child = &t.GetChild(i).gameObject();
        if (child == a) return true;
        if (child == b) return false;
    }
    return false;
}

std::size_t IndexOnObject(const Component& c) {
    const auto& list = c.gameObject().components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &c) return i;
    }
    return list.size();
}

// True when `a` comes before `b` in hierarchy order: lift the deeper object to the other's depth, then
// both to their first common parent, and see which branch comes first there.
bool HierarchyBefore(const Component& a, const Component& b,
                     const std::vector<std::shared_ptr<GameObject>>& roots) {
    const GameObject* x = &a.gameObject();
    const GameObject* y = &b.gameObject();
    if (x == y) return IndexOnObject(a) < IndexOnObject(b);
    std::size_t dx = DepthOf(x);
    std::size_t dy = DepthOf(y);
    for (; dx > dy; --dx) x = ParentOf(x);
    if (x == &b.gameObject()) return false;  // b's object is an ancestor of a's: parents first
    for (; dy > dx; --dy) y = ParentOf(y);
    if (y == &a.gameObject()) return true;
    while (ParentOf(x) != ParentOf(y)) {
        x = ParentOf(x);
        y = ParentOf(y);
    }
    return SiblingBefore(x, y, ParentOf(x), roots);
}

template <class T>
void InsertInOrder(std::vector<T*>& list, T& item, const std::vector<std::shared_ptr<GameObject>>& roots) {
    const auto at = std::upper_bound(list.begin(), list.end(), &item,
                                     [&](const T* x, const T* y) { return HierarchyBefore(*x, *y, roots); });
    list.insert(at, &item);
}

// Every component of the objects active in the hierarchy that is listed, in hierarchy order.
void CollectListed(const GameObject& o, std::vector<Component*>& out) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (c->listed()) out.push_back(c.get());
    const Transform& t = o.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) CollectListed(t.GetChild(i).gameObject(), out);
}

}  // namespace

void ComponentRegistry::Add(Component& component) {
    if (component.listed()) return;
    component.SetListed(true);
    ++count_;
    ++changes_;
    const auto& roots = World::Shared().roots();
    auto* camera = dynamic_cast<Camera*>(&component);
    if (orderStale_) {
        // The whole order is read again before the next use: no place to find now.
        live_.push_back(&component);
        if (camera != nullptr) cameras_.push_back(camera);
        return;
    }
    Compact();
    InsertInOrder(live_, component, roots);
    if (camera != nullptr) InsertInOrder(cameras_, *camera, roots);
}

void ComponentRegistry::Remove(Component& component) {
    if (!component.listed()) return;
    component.SetListed(false);
    --count_;
    ++changes_;
    // Compared as components: no cast needed to find it among the cameras.
    std::erase_if(cameras_, [&](const Camera* camera) { return camera == &component; });
    // A stale list is read again from the hierarchy before its next use, which leaves this one out.
    if (orderStale_) return;
    // Holes keep the other entries' places; a list being copied by a caller is never touched.
    const auto it = std::find(live_.begin(), live_.end(), &component);
    assert(it != live_.end() && "a listed component missing from the registry");
    if (it != live_.end()) {
        *it = nullptr;
        hasHoles_ = true;
    }
}

void ComponentRegistry::Clear() {
    // A stale list may still hold components removed (and freed) since it was last read, so only a
    // current one is walked; the world clears it after destroying everything, when nothing is listed.
    assert((!orderStale_ || count_ == 0) && "a stale registry cleared with components still listed");
    if (!orderStale_)
        for (Component* c : live_)
            if (c != nullptr) c->SetListed(false);
    live_.clear();
    cameras_.clear();
    count_ = 0;
    ++changes_;  // never reset: answers kept from an earlier world never look current
    orderStale_ = false;
    hasHoles_ = false;
}

void ComponentRegistry::Compact() {
    if (!hasHoles_) return;
    std::erase(live_, nullptr);
    hasHoles_ = false;
}

void ComponentRegistry::Refresh(const std::vector<std::shared_ptr<GameObject>>& roots) {
    if (orderStale_) {
        live_.clear();
        for (const auto& root : roots) CollectListed(*root, live_);
        assert(live_.size() == count_ && "the registry lost track of a component");
        // The listed cameras are already known; only their order is read again (no cast per component).
        std::vector<Camera*> ordered;
        ordered.reserve(cameras_.size());
        for (Component* c : live_)
            for (Camera* camera : cameras_)
                if (camera == c) ordered.push_back(camera);
        cameras_ = std::move(ordered);
        orderStale_ = false;
        hasHoles_ = false;
        return;
    }
    Compact();
}

const std::vector<Component*>& ComponentRegistry::InHierarchyOrder(
    const std::vector<std::shared_ptr<GameObject>>& roots) {
    Refresh(roots);
    return live_;
}

const std::vector<Camera*>& ComponentRegistry::Cameras(
    const std::vector<std::shared_ptr<GameObject>>& roots) {
    Refresh(roots);
    return cameras_;
}

}  // namespace engine
