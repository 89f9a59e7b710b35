// The scene fade: a full-screen black image that darkens the screen before a change and clears after it.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace blockhat {

// One per scene. When its scene starts it fades in (black at 0.9 alpha to clear over 0.15 s, then hides
// the image). FadeOut shows the image transparent and darkens it to opaque over 0.15 s. Each runs its
// action when it has finished. The fades run on unscaled time so a paused clock cannot hold them.
class FadeScene : public engine::Clonable<FadeScene> {
  public:
    static constexpr float defaultDuration = 0.15f;
    // The scene's fade while it exists.
    static inline engine::Ref<FadeScene> instance;

    // The full-screen black image (on its own object, which the fade shows and hides).
    engine::Ref<engine::ui::Image> fadeImage;

    // Builds the fade object of a scene: an overlay canvas above everything with a black image covering the
    // camera's view (15.4 x 27.4 world units, with a margin).
    static FadeScene& Create(engine::GameObject* parent = nullptr);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void FadeIn(std::function<void()> done = {});
    void FadeOut(std::function<void()> done = {});

    // FadeOut on the scene's fade when there is one; otherwise `done` runs at once.
    static void FadeOutOrRun(std::function<void()> done);
    // FadeIn on the scene's fade when there is one; otherwise `done` runs at once.
    static void FadeInOrRun(std::function<void()> done);

  private:
    void Run(float fromAlpha, float toAlpha, bool hideAtEnd, std::function<void()> done);
};

}  // namespace blockhat
