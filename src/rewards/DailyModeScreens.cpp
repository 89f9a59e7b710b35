// The daily mode's small screens: the intro, the lost game's screen and the reminder.
#include "rewards/DailyModeScreens.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "rewards/CanvasWatchAdsMoreDaily.h"
#include "rewards/DailyModeButton.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardFeedback.h"
#include "screens/GameStart.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"

namespace blockhat {

namespace {

// Wires a button to a method of its screen. A missing button is skipped, so a layout may leave one
// out. The listener keeps a Ref and looks the screen up at each press, so a press that finds it
// gone does nothing.
template <class Screen>
void OnClick(const engine::Ref<engine::ui::Button>& button, Screen& screen, void (Screen::*action)()) {
    engine::ui::Button* b = button.get();
    if (b == nullptr) return;
    auto self = screen.template GetRef<Screen>();
    b->onClick.AddListener([self, action] {
        if (Screen* me = self.get()) (me->*action)();
    });
}

void LogEvent(const char* name) {
    FirebaseTracker::LogEvent(std::optional<std::string>(name));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The intro

void CanvasGameOverDailyModeIntro::Awake() {
    OnClick(buttonOK, *this, &CanvasGameOverDailyModeIntro::ButtonOK);
    OnClick(buttonClose, *this, &CanvasGameOverDailyModeIntro::ButtonClose);
    CanvasGame::Awake();
}

// OK and Close share answered_, so the first accepted press decides and later ones are dropped, as
// are presses while the panel is hiding.
void CanvasGameOverDailyModeIntro::ButtonOK() {
    if (answered_ || hiding()) return;
    answered_ = true;
    engine::Log::Debug("daily mode: the free game starts");
    StartGameScene(false, GameMode::DailyMode);
    // Reached only through an accepted OK. Closing the intro does not move the time of the next
    // free game.
    DailyModeButton::SetNewTimeToPlayAgain();
}

void CanvasGameOverDailyModeIntro::ButtonClose() {
    if (answered_ || hiding()) return;
    answered_ = true;
    if (InMainMenuScene())
        HidePanelMain();
    else
        (void)ChangeToMainMenu();
}

// ---------------------------------------------------------------------------------------------------
// The lost game

bool CanvasGameOverDailyMode::Open(bool timeUp) {
    // A screen already on view also answers false, and its isTimeUp is left as it was.
    if (instance) return false;
    // The flag is static because no screen object exists yet to carry it; Start reads it once the
    // template has been built.
    isTimeUp = timeUp;
    return static_cast<bool>(DailyModeButton::OpenScreen(DailyModeButton::kGameOverTemplate));
}

void CanvasGameOverDailyMode::Awake() {
    instance = GetRef<CanvasGameOverDailyMode>();
    OnClick(buttonOK, *this, &CanvasGameOverDailyMode::ButtonOK);
    OnClick(buttonClose, *this, &CanvasGameOverDailyMode::ButtonClose);
    CanvasGame::Awake();
}

void CanvasGameOverDailyMode::OnDestroy() {
    // Cleared only if it still points here, so the end of an older screen cannot drop the
    // reference to a newer one.
    if (instance.get() == this) instance.reset();
}

void CanvasGameOverDailyMode::Start() {
    CanvasGame::Start();
    if (isTimeUp)
        if (engine::ui::Text* t = textMessage.get()) t->text = "TIME UP!";
    engine::Log::Debug(isTimeUp ? "daily result: time up" : "daily result: no moves");
    // With no extra play to earn, the close button is left as the layout has it and no offer is
    // scheduled.
    if (!DailyModeButton::CanGetMoreDailyMode()) return;
    if (engine::ui::Button* b = buttonClose.get()) b->gameObject().SetActive(false);
    auto self = GetRef<CanvasGameOverDailyMode>();
    Invoke(
        "OfferExtraPlay",
        [self] {
            CanvasGameOverDailyMode* me = self.get();
            // OK stays usable during the wait. If it is pressed after 0.4 seconds, leaving_ is
            // set, and the call due at 1.0 returns here instead of opening the offer over a screen
            // that is on its way out.
            if (me == nullptr || me->leaving_) return;
            if (engine::ui::Button* b = me->buttonClose.get()) b->gameObject().SetActive(true);
            (void)CanvasWatchAdsMoreDaily::Open(true);
        },
        kOfferDelay);
}

void CanvasGameOverDailyMode::DidShowPanelMain() {
    PlayRewardSound("gameOver");
}

void CanvasGameOverDailyMode::ButtonOK() {
    if (leaving_) return;
    // Blocks a second scene change from either button and also tells the delayed offer to stay
    // away.
    leaving_ = true;
    ChangeSceneTo(VersionConfig::SCENE_MAIN_MENU_NAME);
}

void CanvasGameOverDailyMode::ButtonClose() {
    ButtonOK();
}

// ---------------------------------------------------------------------------------------------------
// The reminder

void CanvasDailyModeReminder::Awake() {
    OnClick(buttonClose, *this, &CanvasDailyModeReminder::ButtonClose);
    OnClick(buttonPlay, *this, &CanvasDailyModeReminder::ButtonPlayNow);
    CanvasGame::Awake();
}

// Writes only when the toggle is on: a stored 1 means "do not show", although the key's text reads
// "show". An unticked toggle stores nothing, so it does not undo an earlier choice.
void CanvasDailyModeReminder::KeepDontShowChoice() {
    const engine::ui::Toggle* toggle = toggleDontShow.get();
    if (toggle == nullptr || !toggle->isOn()) return;
    engine::PlayerPrefs::SetInt(KEY_DONT_SHOW_DAILY_REIMINDER, 1);
    LogEvent("daily_mode_reminder_off");
}

void CanvasDailyModeReminder::ButtonClose() {
    if (answered_ || hiding()) return;
    answered_ = true;
    // The choice is kept before the panel hides. With the toggle on, the "off" event is therefore
    // logged ahead of the "close" one.
    KeepDontShowChoice();
    LogEvent("daily_mode_reminder_close");
    HidePanelMain();
}

// The intro is opened before the reminder hides. Its result is ignored, so the reminder goes away
// either way, and the free game itself starts only from the intro's OK.
void CanvasDailyModeReminder::ButtonPlayNow() {
    if (answered_ || hiding()) return;
    answered_ = true;
    KeepDontShowChoice();
    (void)DailyModeButton::OpenScreen(DailyModeButton::kIntroTemplate);
    LogEvent("daily_mode_reminder_play");
    HidePanelMain();
}

}  // namespace blockhat
