// A named object in the scene: tag, active flag, a transform, its components and its children.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    // Creates an active object at the root of the scene or under `parent` (local position zero).
    static Ref<GameObject> Create(std::string name, GameObject* parent = nullptr);

    // Deep copy: name, tag, active flag, local transform, every component (Clone) and every child.
    // The copy goes under `parent` (or the root) with the template's local transform values; the
    // copies' Awake/OnEnable run once the whole copy is in place, if it is active in the hierarchy.
    // References that components hold are copied as they are (they still point at the originals).
    static Ref<GameObject> Instantiate(const GameObject& original, GameObject* parent = nullptr);

    // Marks for destruction at the end of the frame; children go with their object.
    // Until then the object still works and can be found; afterwards every Ref to it reads absent.
    static void Destroy(GameObject& object);
    // Marks for destruction once `delaySeconds` of scaled time have passed.
    static void Destroy(GameObject& object, float delaySeconds);
    static void Destroy(Component& component);

    // The first object active in the hierarchy with this name / tag, in hierarchy order.
    static Ref<GameObject> Find(std::string_view name);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);
    // Keeps the object's root (and so the object) across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    // The first component of class T on an object active in the hierarchy, in hierarchy order.
    template <class T>
    static T* FindObjectOfType();

    GameObject(std::string name, GameObject* parent);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    void SetActive(bool active);
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    // Marked by Destroy and waiting for the end of the frame.
    [[nodiscard]] bool markedForDestroy() const { return markedForDestroy_; }
    [[nodiscard]] bool keptOnLoad() const { return keptOnLoad_; }

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    [[nodiscard]] Ref<GameObject> GetRef() { return Ref<GameObject>(weak_from_this()); }

    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // Searches this object, then its children depth first; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Engine internals.
    void AttachComponent(std::shared_ptr<Component> component);
    void RemoveComponent(const Component& component);
    void RefreshActiveInHierarchy();
    void MarkForDestroy() { markedForDestroy_ = true; }
    void SetKeptOnLoad() { keptOnLoad_ = true; }
    // Visits this object and every descendant, parents first.
    template <class F>
    void VisitHierarchy(F&& visit);

  private:
    static std::shared_ptr<GameObject> CloneTree(const GameObject& original);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool markedForDestroy_ = false;
    bool keptOnLoad_ = false;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    auto component = std::make_shared<T>(std::forward<A>(args)...);
    T& result = *component;
    AttachComponent(std::move(component));
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        if (T* found = transform_.GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        for (T* c : transform_.GetChild(i).gameObject().GetComponentsInChildren<T>(includeInactive))
            found.push_back(c);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->transform_.parentObject()) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class F>
void GameObject::VisitHierarchy(F&& visit) {
    visit(*this);
    // Index loop: a visit may add children.
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        transform_.GetChild(i).gameObject().VisitHierarchy(visit);
    }
}

}  // namespace engine

#include "engine/World.h"

namespace engine {

template <class T>
T* GameObject::FindObjectOfType() {
    for (const auto& root : World::Shared().roots()) {
        if (T* found = root->GetComponentInChildren<T>(false)) return found;
    }
    return nullptr;
}

}  // namespace engine
