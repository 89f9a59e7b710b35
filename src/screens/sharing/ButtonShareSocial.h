// The share buttons: post this game's store page to Facebook or Twitter, paying the share reward at
// most once per waiting period.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "screens/ButtonFunction.h"
#include "services/LocalDateTime.h"
#include "services/ShareService.h"

namespace blockhat {

class ButtonShareSocial : public engine::Clonable<ButtonShareSocial, ButtonFunction> {
  public:
    using SocialType = SocialNetwork;

    static constexpr std::string_view KEY_TIME_FACEBOOK = "share_fb_time";
    static constexpr std::string_view KEY_TIME_TWITTER = "share_twitter_time";

    SocialType socialType = SocialType::Facebook;
    bool haveReward = true;
    // The share carries a picture of the board (and then never earns the reward).
    bool hasScreenshot = false;
    // Stored key of the next moment a share may earn the reward.
    std::string keyTime;
    std::string key;
    // The reward badge (shown while the reward is available) and its text.
    engine::Ref<engine::GameObject> textNumContainer;
    engine::Ref<engine::ui::Text> textNum;

    // Whether a share now earns the reward (the stored moment under keyTime, the remote wait in days).
    [[nodiscard]] bool CanReceiveShareSocialReward() const;
    // Stores the next reward moment: midnight, shareSocialRewardWaitTime days from now.
    void SetNextShareSocialRewardTime() const;

    // Shows or hides the badge.
    void Start() override;
    // Install check, the reward, then the share (with the board's picture first when hasScreenshot).
    void OnClick() override;

  protected:
    // Sets socialType and the two keys of the network.
    void SetNetwork(SocialType network);

  private:
    [[nodiscard]] LocalDateTime Now() const;
    void RefreshBadge();
};

class ButtonShareFB : public engine::Clonable<ButtonShareFB, ButtonShareSocial> {
  public:
    void Awake() override;
};

class ButtonShareTwitter : public engine::Clonable<ButtonShareTwitter, ButtonShareSocial> {
  public:
    void Awake() override;
};

// Shares the text to a network through the shared share service; false (logged) when there is none or
// it failed.
bool ShareToNetwork(SocialNetwork network, const std::string& picturePath = {});

}  // namespace blockhat
