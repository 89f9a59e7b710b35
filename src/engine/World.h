// The objects of the running game: the root objects, what waits for destruction, and the
// snapshots the frame loop walks. One per process; Engine clears it when it starts and ends.
#pragma once

#include <memory>
#include <vector>

#include "engine/ComponentRegistry.h"

namespace engine {

class GameObject;
class Component;
class Camera;

class World {
  public:
    static World& Shared();

    [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // Root list bookkeeping for GameObject and Transform.
    void AddRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> TakeRoot(const GameObject& object);
    [[nodiscard]] std::size_t RootIndex(const GameObject& object) const;
    void MoveRoot(const GameObject& object, std::size_t index);

    void QueueDestroy(GameObject& object);
    void QueueDestroy(GameObject& object, double atScaledTime);
    void QueueDestroy(Component& component);
    // Destroys everything queued (and what OnDestroy callbacks queue in turn).
    void FlushDestroyQueue();
    // Destroys every root object not kept across scene loads, at once.
    void DestroySceneObjects();
    // Destroys every object at once (engine start and end, tests).
    void Clear();

    // Every component of the objects active in the hierarchy, in hierarchy order (parents first), into `out`.
    // The list is kept current as components and objects come and go (ComponentRegistry); nothing is
    // searched.
    void CollectComponents(std::vector<Component*>& out);
    [[nodiscard]] ComponentRegistry& components() { return components_; }
    // The cameras on objects active in the hierarchy, in hierarchy order.
    [[nodiscard]] const std::vector<Camera*>& cameras() { return components_.Cameras(roots_); }

  private:
    void DestroyNow(const std::shared_ptr<GameObject>& object);

    struct DelayedDestroy {
        std::weak_ptr<GameObject> object;
        double atScaledTime;
    };

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<GameObject>> pendingObjects_;
    std::vector<DelayedDestroy> delayedObjects_;
    std::vector<std::weak_ptr<Component>> pendingComponents_;
    ComponentRegistry components_;
};

}  // namespace engine
