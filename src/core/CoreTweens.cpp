// Tweens of transforms and sprites that the board and the tray use.
#include "core/CoreTweens.h"

#include <memory>

namespace blockhat {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::TweenHandle;
using engine::Vec3;

// Builds each tween from one float running from 0 to 1: Progress records the object's starting
// value when the tween begins, then maps every step to a value between start and goal. The
// callbacks and the alive test hold a Ref, so a destroyed object is not touched. The target key is
// the object's address, the same key KillTweensOf passes.
engine::TweenTarget TargetOf(GameObject& object) {
    engine::TweenTarget target;
    target.key = TweenKey(object);
    Ref<GameObject> ref = object.GetRef();
    target.alive = [ref] { return static_cast<bool>(ref); };
    return target;
}

// A tween of t from 0 to 1; `begin` runs when it starts and `apply` on every step, while the object lives.
template <class Begin, class Apply>
TweenHandle Progress(GameObject& object, float seconds, Begin begin, Apply apply) {
    Ref<GameObject> ref = object.GetRef();
    auto handle = engine::Tweens::To<float>(
        [ref, begin]() mutable {
            // The getter doubles as the start hook: it records the object's value as a side
            // effect, while the tween's own number starts at 0.
            if (GameObject* o = ref.get()) begin(*o);
            return 0.0f;
        },
        [ref, apply](float t) mutable {
            if (GameObject* o = ref.get()) apply(*o, t);
        },
        1.0f, seconds);
    handle.SetTarget(TargetOf(object));
    return handle;
}

}  // namespace

TweenHandle MoveTo(GameObject& object, Vec3 to, float seconds) {
    // Shared on the heap because one lambda writes the start and another reads it; captured by
    // value, the second would keep its own untouched copy.
    auto from = std::make_shared<Vec3>();
    return Progress(
        object, seconds, [from](GameObject& o) { *from = o.transform().position(); },
        [from, to](GameObject& o, float t) { o.transform().SetPosition(Vec3::Lerp(*from, to, t)); });
}

// Works in the parent's space, so the object is carried along if its parent moves meanwhile,
// whereas MoveTo sets a world position at each step.
TweenHandle MoveLocalTo(GameObject& object, Vec3 to, float seconds) {
    auto from = std::make_shared<Vec3>();
    return Progress(
        object, seconds, [from](GameObject& o) { *from = o.transform().localPosition; },
        [from, to](GameObject& o, float t) { o.transform().localPosition = Vec3::Lerp(*from, to, t); });
}

TweenHandle ScaleTo(GameObject& object, float to, float seconds) {
    auto from = std::make_shared<Vec3>();
    return Progress(
        object, seconds, [from](GameObject& o) { *from = o.transform().localScale; },
        [from, to](GameObject& o, float t) {
            // The start may be uneven and evens out on the way: from (1, 2, 1) to 3, halfway is
            // (2, 2.5, 2).
            o.transform().localScale = Vec3::Lerp(*from, Vec3{to, to, to}, t);
        });
}

TweenHandle RotateTo(GameObject& object, float degrees, float seconds) {
    auto from = std::make_shared<float>();
    return Progress(
        object, seconds, [from](GameObject& o) { *from = o.transform().localEulerZ; },
        [from, degrees](GameObject& o, float t) {
            o.transform().localEulerZ = engine::Lerp(*from, degrees, t);
        });
}

TweenHandle FadeSpritesTo(GameObject& object, float alpha, float seconds) {
    // The 1 stands as the start when the object has no sprite as the tween begins.
    auto from = std::make_shared<float>(1.0f);
    return Progress(
        object, seconds,
        [from](GameObject& o) {
            if (auto* sprite = o.GetComponent<engine::SpriteRenderer>()) *from = sprite->alpha();
        },
        [from, alpha](GameObject& o, float t) {
            // Sprites are looked up again at each step, and all share the one recorded start, so
            // they fade in step.
            for (auto* sprite : o.GetComponents<engine::SpriteRenderer>())
                sprite->SetAlpha(engine::Lerp(*from, alpha, t));
        });
}

void KillTweensOf(GameObject& object) {
    // Moves, scales, turns and fades share this key, so they all stop together; none can be
    // singled out here.
    engine::Tweens::Kill(TweenKey(object));
}

}  // namespace blockhat
