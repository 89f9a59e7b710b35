// The pop-up that asks the player to watch several rewarded videos in a row before a reward is paid.
#include "screens/CanvasPopupConfirmWatchAds.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/storage/SettingsStore.h"
#include "services/AdsManager.h"

namespace blockhat {

// Counts rewarded videos towards a goal and pays out when it is reached. Opening loads the stored
// count, draws the progress and sets the watch button by whether a video is ready. A press marks a
// video as awaited and disables the button; the video's callback clears the mark and, with a
// reward, stores the new count, then either waits for the next press or pays and answers yes. The
// count is static, shared by the pop-ups of this class, so Awake reloads it from this one's own
// key before drawing it.
void CanvasPopupConfirmWatchAds::Awake() {
    instance = GetRef<CanvasPopupConfirmWatchAds>();
    auto self = GetRef<CanvasPopupConfirmWatchAds>();
    if (engine::ui::Button* b = buttonTurnOffAds.get())
        b->onClick.AddListener([self] {
            if (CanvasPopupConfirmWatchAds* me = self.get()) me->ButtonConfirmOnClicked();
        });
    if (engine::ui::Button* b = buttonClose.get())
        b->onClick.AddListener([self] {
            if (CanvasPopupConfirmWatchAds* me = self.get()) me->ButtonCloseOnClicked();
        });
    UpdateNumHats();
    UpdateTextMessage();
    UpdateFinishOneRewardVideos();
    CheckWatchButton();
    CanvasPopupConfirm::Awake();
}

void CanvasPopupConfirmWatchAds::OnDestroy() {
    // Another pop-up of this class may have registered itself since, so the entry is cleared only
    // if it is still this one.
    if (instance.get() == this) instance.reset();
    CanvasPopupConfirm::OnDestroy();
}

void CanvasPopupConfirmWatchAds::Update() {
    sinceCheck_ += engine::Time::unscaledDeltaTime();
    if (sinceCheck_ < 1.0f) return;
    // Taking off one second instead of zeroing keeps the remainder: after a check at 1.02 the next
    // is due 0.98 seconds later.
    sinceCheck_ -= 1.0f;
    CheckWatchButton();
}

void CanvasPopupConfirmWatchAds::OnApplicationPause(bool paused) {
    if (!paused) CheckWatchButton();
}

void CanvasPopupConfirmWatchAds::CheckWatchButton() {
    if (currentNumVideos >= numVideos || hiding()) return;
    engine::ui::Button* b = buttonTurnOffAds.get();
    if (b == nullptr) return;
    const AdsManager* ads = AdsManager::instance;
    // While the awaited video is being viewed, the button stays disabled, as the press left it.
    if (waitingVideo_ && ads != nullptr && ads->isViewingRewardAd) return;
    // A video asked for that is no longer being viewed and never called back failed to show: the next
    // ready video can be asked for.
    waitingVideo_ = false;
    const bool ready = ads != nullptr && ads->IsRewardAdsLoaded();
    if (ready) {
        if (b->greyLook()) b->SetNormalLook(engine::ui::Button::Transition::ColorTint);
        b->SetInteractable(true);
    } else if (b->interactable()) {
        b->SetGreyLook();
    }
}

void CanvasPopupConfirmWatchAds::UpdateNumHats() {
    currentNumVideos = engine::PlayerPrefs::GetInt(KEY_CURRENT_NUM_VIDESOS, 0);
}

void CanvasPopupConfirmWatchAds::UpdateFinishOneRewardVideos() {
    if (engine::ui::Text* t = textProgress.get()) t->text = fmt::format("{}/{}", currentNumVideos, numVideos);
}

void CanvasPopupConfirmWatchAds::ButtonConfirmOnClicked() {
    if (waitingVideo_ || hiding() || answered()) return;
    AdsManager* ads = AdsManager::instance;
    if (ads == nullptr || !ads->IsRewardAdsLoaded()) {
        engine::Log::Debug(fmt::format("{}: no video is ready", firebaseAction));
        CheckWatchButton();
        return;
    }
    // Set before the request, so that a callback run inside ShowRewardAds finds the mark and
    // clears it.
    waitingVideo_ = true;
    if (engine::ui::Button* b = buttonTurnOffAds.get()) b->SetInteractable(false);
    auto self = GetRef<CanvasPopupConfirmWatchAds>();
    ads->ShowRewardAds(firebaseAction, [self](bool rewarded) {
        if (CanvasPopupConfirmWatchAds* me = self.get()) me->OnVideoFinished(rewarded);
    });
}

void CanvasPopupConfirmWatchAds::OnVideoFinished(bool rewarded) {
    waitingVideo_ = false;
    if (engine::ui::Button* b = buttonTurnOffAds.get()) b->SetInteractable(true);
    if (!rewarded || hiding()) {
        CheckWatchButton();
        return;
    }
    currentNumVideos += 1;
    engine::PlayerPrefs::SetInt(KEY_CURRENT_NUM_VIDESOS, currentNumVideos);
    engine::Log::Debug(
        fmt::format("{}: video {} of {} watched", firebaseAction, currentNumVideos, numVideos));
    UpdateFinishOneRewardVideos();
    if (completedOneVideo) completedOneVideo();
    if (currentNumVideos < numVideos) return;
    // With 3 needed and 2 stored, this video makes 3, shows 3/3 and gets here. The stored count
    // returns to 0 before the reward is paid, so these videos cannot count towards a second one.
    currentNumVideos = 0;
    engine::PlayerPrefs::SetInt(KEY_CURRENT_NUM_VIDESOS, 0);
    PayReward();
    ButtonYes();  // the selection callback with true, then the pop-up hides
}

void CanvasPopupConfirmWatchAds::ButtonCloseOnClicked() {
    ButtonNo();
}

}  // namespace blockhat
