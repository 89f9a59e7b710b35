// The main menu: play buttons, the mode selection, leaderboards, settings, rating, support, and the
// slots other screens fill.
#include "screens/CanvasMainMenu.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/TransformTweens.h"
#include "persistence/GameData.h"
#include "rewards/DailyRewardTracker.h"
#include "rewards/LostScoreManager.h"
#include "screens/CanvasExitGame.h"
#include "screens/CanvasMainMenuPopUp.h"
#include "screens/CanvasSelectMode2In1.h"
#include "screens/ModeScores.h"
#include "screens/PrefabsManager.h"
#include "screens/SelectModeBuilder.h"
#include "services/AdsManager.h"
#include "services/FirebaseTracker.h"
#include "services/app/GlobalServices.h"

namespace blockhat {
namespace {

// Runs the menu scene. Start does the one-time work: it consumes a pending request for the mode
// selection, gives lost hats back before LoadData reads the counters, and checks the daily reward.
// Update then polls for a loaded video and for the end of the locked notice. The pop-ups opened
// from here guard against duplicates through their own static instance, and the settings pop-up
// gets its height from this menu through a static.
constexpr float kLockedNoticeSeconds = 2.5f;
constexpr float kShowSelectModesDelay = 0.5f;

}  // namespace

void CanvasMainMenu::Awake() {
    instance = GetRef<CanvasMainMenu>();
    CanvasGame::Awake();
}

void CanvasMainMenu::Start() {
    instance = GetRef<CanvasMainMenu>();
    if (engine::GameObject* watch = buttonWatchAd.get())
        watch->SetActive(AdsManager::instance != nullptr && AdsManager::instance->IsRewardAdsLoaded());
    // The settings pop-up reads this height in its own Start, so it has to be stored before the
    // player can open the pop-up.
    if (engine::GameObject* settings = buttonSettings.get())
        CanvasMainMenuPopUp::yPanel = settings->transform().position().y;
    if (showSelectModes) {
        // Cleared at once because the flag is static and outlives this menu; left set, it would
        // open the selection again on the next visit.
        showSelectModes = false;
        // Copied by value, since the call runs half a second later and the static may have changed
        // by then.
        const bool hex = showSelectModesHex;
        Invoke(
            "ShowSelectModes", [hex] { ShowSelectModes(hex); }, kShowSelectModesDelay);
    }
    // Hats this player lost are given back before the counters are read, and a new day's login gift
    // opens over the menu.
    (void)LostScoreManager::RestoreLostMagicHats();
    LoadData();
    if (GlobalServices* services = GlobalServices::shareInstance.get())
        if (DailyRewardTracker* tracker = services->dailyRewardTracker.get())
            (void)tracker->CheckDailyReward();
    FirebaseTracker::LogScreenView("Home");
    CanvasGame::Start();
}

void CanvasMainMenu::Update() {
    // The video button appears once a video has loaded.
    if (engine::GameObject* watch = buttonWatchAd.get()) {
        const bool loaded = AdsManager::instance != nullptr && AdsManager::instance->IsRewardAdsLoaded();
        // Only ever switches the button on; a video that stops being available does not hide it
        // here.
        if (loaded && !watch->activeSelf()) watch->SetActive(true);
    }
    if (engine::GameObject* notice = messageDailyModeLocked.get())
        if (notice->activeSelf() && engine::Time::time() >= lockedNoticeUntil_) notice->SetActive(false);
}

void CanvasMainMenu::OnDestroy() {
    // A newer menu may have registered itself in Awake already, and its reference must survive the
    // end of this one.
    if (instance.get() == this) instance.reset();
}

void CanvasMainMenu::ShowPanelMain() {
    DidShowPanelMain();
}

bool CanvasMainMenu::OnBackKey() {
    (void)CanvasExitGame::Ask();
    return true;
}

CanvasSelectMode2In1* CanvasMainMenu::ShowSelectModes(bool hex) {
    // A selection that is sliding out does not count as open, so a press during its exit builds a
    // fresh one.
    if (CanvasSelectMode2In1* open = CanvasSelectMode2In1::instance.get(); open != nullptr && !open->hiding())
        return open;
    engine::Log::Info(fmt::format("opening the mode selection, {} in front", hex ? "hex" : "square"));
    return &BuildCanvasSelectMode2In1(hex);
}

void CanvasMainMenu::ShowMoreSettings() {
    const std::string name =
        canvasMoreSettings.empty() ? std::string(kMoreSettingsTemplate) : canvasMoreSettings;
    // The pop-up keeps its instance until it is destroyed, so presses while it is still shrinking
    // are ignored too.
    if (CanvasMainMenuPopUp::instance) return;
    if (!PrefabsManager::Instantiate(name))
        engine::Log::Info(fmt::format("no settings pop-up '{}' in this build", name));
}

void CanvasMainMenu::ShowMessageDailyModeLocked() {
    engine::GameObject* notice = messageDailyModeLocked.get();
    if (notice == nullptr) return;
    notice->SetActive(true);
    // Each call restarts the full time: shown at 10 s the notice ends at 12.5 s, and asked for
    // again at 11 s it ends at 13.5 s.
    lockedNoticeUntil_ = engine::Time::time() + kLockedNoticeSeconds;
    (void)engine::DOKill(notice->transform(), true);
    notice->transform().localScale = {0.6f, 0.6f, 1.0f};
    (void)engine::DOScale(notice->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    engine::Log::Info("the daily challenge is locked");
}

void CanvasMainMenu::DisableMenu() {
    if (engine::GameObject* cover = panelDisable.get()) cover->SetActive(true);
}

void CanvasMainMenu::LoadData() {
    const GameData& data = GameData::GetSharedGamedata();
    if (engine::ui::Text* t = textMagicHats.get()) t->text = fmt::format("{}", data.numMagicHat);
    if (engine::ui::Text* t = textBestClassic.get())
        t->text = fmt::format("Classic  -  Best {}", BestScoreOf(false, GameMode::Classic));
}

}  // namespace blockhat
