// Position, rotation about z and scale of a game object, relative to its parent, and its place in the
// hierarchy.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// Held by value inside its GameObject. Rotation is about z in degrees, counter-clockwise positive.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    Vec3 localPosition{};
    float localEulerZ = 0.0f;
    Vec3 localScale = Vec3::One();

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

    // World space. z adds up along the chain (scaled by the parents' z scale).
    [[nodiscard]] Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    [[nodiscard]] float eulerZ() const;
    void SetEulerZ(float worldDegrees);
    // The product of the scales along the chain (exact without rotated non-uniform parents).
    [[nodiscard]] Vec3 lossyScale() const;
    [[nodiscard]] Mat3 localToWorld() const;
    [[nodiscard]] Mat3 localMatrix() const;
    // World point to local point; when a zero scale along the chain leaves no inverse, the answer is (0, 0).
    [[nodiscard]] Vec2 InverseTransformPoint(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 TransformPoint(Vec2 localPoint) const {
        return localToWorld().TransformPoint(localPoint);
    }

    // Hierarchy. The parent owns its children; a root is owned by the world.
    [[nodiscard]] Transform* parent() const;
    [[nodiscard]] GameObject* parentObject() const { return parent_; }
    // With worldPositionStays the world position, rotation and scale are kept; otherwise the local values
    // are.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] Transform& GetChild(std::size_t index) const;
    [[nodiscard]] Transform* Find(std::string_view childName) const;
    [[nodiscard]] std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    [[nodiscard]] bool IsChildOf(const Transform& other) const;
    [[nodiscard]] const Transform& root() const;

  private:
    friend class GameObject;
    friend class World;

    GameObject* owner_;
    GameObject* parent_ = nullptr;  // non-owning: the parent owns this object
    std::vector<std::shared_ptr<GameObject>> children_;
};

}  // namespace engine
