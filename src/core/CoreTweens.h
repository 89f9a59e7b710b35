// Tweens of transforms and sprites that the board and the tray use, guarded by their object's life.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace blockhat {

// Each tween targets its game object: killing tweens by target (KillTweensOf) stops them, and a tween
// whose object is gone stops by itself. The start value is read when the tween starts (after its delay).

// World position to `to` over `seconds`.
engine::TweenHandle MoveTo(engine::GameObject& object, engine::Vec3 to, float seconds);
// Local position to `to` over `seconds`.
engine::TweenHandle MoveLocalTo(engine::GameObject& object, engine::Vec3 to, float seconds);
// Uniform local scale to `to` over `seconds`.
engine::TweenHandle ScaleTo(engine::GameObject& object, float to, float seconds);
// Local rotation about z to `degrees` over `seconds`.
engine::TweenHandle RotateTo(engine::GameObject& object, float degrees, float seconds);
// The alpha of every sprite on the object (not its children) to `alpha` over `seconds`.
engine::TweenHandle FadeSpritesTo(engine::GameObject& object, float alpha, float seconds);

// Stops every tween of this object (they keep the values reached so far).
void KillTweensOf(engine::GameObject& object);

// The key tweens of this object are registered under.
[[nodiscard]] inline const void* TweenKey(const engine::GameObject& object) {
    return &object;
}

}  // namespace blockhat
