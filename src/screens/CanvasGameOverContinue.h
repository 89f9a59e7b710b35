// The continue question when no piece fits (free, with a hat or with a video) and, beside it, the
// game-over panel with the final score, the best and restart / home.
#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "screens/CanvasGameOver.h"
#include "screens/CanvasPopupConfirmContinue.h"

namespace blockhat {

class CanvasGameOverContinue : public engine::Clonable<CanvasGameOverContinue, CanvasGameOver> {
  public:
    // Set by whoever opens the question: true = paid with a hat (or the free use), false = with a video.
    static inline bool useHat = true;
    // The two panels sit side by side; the game-over panel waits this far to the left.
    static constexpr float kPanelShift = 15.4f;
    static constexpr float kPanelSlideSeconds = 0.35f;
    // The wait after a video closed, and how long the video may stay silent before it counts as not shown.
    static constexpr float kAfterVideoSeconds = 0.5f;
    static constexpr float kVideoSilenceSeconds = 1.0f;
    static constexpr float kCountUpSeconds = 0.5f;

    // False when opened as the final game-over panel.
    bool canContinue = true;
    // A continue was chosen: it runs once the pop-up has slid out.
    bool autoUseMagicHat = false;
    engine::Ref<engine::GameObject> panelContinue;
    engine::Ref<engine::GameObject> panelGameOver;
    // Covers the continue panel while a choice is carried out (may be absent).
    engine::Ref<engine::GameObject> panelDisable;
    engine::Ref<engine::ui::Button> buttonHat;
    engine::Ref<engine::ui::Button> buttonVideo;
    engine::Ref<engine::ui::Button> buttonFreeContinue;
    engine::Ref<engine::ui::Button> buttonContinue;  // whichever of the three is shown
    engine::Ref<engine::ui::Button> buttonNo;
    engine::Ref<engine::ui::Button> buttonRestart;
    engine::Ref<engine::ui::Button> buttonHome;
    engine::Ref<engine::ui::Button> buttonSelectMode;  // may be absent
    // The layouts of the two "are you sure?" questions (either may be absent: no question then).
    using ConfirmLayout = std::function<engine::Ref<CanvasPopupConfirmContinue>()>;
    ConfirmLayout popupConfirmNoThanksPrefab;
    ConfirmLayout popupConfirmContinueVideoPrefab;

    void Awake() override;
    void Start() override;
    void Update() override;
    void DidShowPanelMain() override;
    void DidHidePanelMain() override;

    void ButtonUseMagicHat();
    void ButtonWatchVideo();
    void ButtonNo();
    void ShowGameOverPanel();
    void RestartGame();
    void BackToHome();
    // The main menu with the modes of this game's board kind (not in double cross).
    void ShowSelectModes();

    // A continue video was asked for and has not closed yet.
    [[nodiscard]] bool waitingForVideo() const { return waitingVideo_; }

  private:
    void FillPanels();
    // Opens a question when its layout exists and the player has not hidden it; `confirmed` runs on
    // its confirm button only. Answers false when no question opened (the caller goes on at once).
    bool AskFirst(const ConfirmLayout& layout, CanvasPopupConfirmContinue::PopupUpToggleType type,
                  void (CanvasGameOverContinue::*confirmed)());
    void WatchVideo();
    void Decline();
    // The game ends without a continue: the game-over panel slides in, or, in a daily game, this screen
    // goes and the daily result takes over.
    void EndWithoutContinue(bool showAds);
    void SetBlocked(bool blocked);
    void VideoClosed(bool rewarded);
    void VideoNotShown();

    // A choice is being carried out; other presses are ignored.
    bool busy_ = false;
    bool waitingVideo_ = false;
    float videoSilence_ = 0.0f;
    bool counting_ = false;
    float countElapsed_ = 0.0f;
    int finalScore_ = 0;
    bool leaving_ = false;
};

}  // namespace blockhat
