// The rate prompt and its two answers.
#include "services/app/RateManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseTracker.h"
#include "services/UrlOpener.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

namespace blockhat {

// Shows the rate prompt and records the player's answer. RateGame uses the registered pop-up
// template if there is one, otherwise a two-button question whose answer leads to Rate or Later.
// Both store the answer under KEY_DID_RATE_US, which GlobalServices::DidRate reads, and log one
// event with differing options.
void RateManager::Awake() {
    instance = GetRef<RateManager>();
}

void RateManager::OnDestroy() {
    // If another RateManager has since taken over instance, destroying this one must leave that
    // reference alone.
    if (instance.get() == this) instance.reset();
}

engine::Ref<engine::GameObject> RateManager::RateGame() {
    if (PrefabsManager::Has(ratePopupPrefab)) {
        engine::Log::Info("showing the rate prompt");
        return PrefabsManager::Instantiate(ratePopupPrefab);
    }
    engine::Ref<CanvasPopupConfirm> question =
        CanvasPopupConfirm::GetPopupConfirm(std::string(kQuestion), "RATE US", "LATER", true);
    CanvasPopupConfirm* popup = question.get();
    if (popup == nullptr) return {};
    popup->popupSelection = [](bool rate) { rate ? Rate() : Later(); };
    engine::Log::Info("showing the rate question");
    return popup->gameObject().GetRef();
}

void RateManager::Rate() {
    // Cleared before the store opens, so that coming back from it does not count as an ordinary
    // return.
    if (GlobalServices* services = GlobalServices::shareInstance.get()) services->canShowInterstitial = false;
    (void)GlobalServices::OpenURL(UrlOpener::OwnStoreDetailsAddress());
    engine::PlayerPrefs::SetInt(GlobalServices::KEY_DID_RATE_US, 1);
    FirebaseTracker::LogEvent("rate_game_pop_up", "options", "rate_us");
}

void RateManager::Later() {
    // The key now exists but holds 0, so DidRate still answers false.
    engine::PlayerPrefs::SetInt(GlobalServices::KEY_DID_RATE_US, 0);
    FirebaseTracker::LogEvent("rate_game_pop_up", "options", "later");
}

}  // namespace blockhat
