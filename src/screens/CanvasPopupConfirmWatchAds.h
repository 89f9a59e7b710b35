// The pop-up that asks the player to watch several rewarded videos in a row before a reward is paid.
#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/CanvasPopupConfirm.h"

namespace blockhat {

// Each video closed with its reward adds one to the stored count (the pop-up's own key), so progress
// survives closing the pop-up and restarts; the video that reaches numVideos sets the count back to 0,
// pays the reward (PayReward), answers the selection callback with true and hides the pop-up. A video
// closed without the reward, or one that never showed, changes nothing. The watch button is pressable
// exactly while a video is ready (checked every second of engine time and on every return to the app).
class CanvasPopupConfirmWatchAds : public engine::Clonable<CanvasPopupConfirmWatchAds, CanvasPopupConfirm> {
  public:
    static inline engine::Ref<CanvasPopupConfirmWatchAds> instance;
    // Videos watched so far towards the reward.
    static inline int currentNumVideos = 0;

    engine::Ref<engine::ui::Text> textMessage;
    engine::Ref<engine::ui::Text> textProgress;
    // The watch button.
    engine::Ref<engine::ui::Button> buttonTurnOffAds;
    engine::Ref<engine::ui::Button> buttonClose;
    // Videos needed.
    int numVideos = 1;
    // The stored-settings key of the count, and the placement of the videos it asks for.
    std::string KEY_CURRENT_NUM_VIDESOS = "current_num_videos";
    std::string firebaseAction = "watch_videos";
    // Run after each watched video.
    std::function<void()> completedOneVideo;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    virtual void ButtonConfirmOnClicked();
    virtual void ButtonCloseOnClicked();
    // How many videos are needed and how many are already watched (the base reads the stored count).
    virtual void UpdateNumHats();
    virtual void UpdateTextMessage() {}
    // Shows the progress.
    virtual void UpdateFinishOneRewardVideos();
    virtual void PayReward() {}

    // The completion of one video (public for the video's callback and tests).
    void OnVideoFinished(bool rewarded);
    // The watch button's check: pressable exactly while a video is ready.
    void CheckWatchButton();

    [[nodiscard]] bool waitingForVideo() const { return waitingVideo_; }

  private:
    bool waitingVideo_ = false;
    float sinceCheck_ = 0.0f;
};

}  // namespace blockhat
