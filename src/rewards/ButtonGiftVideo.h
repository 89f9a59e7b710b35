// A video gift button that slides in from the left edge while a rewarded video is ready; a tap plays a
// video ("video_gift") for a few hats and the button slides out until the next video is ready.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace blockhat {

class ButtonGiftVideo : public engine::Clonable<ButtonGiftVideo> {
  public:
    static constexpr const char* kPlacement = "video_gift";
    static constexpr float kSlideSeconds = 0.5f;

    engine::Ref<engine::ui::Button> button;
    bool adLoaded = false;
    float startX = 0.0f;
    // How far it hides to the left.
    float deltaX = 5.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnClick();
};

}  // namespace blockhat
