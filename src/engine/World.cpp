// The root objects and the end-of-frame destruction of marked objects and components.
#include "engine/World.h"

#include <algorithm>
#include <cassert>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

// The static local is built on the first call and is the same object for each later caller.
World& World::Shared() {
    static World world;
    return world;
}

void World::AddRoot(std::shared_ptr<GameObject> object) {
    roots_.push_back(std::move(object));
}

// Hands ownership to the caller: the pointer is moved out before the emptied slot is erased, so
// the object outlives its removal from the list. The object must be a root.
std::shared_ptr<GameObject> World::TakeRoot(const GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    assert(it != roots_.end() && "a root object missing from the world");
    auto taken = std::move(*it);
    roots_.erase(it);
    return taken;
}

// An object that is not a root also gives 0, the same answer as the first root.
std::size_t World::RootIndex(const GameObject& object) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i].get() == &object) return i;
    }
    return 0;
}

// The index counts positions after the object has been taken out. With roots A, B, C, moving A to
// 2 leaves B, C and then gives B, C, A; a larger index is cut to the end as well.
void World::MoveRoot(const GameObject& object, std::size_t index) {
    if (object.activeInHierarchy()) components_.OrderChanged();
    auto taken = TakeRoot(object);
    const std::size_t to = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(to), std::move(taken));
}

void World::QueueDestroy(GameObject& object) {
    // The mark doubles as the duplicate check, so an object enters the pending list once, and one
    // that DestroyNow is already taking down is not queued again by its own callbacks.
    if (object.markedForDestroy()) return;
    object.MarkForDestroy();
    pendingObjects_.push_back(object.weak_from_this());
}

void World::QueueDestroy(GameObject& object, double atScaledTime) {
    // The object stays unmarked until its time has come; FlushDestroyQueue then passes it to the
    // immediate overload.
    delayedObjects_.push_back({object.weak_from_this(), atScaledTime});
}

void World::QueueDestroy(Component& component) {
    pendingComponents_.push_back(component.weak_from_this());
}

void World::DestroyNow(const std::shared_ptr<GameObject>& object) {
    // OnDisable and OnDestroy of the whole subtree, parents first, then the object leaves its parent.
    object->VisitHierarchy([](GameObject& o) {
        o.MarkForDestroy();
        // Walking by index and reading the size anew each round lets a callback add components
        // without breaking the loop.
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            auto c = o.components()[i];
            c->RunDestroyCallbacks();
        }
    });
    if (GameObject* parent = object->transform().parentObject()) {
        auto& siblings = parent->transform().children_;
        // The caller must hold its own pointer, not a reference into this list or roots_, because
        // the erase may drop the last other owner.
        std::erase_if(siblings, [&](const auto& c) { return c == object; });
    } else {
        std::erase_if(roots_, [&](const auto& r) { return r == object; });
    }
}

void World::FlushDestroyQueue() {
    const double now = Time::timeAsDouble();
    // Runs once, before the loop below, so a delayed entry added by a callback waits for the next
    // flush. The small tolerance lets an object due at 2.0 go when the clock reads 1.9999995.
    for (auto it = delayedObjects_.begin(); it != delayedObjects_.end();) {
        if (it->object.expired()) {
            it = delayedObjects_.erase(it);
        } else if (it->atScaledTime <= now + 1e-6) {
            auto object = it->object.lock();
            it = delayedObjects_.erase(it);
            QueueDestroy(*object);
        } else {
            ++it;
        }
    }
    // OnDestroy callbacks may queue more; keep going until nothing is left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // The batch is moved to a local list because callbacks may push to the member while it is
        // being walked. Components go before objects in each pass.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (const auto& weak : components) {
            auto c = weak.lock();
            // A component can be queued twice or go away with its object, so entries that are gone
            // or already destroyed are passed over.
            if (!c || c->destroyed()) continue;
            c->RunDestroyCallbacks();
            GameObject& owner = c->gameObject();
            owner.RemoveComponent(*c);
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (const auto& weak : objects) {
            // Holding the pointer keeps the object alive until its callbacks have returned.
            if (auto object = weak.lock()) DestroyNow(object);
        }
    }
}

void World::DestroySceneObjects() {
    // A copy is walked because DestroyNow erases from roots_; it also keeps the objects alive
    // until the loop ends.
    const auto roots = roots_;
    for (const auto& root : roots) {
        if (!root->keptOnLoad()) DestroyNow(root);
    }
}

void World::Clear() {
    // Callbacks run while every object still exists, then everything goes.
    while (!roots_.empty()) {
        const auto roots = roots_;
        for (const auto& root : roots) DestroyNow(root);
    }
    // Callbacks may have queued more in the loop above; with the objects gone, those entries are
    // dropped unprocessed.
    pendingObjects_.clear();
    pendingComponents_.clear();
    delayedObjects_.clear();
    components_.Clear();
}

void World::CollectComponents(std::vector<Component*>& out) {
    out = components_.InHierarchyOrder(roots_);
}

}  // namespace engine
