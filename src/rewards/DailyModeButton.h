// The daily mode's button in the main menu: locked until a good enough game, then one free game a day
// with a countdown to the next one, and extra plays paid with rewarded videos. Its class-wide part is the
// unlock and the once-a-day bookkeeping every daily screen shares.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/GameMode.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/LocalDateTime.h"

namespace blockhat {

class DailyModeButton : public engine::Clonable<DailyModeButton> {
  public:
    // Present (value 1) once the mode is unlocked; never removed.
    static constexpr std::string_view keyUnlocked = "daily_mode_unlocked";
    // The next moment a free daily game can be played (the stored date-time text).
    static constexpr std::string_view keyTime = "dailly_mode_time_next";
    // Videos the next extra play costs (1 when absent).
    static constexpr std::string_view keyPlayMoreNumVideos = "daily_mode_play_more_num_videos";
    // 1 once the reminder was shown since the last free daily game started.
    static constexpr std::string_view keyReminder = "daily_mode_reminder";
    // The score, in one game, that unlocks the mode.
    static constexpr int kUnlockScore = 1100;
    // Template names (PrefabsManager) of the daily screens.
    static constexpr std::string_view kIntroTemplate = "canvasDailyIntroPrefab";
    static constexpr std::string_view kMoreDailyTemplate = "canvasMoreDailyModePrefab";
    static constexpr std::string_view kGameOverTemplate = "canvasDailyGameOverPrefab";
    static constexpr std::string_view kWonTemplate = "canvasDailyWonPrefab";
    static constexpr std::string_view kReminderTemplate = "canvasDailyReminderPrefab";

    // The button on screen while it exists.
    static inline engine::Ref<DailyModeButton> instance;
    // The loaded "dailly_mode_time_next".
    static inline LocalDateTime timeToPlayDailyAgain;

    // ---- Class-wide rules ----
    [[nodiscard]] static bool IsUnlocked();
    // Whether a placement that left the score at `pointsScored` should try the unlock: any game but a
    // double-cross or a tutorial game, at kUnlockScore points or more.
    [[nodiscard]] static bool UnlockApplies(GameMode mode, bool tutorial, int pointsScored);
    // Nothing when the mode is already unlocked; otherwise plays the new-bonus sound, stores the unlock
    // and shows the "unlocked" notice.
    static void UnlockDailyMode();
    // Shows the "unlocked" notice over the current scene (nothing, logged, without its template).
    static void ShowMessageDailyModeStatus();
    // Shows the "locked" notice.
    static void ShowMessageDailyModeLocked();

    // Loads timeToPlayDailyAgain (absent or unreadable: today's midnight, stored, so a newly unlocked
    // mode is playable at once).
    static void LoadTimeToPlay();
    // Whether the free game is due; travelTicks = the wait until it is. A clock turned back moves the
    // next free game to a whole day after the clock's reading (stored) and answers false.
    [[nodiscard]] static bool CheckTimeCanPlayDailyMode(std::int64_t& travelTicks);
    // An extra play can be earned: the extra-play pop-up exists and its cost is within the remote limit.
    [[nodiscard]] static bool CanGetMoreDailyMode();
    // Videos the next extra play costs (stores 1 when absent); UpdateNumVideosToWatch adds one.
    [[nodiscard]] static int GetNumVideosToWatch();
    static void UpdateNumVideosToWatch();
    // The free game has started: the next one is due at the coming midnight, and the extra plays' costs
    // and the reminder start over.
    static void SetNewTimeToPlayAgain();
    // Opens a daily screen by template name; absent (logged) without one.
    static engine::Ref<engine::GameObject> OpenScreen(std::string_view templateName);

    // ---- The menu button ----
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> textDailyCountDownBgr;
    engine::Ref<engine::ui::Text> textDailyCountDown;
    engine::Ref<engine::GameObject> halo;
    // The button's picture and its three looks.
    engine::Ref<engine::ui::Image> image;
    std::string spriteLocked;
    std::string spriteNormal;
    std::string spriteDisable;
    engine::Ref<engine::GameObject> redDot;
    // The gift icon on the button (optional) and its wiggle, played while a game can be started.
    engine::Ref<engine::ui::Image> giftIconSP;
    engine::TweenHandle seqGiftIcon;
    // The "DAILY" label: centred on the button, raised above the countdown while one shows.
    engine::Ref<engine::GameObject> label;
    float labelYCentred = 0.0f;
    float labelYAboveCountdown = 0.0f;
    // Seconds the menu stays quiet (no pop-up over it) before the reminder of a due free game opens.
    static constexpr float kReminderDelay = 1.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The tap: locked, the notice; free game due, the intro; otherwise the extra-play pop-up.
    void ButtonDailyMode();
    // The look and the countdown, now (the button runs it every second while counting down).
    void UpdateCountdown();
    // The reminder, when the free game is due and the player has not turned it off.
    [[nodiscard]] static bool CheckCanShowReminder();
    bool ShowReminder();
    // Whether the button still waits for a quiet menu to show the reminder.
    [[nodiscard]] bool reminderPending() const { return reminderPending_; }

    [[nodiscard]] bool countingDown() const { return counting_; }
    [[nodiscard]] bool interactable() const;

  private:
    void ShowLockedLook();
    void ShowEnabledLook(bool hideCountdown);
    void ShowDisabledLook();
    void ShowCountdown(bool shown);
    void PlayGiftWiggle(bool playing);
    // The reminder, once the menu has had no pop-up over it for kReminderDelay seconds.
    void WatchForReminder(float dt);
    bool counting_ = false;
    bool reminderPending_ = false;
    float quietSeconds_ = 0.0f;
    float sinceUpdate_ = 0.0f;
};

}  // namespace blockhat
