// Tweens of a transform: moves, scales, rotations about z, shakes and punches, and killing them.
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A To-tween whose getter and setter reach the transform only while its object lives
// (the tween's target guards them).
template <class T, class Get, class Set>
TweenHandle Make(Transform& transform, T endValue, float duration, Get get, Set set) {
    Transform* t = &transform;
    auto tween =
        Tweens::MakeTo<T>([t, get] { return get(*t); }, [t, set](T v) { set(*t, v); }, endValue, duration);
    tween->SetTarget(TargetOf(transform));
    return Tweens::Play(std::move(tween));
}

// A tween that moves a local vector (position or scale) by an offset that depends on eased progress.
template <class Offset>
TweenHandle MakeOffset(Transform& transform, Vec3 Transform::*field, float duration, Offset offset) {
    Transform* t = &transform;
    auto start = std::make_shared<Vec3>();
    auto tween = PropertyTween::Create(
        duration, [t, field, start] { *start = t->*field; },
        [t, field, start, offset](const TweenProgress& p) { t->*field = *start + offset(p.eased); });
    tween->SetTarget(TargetOf(transform));
    tween->SetEase(Ease::Linear);
    return Tweens::Play(std::move(tween));
}

}  // namespace

TweenHandle DOMove(Transform& transform, Vec3 endValue, float duration) {
    return Make(
        transform, endValue, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vec3 v) { t.SetPosition(v); });
}

TweenHandle DOMoveX(Transform& transform, float endX, float duration) {
    return Make(
        transform, endX, duration, [](Transform& t) { return t.position().x; },
        [](Transform& t, float x) {
            Vec3 p = t.position();
            p.x = x;
            t.SetPosition(p);
        });
}

TweenHandle DOMoveY(Transform& transform, float endY, float duration) {
    return Make(
        transform, endY, duration, [](Transform& t) { return t.position().y; },
        [](Transform& t, float y) {
            Vec3 p = t.position();
            p.y = y;
            t.SetPosition(p);
        });
}

TweenHandle DOLocalMove(Transform& transform, Vec3 endValue, float duration) {
    return Make(
        transform, endValue, duration, [](Transform& t) { return t.localPosition; },
        [](Transform& t, Vec3 v) { t.localPosition = v; });
}

TweenHandle DOLocalMoveX(Transform& transform, float endX, float duration) {
    return Make(
        transform, endX, duration, [](Transform& t) { return t.localPosition.x; },
        [](Transform& t, float x) { t.localPosition.x = x; });
}

TweenHandle DOLocalMoveY(Transform& transform, float endY, float duration) {
    return Make(
        transform, endY, duration, [](Transform& t) { return t.localPosition.y; },
        [](Transform& t, float y) { t.localPosition.y = y; });
}

TweenHandle DOScale(Transform& transform, Vec3 endValue, float duration) {
    return Make(
        transform, endValue, duration, [](Transform& t) { return t.localScale; },
        [](Transform& t, Vec3 v) { t.localScale = v; });
}

TweenHandle DOScale(Transform& transform, float endUniform, float duration) {
    return DOScale(transform, Vec3{endUniform, endUniform, endUniform}, duration);
}

TweenHandle DOScaleX(Transform& transform, float endX, float duration) {
    return Make(
        transform, endX, duration, [](Transform& t) { return t.localScale.x; },
        [](Transform& t, float x) { t.localScale.x = x; });
}

TweenHandle DOScaleY(Transform& transform, float endY, float duration) {
    return Make(
        transform, endY, duration, [](Transform& t) { return t.localScale.y; },
        [](Transform& t, float y) { t.localScale.y = y; });
}

TweenHandle DORotate(Transform& transform, float endDegrees, float duration) {
    return Make(
        transform, endDegrees, duration, [](Transform& t) { return t.eulerZ(); },
        [](Transform& t, float degrees) { t.SetEulerZ(degrees); });
}

TweenHandle DOLocalRotate(Transform& transform, float endDegrees, float duration) {
    return Make(
        transform, endDegrees, duration, [](Transform& t) { return t.localEulerZ; },
        [](Transform& t, float degrees) { t.localEulerZ = degrees; });
}

TweenHandle DOShakePosition(Transform& transform, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    return DOShakePosition(transform, duration, Vec3{strength, strength, 0.0f}, vibrato, randomness, fadeOut);
}

TweenHandle DOShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    // The path: from no offset through one offset per shake and back to no offset. The offsets are
    // drawn when the shake starts, each roughly opposite the last one.
    const int shakes = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    auto path = std::make_shared<std::vector<Vec3>>();
    auto build = [path, shakes, strength, spread, fadeOut] {
        path->assign(1, Vec3::Zero());
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 0; i < shakes; ++i) {
            const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
            const float radians = angle * kDeg2Rad;
            path->push_back(Vec3{std::cos(radians) * strength.x * fade, std::sin(radians) * strength.y * fade,
                                 Random::Range(-1.0f, 1.0f) * strength.z * fade});
            angle += 180.0f + Random::Range(-spread, spread);
        }
        path->push_back(Vec3::Zero());
    };
    auto offset = [path](float t) {
        if (path->size() < 2) return Vec3::Zero();
        const float segments = static_cast<float>(path->size() - 1);
        const float u = std::clamp(t, 0.0f, 1.0f) * segments;
        const auto k = std::min(static_cast<std::size_t>(u), path->size() - 2);
        return Vec3::Lerp((*path)[k], (*path)[k + 1], u - static_cast<float>(k));
    };

    Transform* t = &transform;
    auto start = std::make_shared<Vec3>();
    auto tween = PropertyTween::Create(
        duration,
        [t, start, build] {
            *start = t->localPosition;
            build();
        },
        [t, start, offset](const TweenProgress& p) { t->localPosition = *start + offset(p.eased); });
    tween->SetTarget(TargetOf(transform));
    tween->SetEase(Ease::Linear);
    return Tweens::Play(std::move(tween));
}

float PunchOffset(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float halfSwings = static_cast<float>(std::max(1, vibrato));
    float swing = std::sin(kPi * halfSwings * t);
    if (swing < 0.0f) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    return (1.0f - t) * swing;
}

TweenHandle DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return MakeOffset(transform, &Transform::localScale, duration, [punch, vibrato, elasticity](float t) {
        return punch * PunchOffset(t, vibrato, elasticity);
    });
}

TweenHandle DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return MakeOffset(transform, &Transform::localPosition, duration, [punch, vibrato, elasticity](float t) {
        return punch * PunchOffset(t, vibrato, elasticity);
    });
}

int DOKill(Transform& transform, bool complete) {
    return Tweens::Kill(&transform, complete);
}

int DOComplete(Transform& transform) {
    return Tweens::Complete(&transform);
}

}  // namespace engine
