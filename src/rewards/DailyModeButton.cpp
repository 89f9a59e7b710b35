// The daily mode's button in the main menu and the once-a-day bookkeeping of the daily mode.
#include "rewards/DailyModeButton.h"

#include <fmt/format.h>

#include <optional>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "rewards/CanvasWatchAdsMoreDaily.h"
#include "rewards/DailyModeNotices.h"
#include "rewards/MessageDailyModeLockStatus.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardFeedback.h"
#include "rewards/RewardTimeRules.h"
#include "screens/CanvasMainMenu.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"

namespace blockhat {

using engine::PlayerPrefs;

namespace {

// The disabled button's countdown text and the locked and waiting looks' tint.
constexpr engine::Color kLockedTint{0.55f, 0.55f, 0.6f, 1.0f};

// Makes the notice from its template and lets its MessageDailyModeLockStatus component run it. An
// object without that component is destroyed at once, because nothing here would show it or take
// it down later.
void ShowNotice(std::string_view templateName) {
    engine::Ref<engine::GameObject> notice = PrefabsManager::Instantiate(templateName);
    engine::GameObject* object = notice.get();
    if (object == nullptr) return;  // PrefabsManager has logged the missing template
    if (auto* message = object->GetComponent<MessageDailyModeLockStatus>()) {
        message->Show();
    } else {
        engine::Log::Warning(
            fmt::format("the daily mode notice {} has no MessageDailyModeLockStatus", templateName));
        engine::GameObject::Destroy(*object);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Class-wide rules

bool DailyModeButton::IsUnlocked() {
    // The presence of the key decides, not its value, so storing 0 under it would still count as
    // unlocked.
    return PlayerPrefs::HasKey(keyUnlocked);
}

// The score limit is inclusive: 1100 points pass and 1099 do not. UnlockDailyMode does not repeat
// these checks, so a caller has to ask here first.
bool DailyModeButton::UnlockApplies(GameMode mode, bool tutorial, int pointsScored) {
    return VersionConfig::DAILY_MODE && mode != GameMode::DoubleCross && !tutorial &&
           pointsScored >= kUnlockScore;
}

// Can be called after any number of qualifying placements, since the early return keeps the sound
// and the notice to the first one. The unlock is stored and saved before the notice opens, so it
// does not depend on the notice being shown.
void DailyModeButton::UnlockDailyMode() {
    if (IsUnlocked()) return;
    PlayRewardSound("newBonus");
    PlayerPrefs::SetInt(keyUnlocked, 1);
    PlayerPrefs::Save();
    engine::Log::Debug("daily mode unlocked");
    ShowMessageDailyModeStatus();
}

void DailyModeButton::ShowMessageDailyModeStatus() {
    ShowNotice(kDailyModeUnlockedNotice);
}

void DailyModeButton::ShowMessageDailyModeLocked() {
    ShowNotice(kDailyModeLockedNotice);
}

// Leaves timeToPlayDailyAgain set on both paths. The stored text wins when it parses. Otherwise
// the start of the current day is used and written back, and as that moment has already passed,
// the free game counts as due.
void DailyModeButton::LoadTimeToPlay() {
    std::optional<LocalDateTime> stored;
    if (PlayerPrefs::HasKey(keyTime))
        stored = LocalDateTime::ParseStoredText(PlayerPrefs::GetString(keyTime));
    if (stored) {
        timeToPlayDailyAgain = *stored;
        return;
    }
    timeToPlayDailyAgain = StartOfLocalDay(RewardNow());
    PlayerPrefs::SetString(keyTime, timeToPlayDailyAgain.ToStoredText());
}

// Reads the stored time again on each call, so a change written elsewhere is picked up. This also
// makes it more than a query: it can write the default time or a corrected one.
bool DailyModeButton::CheckTimeCanPlayDailyMode(std::int64_t& travelTicks) {
    LoadTimeToPlay();
    const NextMomentCheck check = CheckDailyFreeGame(timeToPlayDailyAgain, RewardNow());
    // The corrected moment has to be stored as well as kept in memory, because the next call
    // starts with LoadTimeToPlay and would bring the old one back.
    if (check.clockTurnedBack) {
        timeToPlayDailyAgain = check.next;
        PlayerPrefs::SetString(keyTime, timeToPlayDailyAgain.ToStoredText());
        engine::Log::Debug(fmt::format("daily mode: the clock was turned back; the next free game is at {}",
                                       timeToPlayDailyAgain.ToString()));
    }
    // Written whether or not the game is due, so callers can pass a variable and read it after
    // either answer.
    travelTicks = check.waitTicks;
    return check.due;
}

bool DailyModeButton::CanGetMoreDailyMode() {
    return ExtraDailyPlayOffered(PrefabsManager::Has(kMoreDailyTemplate),
                                 FirebaseRemoteConfig::moreDailyModeMaxVideos, GetNumVideosToWatch());
}

// Stores the 1 on the first read, so the key exists from then on.
int DailyModeButton::GetNumVideosToWatch() {
    if (!PlayerPrefs::HasKey(keyPlayMoreNumVideos)) PlayerPrefs::SetInt(keyPlayMoreNumVideos, 1);
    return PlayerPrefs::GetInt(keyPlayMoreNumVideos, 1);
}

// Raises the price by one video: with nothing stored, the cost goes from 1 to 2, and the next call
// makes it 3. SetNewTimeToPlayAgain brings it back to 1.
void DailyModeButton::UpdateNumVideosToWatch() {
    PlayerPrefs::SetInt(keyPlayMoreNumVideos, GetNumVideosToWatch() + 1);
}

// Resets the whole day's state together. The videos already watched go to 0 along with the cost
// going to 1, so progress towards an extra play is not carried over past the free game.
void DailyModeButton::SetNewTimeToPlayAgain() {
    timeToPlayDailyAgain = NextLocalMidnight(RewardNow());
    PlayerPrefs::SetString(keyTime, timeToPlayDailyAgain.ToStoredText());
    PlayerPrefs::SetInt("current_num_videos_daily", 0);
    PlayerPrefs::SetInt(keyPlayMoreNumVideos, 1);
    PlayerPrefs::SetInt(keyReminder, 0);
    engine::Log::Debug(fmt::format("SetNewTimeToPlayAgain: the next free daily game is at {}",
                                   timeToPlayDailyAgain.ToString()));
}

engine::Ref<engine::GameObject> DailyModeButton::OpenScreen(std::string_view templateName) {
    return PrefabsManager::Instantiate(templateName);
}

// ---------------------------------------------------------------------------------------------------
// The menu button

void DailyModeButton::Awake() {
    // Set in Awake so that other code can find the button before its Start has run.
    instance = GetRef<DailyModeButton>();
    if (engine::ui::Button* b = button.get()) {
        // The listener holds a Ref and looks the button up at each tap, doing nothing when the Ref
        // gives null, instead of keeping a bare this pointer.
        auto self = GetRef<DailyModeButton>();
        b->onClick.AddListener([self] {
            if (DailyModeButton* me = self.get()) me->ButtonDailyMode();
        });
    }
}

void DailyModeButton::Start() {
    // Has to come before any look is applied, since the looks replace the image's sprite and the
    // original picture could no longer be read from it. A spriteNormal set by the layout is kept.
    if (engine::ui::Image* i = image.get(); i != nullptr && spriteNormal.empty()) spriteNormal = i->sprite;
    if (!IsUnlocked()) {
        ShowLockedLook();
        return;
    }
    LoadTimeToPlay();
    // Set before UpdateCountdown, which clears it again when the free game is already due. In the
    // other order a due button would go on counting.
    counting_ = true;
    UpdateCountdown();
    // A free game that is due gets one reminder a day, once the menu is quiet (after the day's login
    // gift and any other pop-up the menu opened with).
    reminderPending_ = CheckCanShowReminder();
}

// The wiggle is ended here so it does not go on driving the icon. The shared instance is cleared
// only if it still points to this button, because another button's Awake may have replaced it.
void DailyModeButton::OnDestroy() {
    if (seqGiftIcon.IsActive()) seqGiftIcon.Kill();
    if (instance.get() == this) instance.reset();
}

void DailyModeButton::WatchForReminder(float dt) {
    // Any screen over the menu (the menu itself is a screen too) resets the quiet time.
    bool covered = false;
    for (const engine::Ref<CanvasGame>& open : CanvasGame::OpenScreens())
        if (const CanvasGame* screen = open.get();
            screen != nullptr && screen != CanvasMainMenu::instance.get())
            covered = true;
    // The quiet time must be unbroken: a pop-up opening after 1.4 seconds sets it back to 0, and a
    // full 1.5 seconds are needed again.
    quietSeconds_ = covered ? 0.0f : quietSeconds_ + dt;
    if (quietSeconds_ < kReminderDelay) return;
    // Cleared before the attempt, so this button tries once, even if ShowReminder then finds
    // nothing to show.
    reminderPending_ = false;
    if (ShowReminder()) engine::Log::Info("daily mode: reminded of today's free game");
}

void DailyModeButton::Update() {
    // Comes before the counting_ check because a due free game stops the countdown, and that is
    // exactly when a reminder is pending.
    if (reminderPending_) WatchForReminder(engine::Time::unscaledDeltaTime());
    if (!counting_) return;
    // The countdown steps with the engine's clock, once a second.
    sinceUpdate_ += engine::Time::unscaledDeltaTime();
    if (sinceUpdate_ < 1.0f) return;
    // Subtracting keeps the remainder, so the steps do not drift: 1.02 leaves 0.02. After one long
    // frame of 3.2 seconds, 2.2 is left and the next two frames refresh as well.
    sinceUpdate_ -= 1.0f;
    UpdateCountdown();
}

// On return to the game, restarts a countdown that had stopped because the game was due, or that
// never began because the mode was locked at Start. A running countdown is left alone, as Update
// refreshes it.
void DailyModeButton::OnApplicationPause(bool paused) {
    if (paused || counting_ || !IsUnlocked()) return;
    counting_ = true;
    sinceUpdate_ = 0.0f;
    UpdateCountdown();
}

// Chooses among three looks: due, waiting with an extra play on offer, and waiting without one.
// The due case ends the ticking, so the text is written only in the two waiting cases.
void DailyModeButton::UpdateCountdown() {
    if (!IsUnlocked()) return;
    std::int64_t travel = 0;
    if (CheckTimeCanPlayDailyMode(travel)) {
        ShowEnabledLook(true);
        counting_ = false;
        return;
    }
    if (CanGetMoreDailyMode())
        ShowEnabledLook(false);
    else
        ShowDisabledLook();
    if (engine::ui::Text* t = textDailyCountDown.get()) t->text = CountdownText(travel);
}

bool DailyModeButton::interactable() const {
    const engine::ui::Button* b = button.get();
    return b != nullptr && b->interactable();
}

// The background and the text are switched separately because the text need not be a child of the
// background. The label moves with them so that it does not cover the countdown.
void DailyModeButton::ShowCountdown(bool shown) {
    if (engine::GameObject* o = textDailyCountDownBgr.get()) o->SetActive(shown);
    if (engine::ui::Text* t = textDailyCountDown.get()) t->gameObject().SetActive(shown);
    if (engine::GameObject* o = label.get())
        o->transform().localPosition.y = shown ? labelYAboveCountdown : labelYCentred;
}

void DailyModeButton::PlayGiftWiggle(bool playing) {
    engine::ui::Image* icon = giftIconSP.get();
    if (icon == nullptr) return;
    if (playing) {
        // UpdateCountdown comes through here every second while an extra play is offered, so a
        // wiggle already running must be left to play on instead of starting anew.
        if (!seqGiftIcon.IsActive()) seqGiftIcon = GetAnimGift(icon->gameObject());
        return;
    }
    // Rewound: the icon rests upright.
    if (seqGiftIcon.IsActive()) seqGiftIcon.Kill();
    // Killing the tween can leave the icon tilted mid-swing, so the angle is reset by hand.
    icon->transform().localEulerZ = 0.0f;
}

void DailyModeButton::ShowLockedLook() {
    // Still pressable: the press tells how to unlock the mode.
    if (engine::ui::Image* i = image.get()) {
        // An empty sprite name keeps the picture the image has now; the tint alone then marks the
        // look. The other two looks follow the same rule.
        if (!spriteLocked.empty()) i->sprite = spriteLocked;
        i->color = kLockedTint;
    }
    if (engine::GameObject* o = redDot.get()) o->SetActive(false);
    if (engine::GameObject* o = halo.get()) o->SetActive(false);
    if (engine::ui::Image* icon = giftIconSP.get()) icon->color = kLockedTint;
    PlayGiftWiggle(false);
    ShowCountdown(false);
}

// Passing true means the free game is due: red dot on, countdown off. Passing false means only an
// extra play is on offer: no dot, and the countdown stays. The button is pressable in both cases,
// which also undoes an earlier ShowDisabledLook.
void DailyModeButton::ShowEnabledLook(bool hideCountdown) {
    if (engine::ui::Button* b = button.get()) b->SetInteractable(true);
    if (engine::ui::Image* i = image.get()) {
        if (!spriteNormal.empty()) i->sprite = spriteNormal;
        i->color = engine::Color::White();
    }
    if (engine::GameObject* o = redDot.get()) o->SetActive(hideCountdown);
    if (engine::GameObject* o = halo.get()) o->SetActive(true);
    if (engine::ui::Image* icon = giftIconSP.get()) icon->color = engine::Color::White();
    PlayGiftWiggle(true);
    ShowCountdown(!hideCountdown);
}

// Unlike the locked look, this one blocks presses and keeps the countdown visible, so the player
// sees when the next free game comes.
void DailyModeButton::ShowDisabledLook() {
    if (engine::ui::Button* b = button.get()) b->SetInteractable(false);
    if (engine::ui::Image* i = image.get()) {
        if (!spriteDisable.empty()) i->sprite = spriteDisable;
        i->color = kLockedTint;
    }
    if (engine::GameObject* o = redDot.get()) o->SetActive(false);
    if (engine::GameObject* o = halo.get()) o->SetActive(false);
    if (engine::ui::Image* icon = giftIconSP.get()) icon->color = engine::Color::White().WithAlpha(0.5f);
    PlayGiftWiggle(false);
    ShowCountdown(true);
}

void DailyModeButton::ButtonDailyMode() {
    if (!IsUnlocked()) {
        engine::Log::Debug("daily mode: locked");
        // The menu's own locked message where the menu has one, so the menu speaks with one voice.
        if (CanvasMainMenu* menu = CanvasMainMenu::instance.get();
            menu != nullptr && menu->messageDailyModeLocked)
            menu->ShowMessageDailyModeLocked();
        else
            ShowMessageDailyModeLocked();
        return;
    }
    // Checked again at the tap instead of trusting the look on screen, which may be up to a second
    // old.
    std::int64_t travel = 0;
    if (CheckTimeCanPlayDailyMode(travel)) {
        (void)OpenScreen(kIntroTemplate);
    } else if (CanGetMoreDailyMode()) {
        (void)OpenScreen(kMoreDailyTemplate);
    } else {
        // The button is greyed out then; a press that still arrives opens nothing.
        engine::Log::Debug("daily mode: no free game and no extra play today");
        return;
    }
    // Reached from the two opening branches only; presses on a locked or greyed-out button return
    // earlier and are not logged.
    FirebaseTracker::LogEvent(std::optional<std::string>("home_play_daily"));
    FirebaseTracker::LogPressButton("home_play_daily");
}

bool DailyModeButton::CheckCanShowReminder() {
    std::int64_t travel = 0;
    // The time check stands last because it can write to the stored settings; the cheaper
    // conditions stop the evaluation before that. For "show_daily_reminder" the presence of the
    // key alone blocks the reminder, whatever its value.
    return IsUnlocked() && PrefabsManager::Has(kReminderTemplate) &&
           PlayerPrefs::GetInt(keyReminder, 0) == 0 && !PlayerPrefs::HasKey("show_daily_reminder") &&
           CheckTimeCanPlayDailyMode(travel);
}

bool DailyModeButton::ShowReminder() {
    // Asked again because the first answer dates from Start, and the player may have opened other
    // screens since.
    if (!CheckCanShowReminder()) return false;
    if (!OpenScreen(kReminderTemplate)) return false;
    // Stored only after the screen has opened, so a missing template does not use up the reminder.
    PlayerPrefs::SetInt(keyReminder, 1);
    return true;
}

}  // namespace blockhat
