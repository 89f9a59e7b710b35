// Tweens of what things look like: colour and alpha of sprites and UI elements, the fill of UI images.
#include "engine/tween/ColorTweens.h"

#include <algorithm>

#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A To-tween on a field of a component, reached only while the component lives.
template <class C, class T>
TweenHandle Make(C& component, T C::*field, T endValue, float duration) {
    C* c = &component;
    auto tween = Tweens::MakeTo<T>([c, field] { return c->*field; }, [c, field](T v) { c->*field = v; },
                                   endValue, duration);
    tween->SetTarget(TweenTargetOf(component));
    return Tweens::Play(std::move(tween));
}

template <class C>
TweenHandle MakeFade(C& component, float endAlpha, float duration) {
    C* c = &component;
    auto tween = Tweens::MakeTo<float>([c] { return c->color.a; }, [c](float a) { c->color.a = a; }, endAlpha,
                                       duration);
    tween->SetTarget(TweenTargetOf(component));
    return Tweens::Play(std::move(tween));
}

}  // namespace

TweenHandle DOFade(SpriteRenderer& sprite, float endAlpha, float duration) {
    return MakeFade(sprite, endAlpha, duration);
}

TweenHandle DOFade(ui::Graphic& graphic, float endAlpha, float duration) {
    return MakeFade(graphic, endAlpha, duration);
}

TweenHandle DOColor(SpriteRenderer& sprite, Color endValue, float duration) {
    return Make(sprite, &SpriteRenderer::color, endValue, duration);
}

TweenHandle DOColor(ui::Graphic& graphic, Color endValue, float duration) {
    return Make(graphic, &ui::Graphic::color, endValue, duration);
}

TweenHandle DOFillAmount(ui::Image& image, float endValue, float duration) {
    return Make(image, &ui::Image::fillAmount, std::clamp(endValue, 0.0f, 1.0f), duration);
}

int DOKill(Component& component, bool complete) {
    return Tweens::Kill(&component, complete);
}

int DOComplete(Component& component) {
    return Tweens::Complete(&component);
}

}  // namespace engine
