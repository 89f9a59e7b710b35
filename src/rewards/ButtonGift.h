// The free gift button: a gift of FreeGiftValue hats every FreeGiftTime hours, a countdown in between,
// and while waiting a rewarded video ("free_gift") for a few hats that leaves the wait unchanged.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/LocalDateTime.h"

namespace blockhat {

class ButtonGift : public engine::Clonable<ButtonGift> {
  public:
    static constexpr std::string_view keyTime = "gift_time_next";
    static constexpr const char* kPlacement = "free_gift";

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> imageGift;
    engine::Ref<engine::ui::Text> textCountdown;
    // The countdown's background (optional), shown with it.
    engine::Ref<engine::GameObject> textCountdownBgr;
    // The video icon (shown while waiting with a video ready) and the "gift ready" dot.
    engine::Ref<engine::GameObject> imageWatchVideo;
    engine::Ref<engine::GameObject> imageHaveGiftNoti;
    std::string spriteButtonGiftNormal;
    std::string spriteButtonGiftNormalHover;
    std::string spriteButtonGiftDisable;
    // The moment the next gift is due.
    LocalDateTime timeToPlayDailyAgain;
    engine::ui::Button::Transition startTransition = engine::ui::Button::Transition::ColorTint;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // The tap: the gift when it is ready, the video while waiting.
    void ReceiveGift();
    // The look and the countdown, now (run every second of engine time while waiting).
    void UpdateStatus();

    [[nodiscard]] bool giftReady() const { return ready_; }
    [[nodiscard]] bool updating() const { return updating_; }

  private:
    void StartUpdate();
    bool ready_ = true;
    bool updating_ = false;
    bool waitingVideo_ = false;
    float sinceUpdate_ = 0.0f;
};

}  // namespace blockhat
