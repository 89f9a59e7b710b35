// The continue question when no piece fits (free, with a hat or with a video) and, beside it, the
// game-over panel with the final score, the best and restart / home.
#include "screens/CanvasGameOverContinue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/tween/TransformTweens.h"
#include "screens/CanvasMainMenu.h"
#include "screens/GameControllerAccess.h"
#include "screens/GameStart.h"
#include "services/AdsManager.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

namespace blockhat {
namespace {

constexpr std::string_view kGameOverClip = "Sounds/gameOver";

GameController* Controller() {
    return GameController::instance.get();
}

void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.get()) b->gameObject().SetActive(shown);
}

void SetLocalX(const engine::Ref<engine::GameObject>& object, float x) {
    if (engine::GameObject* o = object.get()) o->transform().localPosition.x = x;
}

}  // namespace

void CanvasGameOverContinue::Awake() {
    auto self = GetRef<CanvasGameOverContinue>();
    auto bind = [&self](const engine::Ref<engine::ui::Button>& button,
                        void (CanvasGameOverContinue::*press)()) {
        if (engine::ui::Button* b = button.get())
            b->onClick.AddListener([self, press] {
                if (CanvasGameOverContinue* me = self.get()) (me->*press)();
            });
    };
    bind(buttonHat, &CanvasGameOverContinue::ButtonUseMagicHat);
    bind(buttonFreeContinue, &CanvasGameOverContinue::ButtonUseMagicHat);
    bind(buttonVideo, &CanvasGameOverContinue::ButtonWatchVideo);
    bind(buttonNo, &CanvasGameOverContinue::ButtonNo);
    bind(buttonRestart, &CanvasGameOverContinue::RestartGame);
    bind(buttonHome, &CanvasGameOverContinue::BackToHome);
    bind(buttonSelectMode, &CanvasGameOverContinue::ShowSelectModes);
    CanvasGameOver::Awake();
}

void CanvasGameOverContinue::Start() {
    if (ChosenGameMode() == GameMode::DoubleCross)
        if (engine::ui::Button* b = buttonSelectMode.get()) GlobalServices::DisableButtonWithGrayEffect(*b);
    SetBlocked(false);
    if (!canContinue) {
        if (engine::GameObject* p = panelContinue.get()) p->SetActive(false);
        SetLocalX(panelGameOver, 0.0f);
        // This layout has no message animation to call ShowPanel, so the view is logged where it shows.
        FirebaseTracker::LogScreenView("Game Over");
    } else {
        const GameController* controller = Controller();
        const bool freeUse = controller != nullptr && !controller->didFreeContinue;
        SetShown(buttonFreeContinue, freeUse);
        SetShown(buttonHat, !freeUse && useHat);
        SetShown(buttonVideo, !freeUse && !useHat);
        buttonContinue = freeUse ? buttonFreeContinue : (useHat ? buttonHat : buttonVideo);
        SetLocalX(panelGameOver, -kPanelShift);
        SetLocalX(panelContinue, 0.0f);
        FirebaseTracker::LogEvent(std::optional<std::string>("continue_ask"));
    }
    CanvasGameOver::Start();
}

void CanvasGameOverContinue::DidShowPanelMain() {
    FillPanels();
    if (canContinue) PauseGame(true);
}

void CanvasGameOverContinue::FillPanels() {
    if (ChosenGameMode() == GameMode::DailyMode) {
        if (engine::ui::Text* t = textFinalPoints.get()) t->text.clear();
        if (engine::ui::Text* t = textBest.get()) t->text.clear();
        return;
    }
    SetGameState(GameState::GameOver);
    if (GameController* controller = Controller()) controller->audio.Play(kGameOverClip);
    finalScore_ = RunningGameScore().value_or(0);
    counting_ = true;
    countElapsed_ = 0.0f;
    // (A temporary rather than a literal: GCC 12 misreads the literal's copy at -O2 as overlapping.)
    if (engine::ui::Text* t = textFinalPoints.get()) t->text = std::to_string(0);
    if (engine::ui::Text* t = textBest.get()) t->text = fmt::format("{}", BestScoreOfChosenGame());
}

