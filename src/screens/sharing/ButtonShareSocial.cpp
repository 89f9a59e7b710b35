/*
 * Handles a press on a share button: checks that the network can be used, sends the share and
 * grants a reward when one is due. The subclasses just choose the network in Awake, which sets the
 * storage key that Start needs for the badge. OnClick then either captures a picture and shares it
 * from a callback, or shares text at once and acts on the result. The waiting time is kept in
 * PlayerPrefs under keyTime, and a granted reward is signalled through
 * GlobalServices::didShareSocial.
 */
#include "screens/sharing/ButtonShareSocial.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/sharing/ScreenshotCapturer.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/ShareRewardRule.h"
#include "services/UrlOpener.h"
#include "services/app/GlobalServices.h"

namespace blockhat {

using engine::PlayerPrefs;

bool ShareToNetwork(SocialNetwork network, const std::string& picturePath) {
    const auto service = ShareService::Shared();
    if (!service) {
        engine::Log::Warning("no share service in this build");
        return false;
    }
    return service->Share({network, UrlOpener::ShareSocialText(), picturePath});
}

// Both the eligibility check and the next reward moment use this time, so they are measured by the
// same clock.
LocalDateTime ButtonShareSocial::Now() const {
    GlobalServices* services = GlobalServices::shareInstance.get();
    return services != nullptr ? services->clock() : LocalDateTime::Now();
}

bool ButtonShareSocial::CanReceiveShareSocialReward() const {
    ShareRewardInputs inputs;
    inputs.haveReward = haveReward;
    inputs.hasScreenshot = hasScreenshot;
    // Before the first rewarded share there is no key, and the rule then gets no stored moment.
    if (PlayerPrefs::HasKey(keyTime)) inputs.storedMoment = PlayerPrefs::GetString(keyTime);
    inputs.now = Now();
    inputs.waitDays = FirebaseRemoteConfig::shareSocialRewardWaitTime;
    // The qualification is needed: inside this member the bare name would find the member itself,
    // not the free function holding the rule.
    return blockhat::CanReceiveShareSocialReward(inputs);
}

void ButtonShareSocial::SetNextShareSocialRewardTime() const {
    const LocalDateTime next =
        NextShareSocialRewardTime(Now(), FirebaseRemoteConfig::shareSocialRewardWaitTime);
    PlayerPrefs::SetString(keyTime, next.ToStoredText());
}

// Anything but Twitter gets the Facebook keys. Separate time keys let each network's reward wait
// run on its own.
void ButtonShareSocial::SetNetwork(SocialType network) {
    socialType = network;
    keyTime = std::string(network == SocialType::Twitter ? KEY_TIME_TWITTER : KEY_TIME_FACEBOOK);
    key = network == SocialType::Twitter ? "share_twitter_1" : "share_fb_1";
    firebaseEventKey = network == SocialType::Twitter ? "share_twitter" : "share_fb";
}

void ButtonShareSocial::RefreshBadge() {
    const bool show = haveReward && CanReceiveShareSocialReward();
    if (engine::ui::Text* t = textNum.get())
        t->text = fmt::format("+{}", FirebaseRemoteConfig::shareSocialReward);
    if (engine::GameObject* badge = textNumContainer.get()) badge->SetActive(show);
}

void ButtonShareSocial::Start() {
    RefreshBadge();
}

void ButtonShareSocial::OnClick() {
    ButtonFunction::OnClick();
    const auto service = ShareService::Shared();
    if (!service || !service->CanShareTo(socialType)) {
        CanvasPopupConfirm::GetPopupConfirm(
            fmt::format("Please install {} to continue!", SocialNetworkName(socialType)), "OK", "", false);
        return;
    }
    if (GlobalServices* services = GlobalServices::shareInstance.get()) services->canShowInterstitial = false;
    if (hasScreenshot) {
        // A share with a picture never earns the reward. Without a picture it still goes out, as text.
        CaptureSharePicture([network = socialType](std::optional<std::string> path) {
            ShareToNetwork(network, path.value_or(""));
        });
        return;
    }
    // The reward is claimed only for a share that really went out: a refused share page pays nothing
    // and keeps the reward for the next try.
    const bool rewarded = CanReceiveShareSocialReward();
    if (!ShareToNetwork(socialType)) {
        if (GlobalServices* services = GlobalServices::shareInstance.get())
            services->canShowInterstitial = true;
        return;
    }
    // Storing the next moment starts the wait, so a second press finds no reward due. The badge is
    // hidden directly, without checking the rule again.
    if (rewarded) {
        GlobalServices::didShareSocial = true;
        SetNextShareSocialRewardTime();
        if (engine::GameObject* badge = textNumContainer.get()) badge->SetActive(false);
    }
}

void ButtonShareFB::Awake() {
    // Has to precede Start, where RefreshBadge reads keyTime to decide whether the badge shows.
    SetNetwork(SocialType::Facebook);
    ButtonShareSocial::Awake();
}

void ButtonShareTwitter::Awake() {
    SetNetwork(SocialType::Twitter);
    ButtonShareSocial::Awake();
}

}  // namespace blockhat
