// World/local conversions and reparenting of transforms.
#include "engine/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// Computes world values from local ones by walking the parent chain on each call; nothing is
// cached here, so a changed ancestor shows at once. In positions, x and y go through 2D matrices,
// while z is handled apart by offset and scale. A parent holds the owning pointers of its children
// and the World takes those of the roots, so SetParent has to move that pointer together with
// parent_. The setters turn world values back into local ones against the current parent.
Transform::~Transform() = default;

Mat3 Transform::localMatrix() const {
    return Mat3::TRS(localPosition.xy(), localEulerZ, localScale.xy());
}

// Recursive: the object's own matrix acts on a point first, then each ancestor's in turn up to the
// root.
Mat3 Transform::localToWorld() const {
    if (parent_ == nullptr) return localMatrix();
    return parent_->transform().localToWorld() * localMatrix();
}

Vec3 Transform::position() const {
    if (parent_ == nullptr) return localPosition;
    const Transform& p = parent_->transform();
    const Vec2 xy = p.localToWorld().TransformPoint(localPosition.xy());
    const Vec3 pp = p.position();
    // A parent at z 5 with z scale 2 and a local z of 3 give 5 + 3 * 2 = 11.
    return {xy.x, xy.y, pp.z + localPosition.z * p.lossyScale().z};
}

void Transform::SetPosition(Vec3 worldPosition) {
    if (parent_ == nullptr) {
        localPosition = worldPosition;
        return;
    }
    const Transform& p = parent_->transform();
    const Vec2 xy = p.InverseTransformPoint(worldPosition.xy());
    const float zScale = p.lossyScale().z;
    // Undoes the sum in position(): world z 11 under a parent at 5 with scale 2 gives 3. A zero
    // scale can't be undone, so the local z becomes 0.
    const float z = zScale != 0.0f ? (worldPosition.z - p.position().z) / zScale : 0.0f;
    localPosition = {xy.x, xy.y, z};
}

// A plain sum of the angles up the chain, not wrapped to one turn: 270 under a parent at 180 reads
// 450.
float Transform::eulerZ() const {
    float angle = localEulerZ;
    for (GameObject* p = parent_; p != nullptr; p = p->transform().parent_)
        angle += p->transform().localEulerZ;
    return angle;
}

void Transform::SetEulerZ(float worldDegrees) {
    localEulerZ = worldDegrees - (parent_ != nullptr ? parent_->transform().eulerZ() : 0.0f);
}

// Multiplies the scales axis by axis and leaves rotation out, so under a rotated, unevenly scaled
// parent it only approximates the real stretch.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (GameObject* p = parent_; p != nullptr; p = p->transform().parent_) {
        const Vec3& ps = p->transform().localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Vec2 Transform::InverseTransformPoint(Vec2 worldPoint) const {
    const auto inverse = localToWorld().Inverse();
    // A matrix without an inverse, as from a zero scale, gives a default Vec2 instead of failing.
    return inverse ? inverse->TransformPoint(worldPoint) : Vec2{};
}

Transform* Transform::parent() const {
    return parent_ != nullptr ? &parent_->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SetParent(newParent != nullptr ? &newParent->gameObject() : nullptr, worldPositionStays);
}

void Transform::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf also answers true for the object itself, so this covers parenting an object to
    // itself.
    assert((newParent == nullptr || !newParent->transform().IsChildOf(*this)) &&
           "SetParent would make an object its own ancestor");

    // A live subtree keeps its components listed; their place in the hierarchy order changes.
    if (owner_->activeInHierarchy()) World::Shared().components().OrderChanged();
    // World values are read while parent_ still names the old parent; after the switch they would
    // be worked out from the new one.
    const Vec3 worldPos = position();
    const float worldAngle = eulerZ();
    const Vec3 worldScale = lossyScale();

    // Take the owning pointer out of the old container.
    std::shared_ptr<GameObject> self;
    if (parent_ == nullptr) {
        self = World::Shared().TakeRoot(*owner_);
    } else {
        auto& siblings = parent_->transform().children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == owner_; });
        assert(it != siblings.end() && "a child missing from its parent's list");
        // Moving the owning pointer out first keeps the object alive when its slot is erased.
        self = std::move(*it);
        siblings.erase(it);
    }

    parent_ = newParent;
    if (newParent == nullptr) {
        World::Shared().AddRoot(std::move(self));
    } else {
        newParent->transform().children_.push_back(std::move(self));
    }

    // Must follow the change of parent_, since the setters convert against the new parent. World
    // scale 2 under a parent of scale 4 gives local scale 0.5. Without worldPositionStays the
    // local values are kept, so the object's world placement follows the new parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerZ(worldAngle);
        const Vec3 ps = parent_ != nullptr ? parent_->transform().lossyScale() : Vec3::One();
        localScale = {ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f,
                      ps.z != 0.0f ? worldScale.z / ps.z : 0.0f};
    }
    // The new parent may be inactive where the old one was active, or the reverse.
    owner_->RefreshActiveInHierarchy();
}

Transform& Transform::GetChild(std::size_t index) const {
    assert(index < children_.size() && "GetChild index out of range");
    return children_[index]->transform();
}

// Looks at direct children only; with duplicate names the first in sibling order wins.
Transform* Transform::Find(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c->name() == childName) return &c->transform();
    }
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return World::Shared().RootIndex(*owner_);
    const auto& siblings = parent_->transform().children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == owner_) return i;
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        World::Shared().MoveRoot(*owner_, index);
        return;
    }
    if (owner_->activeInHierarchy()) World::Shared().components().OrderChanged();
    auto& siblings = parent_->transform().children_;
    const std::size_t from = GetSiblingIndex();
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index is the final place, counted after the removal: with 3 siblings, moving the first
    // to index 2 puts it last. Larger values are cut to the end.
    const std::size_t to = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void Transform::SetAsLastSibling() {
    // The cast gives the largest size_t, which for a child is clamped to the end of the sibling
    // list.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &other) return true;
    }
    return false;
}

const Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent() != nullptr) t = t->parent();
    return *t;
}

}  // namespace engine
