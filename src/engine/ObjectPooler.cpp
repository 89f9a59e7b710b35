// Filling the pools and the cycling search for a free copy.
#include "engine/ObjectPooler.h"

#include <algorithm>
#include <cassert>

#include "engine/Log.h"

namespace engine {
namespace {

// Keeps a list of copies for each entry of itemsToPool, with pooledObjects_, lastPositions_ and
// itemsToPool sharing one index. Awake publishes the pooler through the shared handle and fills
// the lists; AddObject can append more later. GetPooledObject then cycles on from the last
// position to an inactive copy, or makes one more where the pool may expand. The shared handle
// doesn't own the pooler, so it reads as null once the pooler is destroyed.
Ref<ObjectPooler>& SharedRef() {
    static Ref<ObjectPooler> shared;
    return shared;
}

}  // namespace

ObjectPooler* ObjectPooler::SharedInstance() {
    return SharedRef().get();
}

Ref<GameObject> ObjectPooler::MakeCopy(const ObjectPoolItem& item) {
    GameObject* original = item.objectToPool.get();
    if (original == nullptr) {
        Log::Error("ObjectPooler: the template of a pool is missing; no copy made");
        return {};
    }
    Ref<GameObject> copy = GameObject::Instantiate(*original, &gameObject());
    copy->SetActive(false);
    return copy;
}

// The pool is added even when the template is missing and the list stays empty; skipping it would
// shift the index of each later pool.
void ObjectPooler::FillPool(const ObjectPoolItem& item, int amount) {
    std::vector<Ref<GameObject>> pool;
    for (int i = 0; i < amount; ++i) {
        if (Ref<GameObject> copy = MakeCopy(item)) pool.push_back(std::move(copy));
    }
    pooledObjects_.push_back(std::move(pool));
    lastPositions_.push_back(0);
}

void ObjectPooler::FillMissingPools() {
    while (pooledObjects_.size() < itemsToPool.size()) {
        // The number of filled pools is the index of the next one to fill. The description is
        // copied, so it stays valid if itemsToPool reallocates meanwhile.
        const ObjectPoolItem item = itemsToPool[pooledObjects_.size()];
        FillPool(item, item.amountToPool);
    }
}

void ObjectPooler::Awake() {
    SharedRef() = GetRef<ObjectPooler>();
    FillMissingPools();
}

int ObjectPooler::AddObject(const Ref<GameObject>& templateObject, int amount, bool expand) {
    // Pools described but not filled yet (the object was never active) come first, to keep the indices.
    FillMissingPools();
    // The search skips the copy at the last position, so a pool of one would offer nothing; hence
    // at least two.
    itemsToPool.emplace_back(templateObject, std::max(amount, 2), expand);
    FillMissingPools();
    return static_cast<int>(pooledObjects_.size()) - 1;
}

Ref<GameObject> ObjectPooler::GetPooledObject(int index) {
    assert(index >= 0 && static_cast<std::size_t>(index) < pooledObjects_.size() &&
           "no pool with this index");
    const auto i = static_cast<std::size_t>(index);
    auto& pool = pooledObjects_[i];
    const std::size_t size = pool.size();
    const std::size_t last = lastPositions_[i];
    for (std::size_t step = 1; step < size; ++step) {
        // With 4 copies and last position 2 this visits 3, 0 and 1.
        const std::size_t at = (last + step) % size;
        GameObject* candidate = pool[at].get();
        // A destroyed copy keeps its slot as an expired handle and is passed over.
        if (candidate != nullptr && !candidate->activeSelf()) {
            lastPositions_[i] = at;
            return pool[at];
        }
    }
    if (itemsToPool[i].shouldExpand) {
        Ref<GameObject> copy = MakeCopy(itemsToPool[i]);
        if (copy) pool.push_back(copy);
        return copy;
    }
    return {};
}

const std::vector<Ref<GameObject>>& ObjectPooler::GetAllPooledObjects(int index) const {
    assert(index >= 0 && static_cast<std::size_t>(index) < pooledObjects_.size() &&
           "no pool with this index");
    return pooledObjects_[static_cast<std::size_t>(index)];
}

std::size_t ObjectPooler::lastPosition(int index) const {
    assert(index >= 0 && static_cast<std::size_t>(index) < lastPositions_.size() &&
           "no pool with this index");
    return lastPositions_[static_cast<std::size_t>(index)];
}

}  // namespace engine
