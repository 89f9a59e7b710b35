// The daily mode's small screens: the intro before a free game, the lost game's screen ("TIME UP!" with
// the extra-play offer) and the reminder that today's free game is waiting.
#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/CanvasGame.h"

namespace blockhat {

// Before the day's free game. OK starts it (and schedules the next free game for the coming midnight);
// Close hides the pop-up in the menu and goes back to the menu elsewhere.
class CanvasGameOverDailyModeIntro : public engine::Clonable<CanvasGameOverDailyModeIntro, CanvasGame> {
  public:
    engine::Ref<engine::ui::Button> buttonOK;
    engine::Ref<engine::ui::Button> buttonClose;

    void Awake() override;
    void ButtonOK();
    void ButtonClose();

  private:
    bool answered_ = false;
};

// A lost daily game: "TIME UP!" when the clock ran out (the layout's own words when no piece fitted).
// With an extra play to earn, the close button waits a second and the extra-play pop-up opens over it.
// OK and Close go back to the main menu.
class CanvasGameOverDailyMode : public engine::Clonable<CanvasGameOverDailyMode, CanvasGame> {
  public:
    static constexpr float kOfferDelay = 1.0f;
    // Set before the screen opens: the clock ran out (else no piece fitted).
    static inline bool isTimeUp = false;
    // The screen on view while it exists.
    static inline engine::Ref<CanvasGameOverDailyMode> instance;

    engine::Ref<engine::ui::Text> textMessage;
    engine::Ref<engine::ui::Button> buttonOK;
    engine::Ref<engine::ui::Button> buttonClose;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DidShowPanelMain() override;
    void ButtonOK();
    void ButtonClose();

    // Opens the screen over the ended daily game; false without its template.
    static bool Open(bool timeUp);

  private:
    bool leaving_ = false;
};

// The reminder that today's free daily game is waiting, with a "do not show again" toggle.
class CanvasDailyModeReminder : public engine::Clonable<CanvasDailyModeReminder, CanvasGame> {
  public:
    static constexpr const char* KEY_DONT_SHOW_DAILY_REIMINDER = "show_daily_reminder";

    engine::Ref<engine::ui::Toggle> toggleDontShow;
    engine::Ref<engine::ui::Button> buttonPlay;
    engine::Ref<engine::ui::Button> buttonClose;

    void Awake() override;
    void ButtonClose();
    void ButtonPlayNow();

  private:
    void KeepDontShowChoice();
    bool answered_ = false;
};

}  // namespace blockhat
