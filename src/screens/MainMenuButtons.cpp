// The main menu's buttons, one class each: what a press does and the press name it logs.
#include "screens/MainMenuButtons.h"

#include <fmt/format.h>

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/storage/SettingsStore.h"
#include "screens/CanvasMainMenu.h"
#include "screens/GameStart.h"
#include "screens/PrefabsManager.h"
#include "services/AdsManager.h"
#include "services/DeviceInfo.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/FirebaseTracker.h"
#include "services/UrlOpener.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

namespace blockhat {
namespace {

// A game starting from the menu covers it, so that no second press starts another.
void StartFromMenu(bool hex, GameMode mode, bool tutorial = false) {
    // The menu is disabled before the scene start is requested. Without a menu instance the game
    // still starts.
    if (CanvasMainMenu* menu = CanvasMainMenu::instance.get()) menu->DisableMenu();
    StartGameScene(hex, mode, true, tutorial);
}

}  // namespace

// Like the other buttons here, it does its own work first and calls ButtonFunction::OnClick last.
// Paths that can do nothing make that call too, so keep it on any new early return.
void ButtonPlay::OnClick() {
    CanvasMainMenu::ShowSelectModes(false);
    ButtonFunction::OnClick();
}

void ButtonPlayHex::OnClick() {
    CanvasMainMenu::ShowSelectModes(true);
    ButtonFunction::OnClick();
}

void ButtonPlayDoubleCross::OnClick() {
    // Logged before the game starts, as an event of its own besides the base class's handling of
    // the press.
    FirebaseTracker::LogEvent(
        std::optional<std::string>(fmt::format("{}home_click_play_double_cross", VersionConfig::PREFIX)));
    StartFromMenu(false, GameMode::DoubleCross);
    ButtonFunction::OnClick();
}

void ButtonPlayNow::OnClick() {
    StartFromMenu(false, GameMode::Classic);
    ButtonFunction::OnClick();
}

void ButtonShowTutorial::OnClick() {
    StartFromMenu(false, GameMode::Classic, true);
    ButtonFunction::OnClick();
}

void ButtonLeader::OnClick() {
    // A run without application services only logs the press's lack of effect.
    if (GlobalServices* services = GlobalServices::shareInstance.get())
        services->ShowLeaderboardUI();
    else
        engine::Log::Info("no application services in this run; no leaderboard to show");
    ButtonFunction::OnClick();
}

void ButtonSettings::OnClick() {
    // Instantiate gives nothing when no such template can be made; that is logged and the menu
    // stays as it is.
    if (PrefabsManager::Instantiate(CanvasMainMenu::kSkinPickerTemplate))
        engine::Log::Info(fmt::format("opened '{}'", CanvasMainMenu::kSkinPickerTemplate));
    else
        engine::Log::Info(
            fmt::format("no skin picker '{}' in this build", CanvasMainMenu::kSkinPickerTemplate));
    ButtonFunction::OnClick();
}

void ButtonMoreSettings::OnClick() {
    if (CanvasMainMenu* menu = CanvasMainMenu::instance.get()) menu->ShowMoreSettings();
    ButtonFunction::OnClick();
}

void ButtonRate::OnClick() {
    // Turned off before the link is opened, since opening it can take the player out of the app.
    if (GlobalServices* services = GlobalServices::shareInstance.get()) services->canShowInterstitial = false;
    (void)GlobalServices::OpenURL(UrlOpener::OwnStoreDetailsAddress());
    // Set on every press: the result of OpenURL is dropped, so this records that the button was
    // used, not that a rating was given.
    engine::PlayerPrefs::SetInt(GlobalServices::KEY_DID_RATE_US, 1);
    ButtonFunction::OnClick();
}

void ButtonWatchAds::OnClick() {
    AdsManager* ads = AdsManager::instance;
    // Both a missing ads manager and a video that is not loaded end here, with the button still
    // visible for another try.
    if (ads == nullptr || !ads->IsRewardAdsLoaded()) {
        engine::Log::Info("no rewarded video is ready");
        ButtonFunction::OnClick();
        return;
    }
    // Copied now and captured by value: the callback runs when the ad ends, and must not depend on
    // this button still existing.
    const engine::Vec3 from = gameObject().transform().position();
    // Hidden before the ad is requested, so a second press cannot ask for another one meanwhile.
    gameObject().SetActive(false);
    ads->ShowRewardAds("video_gift", [from](bool watched) {
        if (!watched) return;
        // The + 1 lets the maximum itself be drawn, as Range leaves out its upper bound: rewards
        // of 1 to 3 would call Range(1, 4).
        const int hats = engine::Random::Range(FirebaseRemoteConfig::magicHatMinReward,
                                               FirebaseRemoteConfig::magicHatMaxReward + 1);
        if (GlobalServices* services = GlobalServices::shareInstance.get())
            (void)services->ShowCanvasReceivedMagicHatsCanX2(hats, from, 1.0f, ClaimType::VideoGift, false);
    });
    ButtonFunction::OnClick();
}

std::string ButtonEmail::SupportMailAddress() {
    // Must come before PRODUCT_NAME is read for the subject below.
    VersionConfig::EnsureConfigurationLoaded();
    std::string body;
    // The 25 empty lines leave the player room to write above the device details. Without a user
    // ID the last line is simply empty.
    for (int i = 0; i < 25; ++i) body += "\r\n";
    body += fmt::format("{}\r\n{}\r\n{}\r\n{}", DeviceModel(), OperatingSystem(), AppVersion(),
                        GlobalServices::userID().value_or(""));
    return UrlOpener::SupportMailAddress(VersionConfig::PRODUCT_NAME, body);
}

void ButtonEmail::OnClick() {
    // As in ButtonRate, turned off before the mail link can leave the app.
    if (GlobalServices* services = GlobalServices::shareInstance.get()) services->canShowInterstitial = false;
    (void)GlobalServices::OpenURL(SupportMailAddress());
    ButtonFunction::OnClick();
}

}  // namespace blockhat
