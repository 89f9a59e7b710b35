// Tweens of a transform: moves, scales, rotations about z, shakes and punches, and killing them.
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <functional>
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
    // The lambdas keep a raw pointer, which does not keep the transform alive, so the target set
    // below must belong to the same transform. T is deduced from endValue: a float end value needs
    // a getter and setter that work on one component.
    Transform* t = &transform;
    auto tween =
        Tweens::MakeTo<T>([t, get] { return get(*t); }, [t, set](T v) { set(*t, v); }, endValue, duration);
    tween->SetTarget(TweenTargetOf(transform));
    return Tweens::Play(std::move(tween));
}

// A tween that moves a local field (position, scale or angle) by an offset that depends on eased
// progress; `prepare` runs once when it starts, after the start value is read.
template <class T, class Offset>
TweenHandle MakeOffset(Transform& transform, T Transform::*field, float duration, Offset offset,
                       std::function<void()> prepare = {}) {
    Transform* t = &transform;
    // Shared because two separate lambdas need it: the first stores the start value, the second
    // reads it each time the tween is shown. The field is written as start plus offset, never
    // added to, so errors do not build up and a zero offset restores the start exactly. Other
    // writes to the same field are replaced the next time the tween is shown.
    auto start = std::make_shared<T>();
    auto tween = PropertyTween::Create(
        duration,
        [t, field, start, prepare = std::move(prepare)] {
            *start = t->*field;
            // Punches pass no prepare, and calling an empty std::function would throw.
            if (prepare) prepare();
        },
        [t, field, start, offset](const TweenProgress& p) { t->*field = *start + offset(p.eased); });
    tween->SetTarget(TweenTargetOf(transform));
    // The offset functions already shape the motion over time, so progress reaches them unbent by
    // default.
    tween->SetEase(Ease::Linear);
    return Tweens::Play(std::move(tween));
}

// The offsets a shake passes through: from none, one per shake, back to none. Each shake's direction
// is roughly opposite the last one's, `spread` degrees either way at most.
class ShakePath {
  public:
    // Turns shakes per second into a whole count: vibrato 10 over 0.5 seconds gives 5. The minimum
    // of 1 gives even a very short shake one swing and keeps the fade in Build from dividing by 0.
    ShakePath(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut)
        : shakes_(std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)))),
          strength_(strength),
          spread_(std::clamp(randomness, 0.0f, 180.0f)),
          fadeOut_(fadeOut) {}

    // Draws the offsets from engine::Random (when the shake starts, so a seed fixes them).
    void Build() {
        // Replaces the old points, so building again starts a new path instead of lengthening the
        // last one.
        points_.assign(1, Vec3::Zero());
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 0; i < shakes_; ++i) {
            // The first shake has full strength and later ones shrink evenly: with 5 shakes the
            // factors are 1, 0.8, 0.6, 0.4 and 0.2. The closing zero point completes the fade.
            const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes_) : 1.0f;
            const float radians = angle * kDeg2Rad;
            // x and y share one angle, so the offset lies on an ellipse sized by strength, while z
            // gets its own random amount. That draw happens even when strength.z is 0, so changing
            // z strength does not shift the random numbers used for the directions.
            points_.push_back(Vec3{std::cos(radians) * strength_.x * fade,
                                   std::sin(radians) * strength_.y * fade,
                                   Random::Range(-1.0f, 1.0f) * strength_.z * fade});
            // Half a turn plus or minus the spread: with a spread of 90, the next angle is 90 to
            // 270 degrees further on. The sum may pass 360, which sine and cosine accept.
            angle += 180.0f + Random::Range(-spread_, spread_);
        }
        points_.push_back(Vec3::Zero());
    }

    // The offset at progress t (0..1), moving straight from point to point.
    [[nodiscard]] Vec3 At(float t) const {
        // Before Build has run there are no points, and the subtractions below would wrap around
        // on an unsigned size.
        if (points_.size() < 2) return Vec3::Zero();
        const float segments = static_cast<float>(points_.size() - 1);
        // The clamp matters when the caller picks an ease that leaves 0..1, such as OutBack. With
        // 5 shakes there are 7 points and 6 segments, so t = 0.75 gives u = 4.5, halfway between
        // points 4 and 5.
        const float u = std::clamp(t, 0.0f, 1.0f) * segments;
        // At t = 1 the whole part of u equals the segment count; capping it keeps k + 1 inside the
        // list and makes the blend end on the last point.
        const auto k = std::min(static_cast<std::size_t>(u), points_.size() - 2);
        return Vec3::Lerp(points_[k], points_[k + 1], u - static_cast<float>(k));
    }

  private:
    int shakes_;
    Vec3 strength_;
    float spread_;
    bool fadeOut_;
    // Empty until Build runs, then shakes_ + 2 entries, with zero at both ends.
    std::vector<Vec3> points_;
};

