// The screen side of our ad provider: opens and removes the full-screen sponsored card.
#pragma once

#include <string>

namespace blockhat {

// What the card shows while a video plays.
struct SponsoredCard {
    // Placement name of the video, e.g. "continue_video".
    std::string placement;
    // Seconds the countdown runs before the reward is earned.
    double countdownSeconds = 0;
    std::string title;
    std::string message;
};

// Implemented by the screen that draws the card. Both calls come on the main thread. While the card is
// open the screen reads LocalRewardedVideoProvider::SecondsLeft() each frame for the countdown, and calls
// CloseVideo() when the close button is pressed and ClickVideo() when the card itself is tapped.
class RewardedVideoPresenter {
  public:
    virtual ~RewardedVideoPresenter() = default;
    virtual void ShowSponsoredCard(const SponsoredCard& card) = 0;
    virtual void HideSponsoredCard() = 0;
};

}  // namespace blockhat
