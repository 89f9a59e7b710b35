// Pools of inactive copies of template objects, handed out by pool index and given back by deactivation.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

// One pool's description: what to copy, how many copies to make at creation, and whether it may grow.
struct ObjectPoolItem {
    ObjectPoolItem() = default;
    ObjectPoolItem(Ref<GameObject> templateObject, int amount, bool expand)
        : objectToPool(std::move(templateObject)), amountToPool(amount), shouldExpand(expand) {}

    Ref<GameObject> objectToPool;
    int amountToPool = 0;
    bool shouldExpand = false;
};

// The game scene's pool object. Copies are made with Instantiate, placed under the pool's object and
// switched off. A copy counts as free while it is inactive (its own active flag); the caller activates
// what it gets and deactivates it to give it back. A copy destroyed by its user is never handed out again.
class ObjectPooler : public Clonable<ObjectPooler> {
  public:
    explicit ObjectPooler(std::vector<ObjectPoolItem> items = {}) : itemsToPool(std::move(items)) {}

    // The pool of the running game scene (the last one created that still lives), or nullptr.
    [[nodiscard]] static ObjectPooler* SharedInstance();

    std::vector<ObjectPoolItem> itemsToPool;

    // Fills every described pool: amountToPool inactive copies each; each last-position starts at 0.
    void Awake() override;

    // Appends a pool of max(amount, 2) copies of the template and answers its index.
    int AddObject(const Ref<GameObject>& templateObject, int amount, bool expand);

    // Looks at the copies after the pool's last-position, cycling, at most (pool size - 1) of them (the copy
    // at the last-position itself is not looked at); the first inactive one becomes the new last-position
    // and is answered. If none is free: a pool that may expand gets one more inactive copy, appended and
    // answered (the last-position stays); otherwise the answer is absent. An index without a pool is a
    // programming error.
    [[nodiscard]] Ref<GameObject> GetPooledObject(int index);

    [[nodiscard]] const std::vector<Ref<GameObject>>& GetAllPooledObjects(int index) const;
    [[nodiscard]] std::size_t poolCount() const { return pooledObjects_.size(); }
    [[nodiscard]] std::size_t lastPosition(int index) const;

  private:
    [[nodiscard]] Ref<GameObject> MakeCopy(const ObjectPoolItem& item);
    void FillPool(const ObjectPoolItem& item, int amount);
    void FillMissingPools();

    std::vector<std::vector<Ref<GameObject>>> pooledObjects_;
    std::vector<std::size_t> lastPositions_;
};

}  // namespace engine
