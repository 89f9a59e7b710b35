// Tweens of a transform: moves, scales, rotations about z, shakes and punches, and killing them.
#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Every tween here targets the transform: Kill(&transform) / DOKill(transform) stop them, and they stop
// by themselves when the transform's object is destroyed. Start values are read when the tween starts
// (after its delay). They play on TweenManager::Shared().

// World position.
TweenHandle DOMove(Transform& transform, Vec3 endValue, float duration);
TweenHandle DOMoveX(Transform& transform, float endX, float duration);
TweenHandle DOMoveY(Transform& transform, float endY, float duration);
// Local position (relative to the parent).
TweenHandle DOLocalMove(Transform& transform, Vec3 endValue, float duration);
TweenHandle DOLocalMoveX(Transform& transform, float endX, float duration);
TweenHandle DOLocalMoveY(Transform& transform, float endY, float duration);

// Local scale.
TweenHandle DOScale(Transform& transform, Vec3 endValue, float duration);
TweenHandle DOScale(Transform& transform, float endUniform, float duration);
TweenHandle DOScaleX(Transform& transform, float endX, float duration);
TweenHandle DOScaleY(Transform& transform, float endY, float duration);

// Rotation about z in degrees, counter-clockwise positive, world (DORotate) or local. The angle is
// blended as a number, so a change of -360 turns once clockwise rather than not at all.
TweenHandle DORotate(Transform& transform, float endDegrees, float duration);
TweenHandle DOLocalRotate(Transform& transform, float endDegrees, float duration);

// Shakes the local position around where it was and ends there. strength: the largest offset in each
// direction (z is not shaken by the single-number form); vibrato: shakes per second; randomness:
// 0..180 degrees, how far each shake's direction may stray from the opposite of the last one;
// fadeOut: shakes shrink towards the end. Directions come from engine::Random, so a seeded generator
// gives the same shake. Linear ease unless told otherwise.
TweenHandle DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
TweenHandle DOShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

// The same shake on the local scale, and on the local angle (strength in degrees either way).
TweenHandle DOShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
TweenHandle DOShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
TweenHandle DOShakeRotation(Transform& transform, float duration, float strengthDegrees = 90.0f,
                            int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// Pushes the local scale (or position, or angle) by `punch` and springs back to where it was, ringing
// `vibrato` times; elasticity 0..1 is how far the rings swing past the start on the other side.
TweenHandle DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
TweenHandle DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
TweenHandle DOPunchRotation(Transform& transform, float punchDegrees, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

// Kills (or completes) every tween targeting the transform; answers how many.
int DOKill(Transform& transform, bool complete = false);
int DOComplete(Transform& transform);

// The offset of a punch at time progress t (0..1): 0 at both ends, first swing towards +1.
[[nodiscard]] float PunchOffset(float t, int vibrato, float elasticity);

}  // namespace engine
