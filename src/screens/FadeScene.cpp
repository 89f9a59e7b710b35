// The scene fade: a full-screen black image that darkens the screen before a change and clears after it.
#include "screens/FadeScene.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/ColorTweens.h"
#include "engine/ui/Canvas.h"

namespace blockhat {
namespace {
// Above every other overlay canvas of the game.
constexpr int kFadeSortingOrder = 1000;
// Extra world units around the view, so a letterboxed or shaking view never shows an edge.
constexpr float kMargin = 2.0f;
}  // namespace

FadeScene& FadeScene::Create(engine::GameObject* parent) {
    engine::GameObject& root = *engine::GameObject::Create("FadeScene", parent);
    auto& canvas = root.AddComponent<engine::ui::Canvas>(engine::ui::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas.sortingOrder = kFadeSortingOrder;
    engine::GameObject& imageObject = *engine::GameObject::Create("FadeImage", &root);
    auto& image = imageObject.AddComponent<engine::ui::Image>();
    const engine::Camera* camera = engine::Camera::main();
    const float viewHeight = camera ? camera->viewHeight() : 2.0f * engine::Camera::kDefaultOrthographicSize;
    const float viewWidth = camera ? camera->viewWidth() : viewHeight * engine::Camera::kReferenceAspect;
    image.size = {viewWidth + kMargin, viewHeight + kMargin};
    image.color = engine::Color::Black().WithAlpha(0.0f);
    image.raycastTarget = true;  // swallows touches while the screen is dark
    imageObject.SetActive(false);
    auto& fade = root.AddComponent<FadeScene>();
    fade.fadeImage = image.GetRef<engine::ui::Image>();
    return fade;
}

void FadeScene::Awake() {
    instance = GetRef<FadeScene>();
}

void FadeScene::Start() {
    FadeIn();
}

void FadeScene::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void FadeScene::FadeIn(std::function<void()> done) {
    Run(0.9f, 0.0f, true, std::move(done));
}

void FadeScene::FadeOut(std::function<void()> done) {
    Run(0.0f, 1.0f, false, std::move(done));
}

void FadeScene::FadeOutOrRun(std::function<void()> done) {
    if (FadeScene* fade = instance.get()) {
        fade->FadeOut(std::move(done));
    } else if (done) {
        done();
    }
}

void FadeScene::FadeInOrRun(std::function<void()> done) {
    if (FadeScene* fade = instance.get()) {
        fade->FadeIn(std::move(done));
    } else if (done) {
        done();
    }
}

void FadeScene::Run(float fromAlpha, float toAlpha, bool hideAtEnd, std::function<void()> done) {
    engine::ui::Image* image = fadeImage.get();
    if (!image) {
        if (done) done();
        return;
    }
    // A fade still running finishes first, so the action waiting on it is never lost.
    engine::DOComplete(*image);
    image->gameObject().SetActive(true);
    image->color = engine::Color::Black().WithAlpha(fromAlpha);
    auto imageRef = image->GetRef<engine::ui::Image>();
    engine::DOFade(*image, toAlpha, defaultDuration)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([imageRef, hideAtEnd, done = std::move(done)] {
            if (hideAtEnd) {
                if (engine::ui::Image* shown = imageRef.get()) shown->gameObject().SetActive(false);
            }
            if (done) done();
        });
}

}  // namespace blockhat
