// The full-screen sponsored card our local ad provider shows while a rewarded video "plays".
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/LocalRewardedVideoProvider.h"
#include "services/RewardedVideoPresenter.h"

namespace blockhat {

// Sits on a kept object (see InstallSponsoredVideoCard) with an overlay canvas above every other canvas
// and sprite. Its visuals, built on creation and hidden until a video is shown: a dark backdrop over the
// whole view that swallows touches, the card body (title, video icon, the big countdown in whole seconds,
// the message, a progress bar), and a close button. The countdown is read from the provider every frame.
// The close button calls CloseVideo() (before the end no reward is granted); a tap on the card body calls
// ClickVideo(). While enabled the component is the provider's presenter; disabled or destroyed it is not,
// so a show fails as it does without any screen. Disabled in the middle of a video, it closes the video.
class SponsoredVideoCard : public engine::Clonable<SponsoredVideoCard>, public RewardedVideoPresenter {
  public:
    // Sorting of the card's canvas: the topmost layer, above the scene fade and every pop-up.
    static constexpr std::string_view kSortingLayer = "Overlay";
    static constexpr int kSortingOrder = 5000;

    explicit SponsoredVideoCard(std::weak_ptr<LocalRewardedVideoProvider> provider);
    // A copy (Instantiate) builds its own visuals and registers itself only when enabled.
    SponsoredVideoCard(const SponsoredVideoCard& other);
    ~SponsoredVideoCard() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void ShowSponsoredCard(const SponsoredCard& card) override;
    void HideSponsoredCard() override;

    // The card is on screen.
    [[nodiscard]] bool IsShowing() const;
    // The placement of the video being shown ("" when none).
    [[nodiscard]] const std::string& placement() const { return placement_; }

    // The countdown as the card shows it: whole seconds, rounded up, never below 0 ("5" for 4.2 s left).
    [[nodiscard]] static std::string CountdownLabel(double secondsLeft);
    // Breaks text at spaces into lines of at most maxChars characters; a longer word gets a line of its own.
    [[nodiscard]] static std::string WrapWords(const std::string& text, std::size_t maxChars);

    // The card's parts, for layout checks and tests (absent before Awake).
    engine::Ref<engine::GameObject> cardRoot;
    engine::Ref<engine::ui::Image> backdrop;
    engine::Ref<engine::ui::Button> body;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> countdownText;
    engine::Ref<engine::ui::Text> messageText;
    engine::Ref<engine::ui::Image> progressFill;

  private:
    void Build();
    // Keeps the card on the main camera's view and refreshes the countdown, bar and message.
    void Refresh();
    void Unregister();

    std::weak_ptr<LocalRewardedVideoProvider> provider_;
    bool registered_ = false;
    std::string placement_;
    std::string message_;
    double countdownSeconds_ = 0.0;
};

}  // namespace blockhat
