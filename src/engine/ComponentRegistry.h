// The components of the objects active in the hierarchy, kept current as they come and go, so the frame
// loop never has to search the whole hierarchy for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Component;
class GameObject;

// A component is listed while its object is active in the hierarchy and the component is not destroyed
// (disabled ones stay listed: their coroutines and delayed calls still run). Components enter when they
// are added to an active object or their object is activated, and leave when it is deactivated or they
// are destroyed. The list is kept in hierarchy order (parents first, siblings in order, an object's
// components in the order they were added): a newcomer is inserted at its place; a listed subtree that
// moves in the hierarchy (a new parent, another sibling index) makes the list re-read its order from the
// hierarchy once, the next time it is used. Cameras are kept in a short list of their own.
class ComponentRegistry {
  public:
    void Add(Component& component);
    void Remove(Component& component);
    // A subtree with listed components moved in the hierarchy.
    void OrderChanged() {
        orderStale_ = true;
        ++changes_;
    }
    void Clear();

    // The listed components in hierarchy order. Callers that call components while they go over the list
    // copy it first: a callback may add or remove components.
    [[nodiscard]] const std::vector<Component*>& InHierarchyOrder(
        const std::vector<std::shared_ptr<GameObject>>& roots);
    // The listed cameras in hierarchy order.
    [[nodiscard]] const std::vector<Camera*>& Cameras(const std::vector<std::shared_ptr<GameObject>>& roots);

    [[nodiscard]] std::size_t size() const { return count_; }
    // Counts every change of the list (a component in or out, a subtree moved): answers computed from
    // the live components stay good while it stands still.
    [[nodiscard]] std::uint64_t changes() const { return changes_; }

  private:
    void Refresh(const std::vector<std::shared_ptr<GameObject>>& roots);
    void Compact();

    std::vector<Component*> live_;  // removed entries are null until the next compaction
    std::vector<Camera*> cameras_;
    std::size_t count_ = 0;
    std::uint64_t changes_ = 0;
    bool orderStale_ = false;
    bool hasHoles_ = false;
};

}  // namespace engine