void CanvasGameOverContinue::Update() {
    if (counting_) {
        countElapsed_ += engine::Time::deltaTime();
        const float share = std::min(1.0f, countElapsed_ / kCountUpSeconds);
        const int shown = static_cast<int>(std::lround(static_cast<float>(finalScore_) * share));
        if (engine::ui::Text* t = textFinalPoints.get()) t->text = fmt::format("{}", shown);
        if (share >= 1.0f) counting_ = false;
    }
    if (waitingVideo_) {
        // A video that failed to show never calls back; its viewing flag drops without a close.
        const AdsManager* ads = AdsManager::instance;
        if (ads == nullptr || !ads->isViewingRewardAd) {
            videoSilence_ += engine::Time::unscaledDeltaTime();
            if (videoSilence_ >= kVideoSilenceSeconds) VideoNotShown();
        } else {
            videoSilence_ = 0.0f;
        }
    }
}

void CanvasGameOverContinue::SetBlocked(bool blocked) {
    if (engine::GameObject* p = panelDisable.get()) p->SetActive(blocked);
}

void CanvasGameOverContinue::ButtonUseMagicHat() {
    if (busy_ || hiding()) return;
    busy_ = true;
    autoUseMagicHat = true;
    SetBlocked(true);
    HidePanelMain();
    FirebaseTracker::LogEvent(std::optional<std::string>("continue_by_magichat"));
}

bool CanvasGameOverContinue::AskFirst(const ConfirmLayout& layout,
                                      CanvasPopupConfirmContinue::PopupUpToggleType type,
                                      void (CanvasGameOverContinue::*confirmed)()) {
    if (!layout || !CanvasPopupConfirmContinue::CheckCanShow(type)) return false;
    // One question at a time: a press while one is open only keeps it open.
    if (CanvasPopupConfirm::instance) return true;
    const engine::Ref<CanvasPopupConfirmContinue> question = layout();
    CanvasPopupConfirmContinue* popup = question.get();
    if (popup == nullptr) return false;
    // The question stands alone: the continue panel under it would show through its dimming.
    engine::GameObject* panel = panelContinue.get();
    const bool panelWasShown = panel != nullptr && panel->activeSelf();
    if (panelWasShown) panel->SetActive(false);
    auto self = GetRef<CanvasGameOverContinue>();
    popup->popupSelection = [self, confirmed, panelWasShown](bool yes) {
        CanvasGameOverContinue* me = self.get();
        if (me == nullptr) return;
        if (panelWasShown)
            if (engine::GameObject* p = me->panelContinue.get()) p->SetActive(true);
        // The close button leaves the continue question as it was.
        if (!yes || me->busy_ || me->hiding()) return;
        (me->*confirmed)();
    };
    return true;
}

void CanvasGameOverContinue::ButtonWatchVideo() {
    if (busy_ || hiding()) return;
    if (AskFirst(popupConfirmContinueVideoPrefab, CanvasPopupConfirmContinue::PopupUpToggleType::WatchVideos,
                 &CanvasGameOverContinue::WatchVideo))
        return;
    WatchVideo();
}

void CanvasGameOverContinue::WatchVideo() {
    busy_ = true;
    SetBlocked(true);
    FirebaseTracker::LogEvent(std::optional<std::string>("continue_by_video"));
    AdsManager* ads = AdsManager::instance;
    if (ads == nullptr || !ads->IsRewardAdsLoaded()) {
        VideoNotShown();
        return;
    }
    waitingVideo_ = true;
    videoSilence_ = 0.0f;
    auto self = GetRef<CanvasGameOverContinue>();
    ads->ShowRewardAds("continue_video", [self](bool rewarded) {
        if (CanvasGameOverContinue* me = self.get()) me->VideoClosed(rewarded);
    });
}

void CanvasGameOverContinue::VideoClosed(bool rewarded) {
    waitingVideo_ = false;
    auto self = GetRef<CanvasGameOverContinue>();
    Invoke(
        "AfterContinueVideo",
        [self, rewarded] {
            CanvasGameOverContinue* me = self.get();
            if (me == nullptr) return;
            if (rewarded) {
                if (GameController* controller = Controller()) controller->didWatchAd = true;
                me->autoUseMagicHat = true;
                me->HidePanelMain();
                return;
            }
            // No reward: the game ends here, with its best score stored like any other end.
            me->EndWithoutContinue(true);
        },
        kAfterVideoSeconds);
}

