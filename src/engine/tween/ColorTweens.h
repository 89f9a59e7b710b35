// Tweens of what things look like: colour and alpha of sprites and UI elements, the fill of UI images.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

// Every tween here targets the component: DOKill(component) / Kill(&component) stop them, and they stop
// by themselves when the component (or its object) is destroyed. They play on TweenManager::Shared().

// Alpha only (colour.a); the colour's other components are left to whoever else changes them.
TweenHandle DOFade(SpriteRenderer& sprite, float endAlpha, float duration);
TweenHandle DOFade(ui::Graphic& graphic, float endAlpha, float duration);
// The whole colour, alpha included.
TweenHandle DOColor(SpriteRenderer& sprite, Color endValue, float duration);
TweenHandle DOColor(ui::Graphic& graphic, Color endValue, float duration);
// The share a Filled image draws (0..1).
TweenHandle DOFillAmount(ui::Image& image, float endValue, float duration);

// Kills (or completes) every tween targeting the component; answers how many.
int DOKill(Component& component, bool complete = false);
int DOComplete(Component& component);

}  // namespace engine
