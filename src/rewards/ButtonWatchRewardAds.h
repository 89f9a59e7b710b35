// A reward button: a rewarded video ("video_gift") for a fixed number of hats, greyed out (or hidden)
// while no video is ready.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace blockhat {

class ButtonWatchRewardAds : public engine::Clonable<ButtonWatchRewardAds> {
  public:
    static constexpr const char* kPlacement = "video_gift";

    engine::Ref<engine::ui::Button> button;
    // "+" and the hats offered (optional).
    engine::Ref<engine::ui::Text> textNumHat;
    // Hats per video; 0 draws them once when the button is created.
    int numHat = 0;
    // Without a video: greyed (true) or hidden (false).
    bool grayEffect = true;
    // The analytics button name of a press (empty: none).
    std::string firebaseEventKey;

    void Awake() override;
    void Update() override;
    void OnClick();
    // The look, now (run every second of engine time).
    void UpdateStatus();

  private:
    bool waitingVideo_ = false;
    float sinceUpdate_ = 0.0f;
};

}  // namespace blockhat