template <class T, class Project>
TweenHandle MakeShake(Transform& transform, T Transform::*field, float duration, Vec3 strength, int vibrato,
                      float randomness, bool fadeOut, Project project) {
    // Both lambdas must see the same path, since one fills it when the tween starts and the other
    // samples it. The project function turns the Vec3 offset into the field's type.
    auto path = std::make_shared<ShakePath>(duration, strength, vibrato, randomness, fadeOut);
    return MakeOffset(
        transform, field, duration, [path, project](float t) { return project(path->At(t)); },
        [path] { path->Build(); });
}

// The projection for Vec3 fields, which use the offset unchanged.
Vec3 Whole(Vec3 v) {
    return v;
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
            // Reads the current position each time and replaces only x, so a separate tween or
            // other code can move y and z meanwhile.
            Vec3 p = t.position();
            p.x = x;
            t.SetPosition(p);
        });
}

TweenHandle DOMoveY(Transform& transform, float endY, float duration) {
    return Make(
        transform, endY, duration, [](Transform& t) { return t.position().y; },
        [](Transform& t, float y) {
            // As in DOMoveX, x and z are taken fresh so that both axes can be tweened at once.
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
    // The explicit Vec3 selects the other overload. Unlike the single-number shake, this sets z
    // too.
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
    // No shortest way round is sought: from 350 to 10 the angle falls by 340 degrees instead of
    // rising by 20.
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
    return MakeShake(transform, &Transform::localPosition, duration, strength, vibrato, randomness, fadeOut,
                     Whole);
}

TweenHandle DOShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return DOShakeScale(transform, duration, Vec3{strength, strength, 0.0f}, vibrato, randomness, fadeOut);
}

TweenHandle DOShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    // The offset is added to the scale, not multiplied: a strength of 1 on a scale of 2 stays
    // between 1 and 3.
    return MakeShake(transform, &Transform::localScale, duration, strength, vibrato, randomness, fadeOut,
                     Whole);
}

TweenHandle DOShakeRotation(Transform& transform, float duration, float strengthDegrees, int vibrato,
                            float randomness, bool fadeOut) {
    // Only x carries strength, and the projection picks it out, so each swing is the cosine of the
    // shake's angle times strengthDegrees, times the fade.
    return MakeShake(transform, &Transform::localEulerZ, duration, Vec3{strengthDegrees, 0.0f, 0.0f}, vibrato,
                     randomness, fadeOut, [](Vec3 v) { return v.x; });
}

float PunchOffset(float t, int vibrato, float elasticity) {
    // Also covers eases that overshoot 0..1, where the punch simply rests at its start value.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float halfSwings = static_cast<float>(std::max(1, vibrato));
    // Each unit of vibrato is half a sine wave, so swings alternate in sign. With vibrato 2, t =
    // 0.25 gives sine 1 and an offset of 0.75; t = 0.75 gives sine -1, which elasticity 0.5 and
    // the fade of 0.25 reduce to -0.125.
    float swing = std::sin(kPi * halfSwings * t);
    // Only swings to the far side are scaled, so elasticity 0 leaves pushes in the punch direction
    // with rests between them.
    if (swing < 0.0f) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    return (1.0f - t) * swing;
}

TweenHandle DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    // The peak stays a little under the full punch, because the fade has begun by then: with
    // vibrato 10 the offset at t = 0.05 is 0.95 of it.
    return MakeOffset(transform, &Transform::localScale, duration, [punch, vibrato, elasticity](float t) {
        return punch * PunchOffset(t, vibrato, elasticity);
    });
}

TweenHandle DOPunchRotation(Transform& transform, float punchDegrees, float duration, int vibrato,
                            float elasticity) {
    return MakeOffset(transform, &Transform::localEulerZ, duration,
                      [punchDegrees, vibrato, elasticity](float t) {
                          return punchDegrees * PunchOffset(t, vibrato, elasticity);
                      });
}

TweenHandle DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return MakeOffset(transform, &Transform::localPosition, duration, [punch, vibrato, elasticity](float t) {
        return punch * PunchOffset(t, vibrato, elasticity);
    });
}

int DOKill(Transform& transform, bool complete) {
    // The transform's address identifies its tweens, which works because Make and MakeOffset give
    // each tween this transform as target.
    return Tweens::Kill(&transform, complete);
}

int DOComplete(Transform& transform) {
    return Tweens::Complete(&transform);
}

}  // namespace engine