void CanvasGameOverContinue::VideoNotShown() {
    // The question stays open: the cover goes, and without a ready video its button greys out so that
    // only "no thanks" is left.
    engine::Log::Debug("the continue video could not be shown");
    waitingVideo_ = false;
    busy_ = false;
    SetBlocked(false);
    const AdsManager* ads = AdsManager::instance;
    if (ads == nullptr || !ads->IsRewardAdsLoaded())
        if (engine::ui::Button* b = buttonVideo.get()) GlobalServices::DisableButtonWithGrayEffect(*b);
}

void CanvasGameOverContinue::ButtonNo() {
    if (busy_ || hiding()) return;
    if (AskFirst(popupConfirmNoThanksPrefab, CanvasPopupConfirmContinue::PopupUpToggleType::NoThanks,
                 &CanvasGameOverContinue::Decline))
        return;
    Decline();
}

void CanvasGameOverContinue::Decline() {
    busy_ = true;
    SetBlocked(true);
    EndWithoutContinue(!useHat);
    FirebaseTracker::LogEvent(std::optional<std::string>("continue_no"));
}

void CanvasGameOverContinue::EndWithoutContinue(bool showAds) {
    if (GameController* controller = Controller()) controller->GameOver(false, showAds, false, false);
    if (ChosenGameMode() == GameMode::DailyMode) {
        // The daily game is over and its own result screen takes over: this one goes, with nothing to
        // resume, so that only one result is on screen.
        needResume = false;
        HidePanelMain();
    } else {
        ShowGameOverPanel();
    }
}

void CanvasGameOverContinue::ShowGameOverPanel() {
    FirebaseTracker::LogScreenView("Game Over");
    // The game over that came before may have raised the best.
    if (ChosenGameMode() != GameMode::DailyMode)
        if (engine::ui::Text* t = textBest.get()) t->text = fmt::format("{}", BestScoreOfChosenGame());
    if (engine::GameObject* p = panelGameOver.get()) {
        engine::DOKill(p->transform());
        (void)engine::DOLocalMoveX(p->transform(), 0.0f, kPanelSlideSeconds);
    }
    if (engine::GameObject* p = panelContinue.get()) {
        engine::DOKill(p->transform());
        (void)engine::DOLocalMoveX(p->transform(), kPanelShift, kPanelSlideSeconds);
    }
}

void CanvasGameOverContinue::RestartGame() {
    if (leaving_ || hiding()) return;
    leaving_ = true;
    // The timed modes hold play through their timed start and set it going themselves.
    if (GameController::DailyOrTimeMode()) needResume = false;
    HidePanelMain();
    if (GameController* controller = Controller()) controller->RestartGame();
    FirebaseTracker::LogPressButton("game_over_restart");
}

void CanvasGameOverContinue::BackToHome() {
    if (leaving_ || hiding()) return;
    FirebaseTracker::LogPressButton("game_over_home");
    if (ChangeToMainMenu()) {
        leaving_ = true;
        return;
    }
    // No main menu in this build: home starts a new game in place.
    engine::Log::Debug("no main menu scene: home restarts the game");
    RestartGame();
}

void CanvasGameOverContinue::ShowSelectModes() {
    if (leaving_ || hiding()) return;
    // Double cross has no other modes to pick from here: its button is greyed.
    if (ChosenGameMode() == GameMode::DoubleCross) return;
    // Over the game-over panel: closing the selection without a choice comes back to it.
    (void)CanvasMainMenu::ShowSelectModes(ChosenBoardIsHex());
}

void CanvasGameOverContinue::DidHidePanelMain() {
    // A continue sets play going again itself, once its piece has been swapped.
    if (autoUseMagicHat) {
        if (GameController* controller = Controller()) controller->AutoUseOneMagicHat();
    } else {
        ResumeGame();
    }
    CanvasGameOver::DidHidePanelMain();
}

}  // namespace blockhat
