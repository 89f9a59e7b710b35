// Creation, activation, copying, lookup and destruction requests of game objects.
#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

// Sets only the upward link. Entering the parent's child list or the world's roots is left to
// Create and Instantiate, which hold the shared_ptr those lists need.
GameObject::GameObject(std::string name, GameObject* parent) : name_(std::move(name)), transform_(*this) {
    transform_.parent_ = parent;
    activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(std::move(name), parent);
    // Taken before the moves below, which leave `object` empty.
    Ref<GameObject> ref(object);
    if (parent == nullptr) {
        World::Shared().AddRoot(std::move(object));
    } else {
        parent->transform_.children_.push_back(std::move(object));
    }
    return ref;
}

// Copies an object and, by recursion, its children, skipping whatever is already marked for
// destruction. The result has no parent, is in no list and is inactive, so the caller must place
// it and then refresh its active state. keptOnLoad_ is not copied.
std::shared_ptr<GameObject> GameObject::CloneTree(const GameObject& original) {
    auto copy = std::make_shared<GameObject>(original.name_, nullptr);
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    // Not active until the copy is in place, so no callback runs on a half-built copy.
    copy->activeInHierarchy_ = false;
    copy->transform_.localPosition = original.transform_.localPosition;
    copy->transform_.localEulerZ = original.transform_.localEulerZ;
    copy->transform_.localScale = original.transform_.localScale;
    for (const auto& c : original.components_) {
        if (c->destroyed()) continue;
        auto cloned = c->Clone();
        [[maybe_unused]] const Component& made = *cloned;
        [[maybe_unused]] const Component& from = *c;
        // typeid on a reference gives the dynamic class, so this catches a subclass that merely
        // inherits its base's Clone and would lose its own part in the copy.
        assert(typeid(made) == typeid(from) &&
               "Clone made a different class: derive the subclass from Clonable<Subclass, Base>");
        // Unlike AttachComponent, no SyncLifecycle follows here. It comes from
        // RefreshActiveInHierarchy once the whole tree is placed.
        cloned->Attach(*copy);
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : original.transform_.children_) {
        if (child->markedForDestroy_) continue;
        auto childCopy = CloneTree(*child);
        childCopy->transform_.parent_ = copy.get();
        copy->transform_.children_.push_back(std::move(childCopy));
    }
    return copy;
}

Ref<GameObject> GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = CloneTree(original);
    // Moving the shared_ptr does not move the object, so this reference still holds after `copy`
    // has been handed over.
    GameObject& placed = *copy;
    Ref<GameObject> ref(copy);
    placed.transform_.parent_ = parent;
    if (parent == nullptr) {
        World::Shared().AddRoot(std::move(copy));
    } else {
        parent->transform_.children_.push_back(std::move(copy));
    }
    // Must come after placing, as it reads the parent's state. If the copy's own switch and its
    // parent are both on, the flag flips from false to true and the lifecycle runs down the tree;
    // otherwise nothing changes and no callback runs.
    placed.RefreshActiveInHierarchy();
    return ref;
}

void GameObject::Destroy(GameObject& object) {
    World::Shared().QueueDestroy(object);
}

void GameObject::Destroy(GameObject& object, float delaySeconds) {
    // A zero or negative delay goes to the plain queue. Otherwise the deadline is on the scaled
    // clock: 2.5 seconds asked for at 10.0 gives 12.5.
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    World::Shared().QueueDestroy(object, Time::timeAsDouble() + static_cast<double>(delaySeconds));
}

void GameObject::Destroy(Component& component) {
    World::Shared().QueueDestroy(component);
}

namespace {

// Depth first, an object before its children and siblings in order. An inactive object ends its
// whole branch, since nothing below it can be active in the hierarchy.
template <class Pred>
GameObject* FindFirst(GameObject& object, const Pred& pred) {
    if (!object.activeInHierarchy()) return nullptr;
    if (pred(object)) return &object;
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
        if (GameObject* found = FindFirst(object.transform().GetChild(i).gameObject(), pred)) return found;
    }
    return nullptr;
}

}  // namespace

Ref<GameObject> GameObject::Find(std::string_view name) {
    for (const auto& root : World::Shared().roots()) {
        if (GameObject* found = FindFirst(*root, [&](const GameObject& o) { return o.name_ == name; })) {
            return found->GetRef();
        }
    }
    return {};
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    for (const auto& root : World::Shared().roots()) {
        if (GameObject* found = FindFirst(*root, [&](const GameObject& o) { return o.tag_ == tag; })) {
            return found->GetRef();
        }
    }
    return {};
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    for (const auto& root : World::Shared().roots()) {
        root->VisitHierarchy([&](GameObject& o) {
            if (o.activeInHierarchy_ && o.tag_ == tag) found.push_back(o.GetRef());
        });
    }
    return found;
}

// The flag goes on the topmost ancestor alone: for A > B > C, passing C marks A.
void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform_.parent_ != nullptr) root = root->transform_.parent_;
    root->keptOnLoad_ = true;
}

void GameObject::SetActive(bool active) {
    // Compares the object's own switch, not its effective state. Under an inactive parent,
    // switching on only records the wish, and the effective state follows when the parent is
    // activated.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = transform_.parent_;
    const bool now = activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
    // Also prunes the recursion: when a parent is activated, a child whose own switch is off stays
    // false and its subtree is not visited.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so they see the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children (those already see the new state).
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A copy of the shared_ptr, so the component outlives its own callback even if that
        // removes it from the list or makes the vector reallocate.
        auto component = components_[i];
        if (!now) component->StopAllCoroutines();
        component->SyncLifecycle();
        // A callback may have switched the object back; the nested call has done the rest then.
        if (activeInHierarchy_ != now) return;
    }
    // Children follow only after the object's own components, on activation and deactivation
    // alike.
    for (std::size_t i = 0; i < transform_.children_.size(); ++i) {
        auto child = transform_.children_[i];
        child->RefreshActiveInHierarchy();
        if (activeInHierarchy_ != now) return;
    }
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
    component->Attach(*this);
    // Listed before SyncLifecycle, so callbacks can already find it on the object, and the
    // registry can read its position from this list when ordering components.
    components_.push_back(component);
    component->SyncLifecycle();
}

void GameObject::RemoveComponent(const Component& component) {
    // Drops this object's ownership and nothing more: no callback runs here, and the reference
    // passed in may dangle afterwards. A component that is not in the list changes nothing.
    std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
}

}  // namespace engine
