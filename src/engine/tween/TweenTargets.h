// Tween targets for engine objects: the object's address as the key, a weak handle as the liveness test.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Alive while the object exists (a destroyed object's tweens stop without touching it).
[[nodiscard]] inline TweenTarget TweenTargetOf(GameObject& object) {
    return {&object, [weak = object.weak_from_this()] { return !weak.expired(); }};
}

// Keyed by the transform (Kill(&transform) finds it), alive while its object exists.
[[nodiscard]] inline TweenTarget TweenTargetOf(Transform& transform) {
    return {&transform, [weak = transform.gameObject().weak_from_this()] { return !weak.expired(); }};
}

// Keyed by the component, alive while the component exists (it can be destroyed before its object).
[[nodiscard]] inline TweenTarget TweenTargetOf(Component& component) {
    return {&component, [weak = component.weak_from_this()] { return !weak.expired(); }};
}

}  // namespace engine
