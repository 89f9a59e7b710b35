// The one long-lived application object: start-up, sign-ins, background and return, and small shared
// services (delayed actions, scene changes, the hat-award request, greyed buttons, scores, counters).
#include "services/app/GlobalServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoad.h"
#include "persistence/SaveLoadProgress.h"
#include "rewards/LostScoreManager.h"
#include "screens/BackKey.h"
#include "screens/FadeScene.h"
#include "screens/GameControllerAccess.h"
#include "screens/PrefabsManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"
#include "services/app/HatAwardInputs.h"
#include "services/app/RateManager.h"
#include "services/notifications/AllInOneMainThreadDispatcher.h"

namespace blockhat {
namespace {

using engine::PlayerPrefs;

// The counts of a play event that send an analytics event.
constexpr std::array kPlayEventMilestones = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500};
// The rate prompt never shows in the first ten minutes of a session.
constexpr double kRateMinSessionMinutes = 10.0;

std::string HatCountText() {
    return fmt::format("{}", GameData::GetSharedGamedata().numMagicHat);
}

// An empty list becomes an empty id, which PostScoreToLeaderboard skips.
std::string FirstOf(const std::vector<std::string>& ids) {
    return ids.empty() ? std::string() : ids.front();
}

}  // namespace

GlobalServices::GlobalServices(std::shared_ptr<GamesService> games, std::shared_ptr<OnlineAuthService> auth)
    : gamesService(std::move(games)), onlineAuth(std::move(auth)) {}

// Hands out a copy made under the lock, since the sign-in answer sets the id on a worker thread
// while others may be reading it.
std::optional<std::string> GlobalServices::userID() {
    const std::lock_guard lock(userIdMutex_);
    return userId_;
}

void GlobalServices::SetUserID(std::optional<std::string> id) {
    const std::lock_guard lock(userIdMutex_);
    userId_ = std::move(id);
}

// ---- Engine callbacks ----

void GlobalServices::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    VersionConfig::FADE_IN_OUT = true;
    VersionConfig::VIBRATE = true;
}

void GlobalServices::Start() {
    // A second call must not load the first scene again or start another round of sign-ins.
    if (started_) return;
    started_ = true;
    // Set before the first scene is requested, because static methods such as OpenURL and
    // PostScoreToLeaderboard reach the object through this reference.
    shareInstance = GetRef<GlobalServices>();
    // The frame rate (60 per second), the single touch and the log level are the front end's settings.
    if constexpr (VersionConfig::USING_COLOR_BACKGROUND) {
        if (engine::GameObject* background = engine::GameObject::Find("background").get()) {
            background->SetActive(false);
        }
    }
    LoadFirstScene();
    // The records are loaded before the next scene starts (the load takes effect at the end of the frame).
    GameData::GetSharedGamedata();
    StartOnlineServices();
    if (ShouldSignInAtStartUp()) LoginGPS();
    SaveLoadProgress::LoadAndRewriteAtStartUp();
    // The theme: each scene builds its background and cells from the stored day/night choice
    // (GameData::isDayMode), read above with the settings record.
    ScheduleSessionCheck();
}

// Picks the scene from three facts without touching any state. An unfinished tutorial wins if the
// build has one; otherwise the menu is used, and the game scene is the fallback. For example,
// (false, true, true) gives the tutorial, while (false, true, false) gives the menu.
GlobalServices::FirstScene GlobalServices::ChooseFirstScene(bool tutorialCompleted, bool homeSceneExists,
                                                            bool tutorialExists) {
    if (!tutorialCompleted && tutorialExists) return {VersionConfig::SCENE_TUTORIAL, true};
    if (homeSceneExists) return {VersionConfig::SCENE_MAIN_MENU_NAME, false};
    return {VersionConfig::SCENE_GAME_1010_NAME, false};
}

void GlobalServices::LoadFirstScene() {
    // Goes straight to the game scene, ahead of both the tutorial and the menu.
    if (startInChosenGame) {
        engine::SceneManager::LoadScene(VersionConfig::SCENE_GAME_1010_NAME);
        return;
    }
    const FirstScene first = ChooseFirstScene(
        PlayerPrefs::HasKey(KEY_SHOW_TUTORIAL),
        engine::SceneManager::IsRegistered(VersionConfig::SCENE_MAIN_MENU_NAME), hasFirstRunTutorial);
    if (first.tutorial) {
        ChooseTutorialGame();
    } else if (first.scene == VersionConfig::SCENE_GAME_1010_NAME) {
        engine::Log::Info(fmt::format("no scene '{}'{} in this build; starting the chosen game",
                                      VersionConfig::SCENE_MAIN_MENU_NAME,
                                      hasFirstRunTutorial ? "" : " and no first-run tutorial"));
    }
    engine::SceneManager::LoadScene(first.scene);
}

void GlobalServices::Update() {
    if (engine::Input::GetKeyUp(engine::Key::Escape)) (void)HandleBackKey();
}

void GlobalServices::OnDestroy() {
    // Clears the shared reference only if it still points here, so destroying another instance
    // does not cut off the current one.
    if (shareInstance.get() == this) shareInstance.reset();
}

// Leaving saves, flushes and notes the time. Returning handles at most one reason for the absence,
// in a fixed order: rewarded video, share, an absence the game announced through
// canShowInterstitial, or ignorePause. Only a return with none of these starts a session check.
void GlobalServices::OnApplicationPause(bool paused) {
    if (paused) {
        SaveLoad::SaveGame();
        // A game in the background may be ended by the system without a word: the save goes to disk now.
        SaveLoadProgress::Flush();
        // Comes after SaveGame, so that settings written by the save are flushed with the rest.
        FlushStoredData();
        // ScheduleSessionCheck later takes this as the start of the absence.
        timeLeaveGame = clock();
        FirebaseTracker::SetUserProperty("total_magic_hats", HatCountText());
        return;
    }
    if (engine::GameObject* loading = canvasLoading.get()) loading->SetActive(false);
    // Tested first, so a return from a rewarded video leaves the share flag and the others
    // untouched for a later return.
    if (AdsManager::instance != nullptr && AdsManager::instance->isViewingRewardAd) {
        AdsManager::instance->isViewingRewardAd = false;
    } else if (didShareSocial) {
        // Cleared before the award is requested, so one share pays once even if the pop-up cannot
        // be shown.
        didShareSocial = false;
        canShowInterstitial = true;
        ShowCanvasReceivedMagicHatsCanX2(FirebaseRemoteConfig::shareSocialReward, engine::Vec3::Zero(), 0.0f,
                                         ClaimType::Share, false);
    } else if (!canShowInterstitial) {
        canShowInterstitial = true;
    } else if (ignorePause) {
        ignorePause = false;
    } else {
        ScheduleSessionCheck();
    }
    FirebaseTracker::CountNewOpenGame();
}

void GlobalServices::OnApplicationQuit() {
    SaveLoad::SaveGame();
    SaveLoadProgress::Flush();
    FlushStoredData();
}

void GlobalServices::FlushStoredData() const {
    // The settings and the leaderboard are written by threads of their own: they reach the disk now.
    engine::PlayerPrefs::Flush();
    if (gamesService) gamesService->Flush();
}

// ---- Shared services ----

bool GlobalServices::ExecuteAfterTime(float time, std::function<void()> task) {
    // One delayed action at a time: a second request is refused, not queued, and the caller learns
    // it from the false answer. The flag is still set while the task runs, so a task that asks for
    // another delay is refused too.
    if (isCoroutineExecuting) {
        engine::Log::Debug("a delayed action is already pending; the new one is dropped");
        return false;
    }
    // Set before the start, so that a coroutine that ends at once clears the flag after it was set
    // and not before.
    isCoroutineExecuting = true;
    // An answer of 0 means nothing was started. The flag must then be cleared here, or every later
    // request would be dropped.
    if (StartCoroutine(RunAfter(time, std::move(task))) == 0) {
        isCoroutineExecuting = false;
        return false;
    }
    return true;
}

engine::Coroutine GlobalServices::RunAfter(float time, std::function<void()> task) {
    // Cleared once the task has run (or failed), so the next delayed action can be taken.
    struct ClearWhenDone {
        bool& flag;
        // A destructor covers each way out of the coroutine: a normal end, an exception from the
        // task, or the frame being destroyed during the wait.
        ~ClearWhenDone() { flag = false; }
    } clearWhenDone{isCoroutineExecuting};
    co_await engine::Wait(time);
    if (task) task();
}

void GlobalServices::ChangeScene(std::string_view sceneName) {
    // An owned copy, because the fade may load the scene after the caller's text behind the view
    // is gone.
    std::string scene(sceneName);
    if (VersionConfig::FADE_IN_OUT) {
        FadeScene::FadeOutOrRun([scene] { engine::SceneManager::LoadScene(scene); });
    } else {
        engine::SceneManager::LoadScene(scene);
    }
}

// Asks for the award pop-up and hands its parameters over through the static fields of
// HatAwardInputs. The result is empty when another pop-up is open or the layout cannot be built;
// the award is then dropped, not kept for later.
engine::Ref<engine::GameObject> GlobalServices::ShowCanvasReceivedMagicHatsCanX2(
    int numHat, engine::Vec3 startPos, float startScale, ClaimType claimType, bool forceAutoClaim) {
    if (HatAwardInputs::instance) {
        engine::Log::Debug(fmt::format("an award pop-up is open; the award of {} hats ({}) is dropped",
                                       numHat, ClaimName(claimType)));
        return {};
    }
    // The inputs are written before Instantiate so that they are in place while the pop-up is
    // being built. Because they are shared, the check for an open pop-up must come first, or a
    // dropped request would change the numbers of the one on screen.
    HatAwardInputs::numHatsRewarded = numHat;
    HatAwardInputs::claimType = claimType;
    HatAwardInputs::forceAutoClaim = forceAutoClaim;
    HatAwardInputs::giftAnimStartPos = startPos;
    HatAwardInputs::giftAnimStartScale = {startScale, startScale, startScale};
    const char* layout =
        claimType == ClaimType::DailyGift ? HatAwardInputs::kDailyLayout : HatAwardInputs::kNormalLayout;
    engine::Ref<engine::GameObject> popup = PrefabsManager::Instantiate(layout);
    if (!popup) {
        engine::Log::Warning(
            fmt::format("no award pop-up '{}' could be built; the award of {} hats ({}) is not shown", layout,
                        numHat, ClaimName(claimType)));
        return {};
    }
    // Marks the pop-up as open, which makes further requests return empty. It is set only after a
    // successful build, so a failed one does not block the next award.
    HatAwardInputs::instance = popup;
    FirebaseTracker::LogEvent(
        std::optional<std::string>(fmt::format("award_magic_hats_{}", ClaimName(claimType))));
    return popup;
}

engine::Ref<engine::GameObject> GlobalServices::ShowCanvasReceivedMagicHats(int numHat) {
    HatAwardInputs::numHatsRewarded = numHat;
    engine::Ref<engine::GameObject> popup = PrefabsManager::Instantiate(HatAwardInputs::kOlderLayout);
    if (popup) {
        HatAwardInputs::instance = popup;
    } else {
        engine::Log::Warning(
            fmt::format("no award pop-up '{}' could be built; the award of {} hats is not shown",
                        HatAwardInputs::kOlderLayout, numHat));
    }
    // Runs whether or not the pop-up could be built.
    RefreshRunningGameHatCounters();
    return popup;
}

// Answers whether the prompt was asked for. It needs a player who has not rated, no earlier prompt
// from this object, a long enough session and a lucky draw; the draw comes last, so it is made
// only when the other conditions hold.
bool GlobalServices::ShowRateUs() {
    if (DidRate() || didShowRateUs) return false;
    if (CurrentSessionMinutes() < kRateMinSessionMinutes) return false;
    const int draw = engine::Random::Range(1, 101);
    // The draw must be strictly below the configured number: at 30, a draw of 29 shows the prompt
    // and a draw of 30 does not. A failed draw leaves didShowRateUs unset, so a later call may try
    // again.
    if (draw >= FirebaseRemoteConfig::ratePercent) return false;
    didShowRateUs = true;
    (void)RateManager::RateGame();
    return true;
}

bool GlobalServices::OpenURL(std::string_view address) {
    GlobalServices* services = shareInstance.get();
    if (services == nullptr || !services->urlOpener) {
        engine::Log::Warning(
            fmt::format("no address service in this run; '{}' is not opened", address.substr(0, 200)));
        return false;
    }
    // Handled before the interstitial flag is touched, since a refused address does not take the
    // player out of the game.
    if (!UrlOpener::IsAllowed(address)) return services->urlOpener->Open(address);  // refused and logged
    // Cleared before opening, because the pause and return may follow at once. OnApplicationPause
    // sets it again on return; if nothing opened there is no return to wait for, so it is restored
    // below.
    services->canShowInterstitial = false;
    const bool opened = services->urlOpener->Open(address);
    if (!opened) services->canShowInterstitial = true;
    return opened;
}

void GlobalServices::DisableButtonWithGrayEffect(engine::ui::Button& button) {
    button.SetGreyLook();
}

void GlobalServices::EnableButton(engine::ui::Button& button, engine::ui::Button::Transition transition) {
    button.SetNormalLook(transition);
}

// The score that counts as full for a mode and board. GetScoresLayer divides by it, so no case may
// answer 0. Modes without a case of their own share the default of their board: 20000 for
// hexagons, 80000 for squares.
int GlobalServices::GetMaxScore(bool isHex, GameMode gameMode) {
    if (isHex) {
        switch (gameMode) {
            case GameMode::CanRotate:
                return 150000;
            case GameMode::Bomb:
                return 6000;
            default:
                return 20000;
        }
    }
    switch (gameMode) {
        case GameMode::CanRotate:
            return 300000;
        case GameMode::Classic:
            return 80000;
        case GameMode::Bomb:
            return 12000;
        case GameMode::Hard:
            return 5000;
        case GameMode::DoubleCross:
            return 300000;
        default:
            return 80000;
    }
}

int GlobalServices::GetScoresLayer(bool isHex, GameMode gameMode, int scores) {
    // 64-bit so that ten times a very large score cannot overflow.
    const std::int64_t layer = static_cast<std::int64_t>(scores) * 10 / GetMaxScore(isHex, gameMode);
    return static_cast<int>(std::min<std::int64_t>(10, layer));
}

// Does nothing without an id, a service or a signed-in player. The score is not queued for a later
// sign-in.
void GlobalServices::PostScoreToLeaderboard(const std::string& leaderboard, int score) {
    if (leaderboard.empty()) return;
    const GlobalServices* services = shareInstance.get();
    GamesService* games = services ? services->gamesService.get() : nullptr;
    if (!games || !games->IsAuthenticated()) return;
    // The callback captures its own copies of the id and the score, so it does not depend on the
    // caller's variables if the answer comes later.
    games->ReportScore(leaderboard, score, [leaderboard, score](bool recorded) {
        engine::Log::Debug(fmt::format("score {} to leaderboard {}: {}", score, leaderboard,
                                       recorded ? "recorded" : "not recorded"));
    });
}

void GlobalServices::PostAllScoresToLeaderboard() {
    // The ids start out as empty texts and empty lists, so without this every post below would be
    // skipped silently.
    VersionConfig::EnsureConfigurationLoaded();
    const GameData& data = GameData::GetSharedGamedata();
    PostScoreToLeaderboard(FirstOf(VersionConfig::KEYS_LEADERBOARD_1010_CLASSIC), data.bestScored);
    PostScoreToLeaderboard(FirstOf(VersionConfig::KEYS_LEADERBOARD_1010_BOMB), data.bestScoredBomb);
    PostScoreToLeaderboard(VersionConfig::KEYS_LEADERBOARD_1010_DOUBLE_CROSS, data.bestScoredDoubleCross);
    PostScoreToLeaderboard(FirstOf(VersionConfig::KEYS_LEADERBOARD_1010_HARD), data.bestScoredHard);
    PostScoreToLeaderboard(FirstOf(VersionConfig::KEYS_LEADERBOARD_1010_ROTATE), data.bestScoredRotate);
    PostScoreToLeaderboard(VersionConfig::KEYS_LEADERBOARD_HEX_CLASSIC, data.bestScoredHex);
    PostScoreToLeaderboard(VersionConfig::KEYS_LEADERBOARD_HEX_BOMB, data.bestScoredBombHex);
    PostScoreToLeaderboard(VersionConfig::KEYS_LEADERBOARD_HEX_ROTATE, data.bestScoredRotateHex);
    PostScoreToLeaderboard(VersionConfig::KEYS_LEADERBOARD_HEX_HARD, data.bestScoredHardHex);
}

engine::Ref<engine::GameObject> GlobalServices::AddParticleSmoke(engine::Vec3 pos) {
    // A build without the smoke template gets an empty reference, with no attempt to build it.
    if (!PrefabsManager::Has(kSmokeTemplate)) return {};
    engine::Ref<engine::GameObject> smoke = PrefabsManager::Instantiate(kSmokeTemplate);
    if (engine::GameObject* made = smoke.get()) made->transform().SetPosition(pos);
    return smoke;
}

void GlobalServices::AddNumGames(int num) {
    PlayerPrefs::SetInt(KEY_NUM_GAMES, PlayerPrefs::GetInt(KEY_NUM_GAMES, 0) + num);
}

// Keeps one stored counter per event name and sends an analytics event when it lands on a
// milestone. For "play_game" the key is "key_play_game"; the tenth call stores 10 and sends
// "play_game_10_times", the eleventh sends nothing.
void GlobalServices::CountPlayEvent(std::string_view eventName) {
    const std::string key = fmt::format("key_{}", eventName);
    if (!PlayerPrefs::HasKey(key)) {
        PlayerPrefs::SetInt(key, 1);
        return;
    }
    const int n = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, n);
    // Tests for an exact match, which works because the counter grows by one per call and so
    // cannot jump over a milestone.
    if (std::find(kPlayEventMilestones.begin(), kPlayEventMilestones.end(), n) !=
        kPlayEventMilestones.end()) {
        FirebaseTracker::LogEvent(std::optional<std::string>(fmt::format("{}_{}_times", eventName, n)));
    }
}

void GlobalServices::LogPlayOneGame(bool /*isHex*/, GameMode /*gameMode*/) {
    CountPlayEvent("play_game");
}

void GlobalServices::LogFinishOneGame(bool /*isHex*/, GameMode /*gameMode*/) {
    CountPlayEvent("finished_game");
}

// True when the last stored sign-in answer was a success. A later failure writes 0 and turns it
// false again.
bool GlobalServices::DidLoginGPSOnce() {
    return PlayerPrefs::HasKey(KEY_LOGGED_IN_GPS) && PlayerPrefs::GetInt(KEY_LOGGED_IN_GPS, 0) == 1;
}

bool GlobalServices::ShouldSignInAtStartUp() {
    // A first launch has never tried: it signs in, so that its scores can reach the leaderboards. After
    // that only a player whose last sign-in worked is signed in without asking.
    return !PlayerPrefs::HasKey(KEY_LOGGED_IN_GPS) || DidLoginGPSOnce();
}

bool GlobalServices::DidRate() {
    return PlayerPrefs::HasKey(KEY_DID_RATE_US) && PlayerPrefs::GetInt(KEY_DID_RATE_US, 0) == 1;
}

// ---- Sign-in and sessions ----

void GlobalServices::LoginGPS() {
    // Returning here leaves the stored key as it is, so a first launch without a connection still
    // counts as never tried at the next start.
    if (!internetReachable()) return;
    if (!gamesService) {
        engine::Log::Debug("no games service in this run; sign-in skipped");
        return;
    }
    // Held false until the service answers, so that no interstitial appears over the sign-in.
    canShowInterstitial = false;
    auto self = GetRef<GlobalServices>();
    gamesService->Authenticate([self](bool signedIn) {
        // The answer may arrive after this object is gone, hence the check. The outcome is stored
        // either way, since the next start depends on it.
        if (GlobalServices* me = self.get()) me->canShowInterstitial = true;
        PlayerPrefs::SetInt(KEY_LOGGED_IN_GPS, signedIn ? 1 : 0);
        engine::Log::Debug(signedIn ? "games service: signed in" : "games service: sign-in failed");
    });
}

// Opens the leaderboard at once for a signed-in player. Otherwise it shows the loading canvas,
// signs in, and opens the leaderboard from the callback if that worked.
void GlobalServices::ShowLeaderboardUI() {
    if (!gamesService) {
        engine::Log::Debug("no games service in this run; no leaderboard to show");
        return;
    }
    if (gamesService->IsAuthenticated()) {
        OpenLeaderboardScreen();
        canShowInterstitial = false;
        return;
    }
    if (!internetReachable()) return;
    if (engine::GameObject* loading = canvasLoading.get()) loading->SetActive(true);
    canShowInterstitial = false;
    auto self = GetRef<GlobalServices>();
    gamesService->Authenticate([self](bool signedIn) {
        PlayerPrefs::SetInt(KEY_LOGGED_IN_GPS, signedIn ? 1 : 0);
        GlobalServices* me = self.get();
        if (!me) return;
        // Undone before the outcome is looked at, so a failed sign-in leaves neither interstitials
        // blocked nor the loading canvas on screen.
        me->canShowInterstitial = true;
        if (engine::GameObject* loading = me->canvasLoading.get()) loading->SetActive(false);
        if (!signedIn) return;
        me->OpenLeaderboardScreen();
        me->canShowInterstitial = false;
        // Best scores earned before the player was signed in are sent once, after the first
        // sign-in that succeeds through this path. The stored key keeps later sign-ins from
        // sending them again.
        if (!PlayerPrefs::HasKey(KEY_POSTED_ALL_SCORES)) {
            PostAllScoresToLeaderboard();
            PlayerPrefs::SetInt(KEY_POSTED_ALL_SCORES, 1);
        }
    });
}

void GlobalServices::OpenLeaderboardScreen() {
    if (PrefabsManager::Instantiate(kLeaderboardTemplate))
        engine::Log::Info("opened the leaderboard screen");
    else
        engine::Log::Info("this build has no leaderboard screen to open");
}

void GlobalServices::StartOnlineServices() {
    if (!onlineAuth) {
        engine::Log::Debug("no online authentication in this run; anonymous sign-in skipped");
        return;
    }
    auto self = GetRef<GlobalServices>();
    // The check answers on the service's worker thread. The sign-in and the user property are started on
    // the main thread (through the dispatcher), where this object and the analytics live.
    onlineAuth->CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            engine::Log::Error(fmt::format("Could not resolve all online dependencies: status {}",
                                           static_cast<int>(status)));
            return;
        }
        if (!AllInOneMainThreadDispatcher::Exists()) {
            engine::Log::Error("no main-thread dispatcher; anonymous sign-in skipped");
            return;
        }
        AllInOneMainThreadDispatcher::Instance().Enqueue([self] {
            GlobalServices* me = self.get();
            // The object may have been destroyed between queueing and running, so the reference is
            // checked again here.
            if (!me || !me->onlineAuth) return;
            FirebaseTracker::SetUserProperty("total_magic_hats", HatCountText());
            // The answer comes on the worker thread: it only sets the user id and writes log lines.
            me->onlineAuth->SignInAnonymouslyAsync([](AuthResult result) {
                if (result.outcome == AuthOutcome::Cancelled) {
                    engine::Log::Error("SignInAnonymouslyAsync was canceled.");
                    return;
                }
                if (result.outcome != AuthOutcome::Succeeded || !result.user) {
                    engine::Log::Error("SignInAnonymouslyAsync encountered an error: " + result.error);
                    return;
                }
                SetUserID(result.user->userId);
                LostScoreManager::SetUserID(result.user->userId);
                engine::Log::Info(fmt::format("User signed in successfully: {} ({})",
                                              result.user->displayName, result.user->userId));
            });
        });
    });
}

// Notes both ends of the absence and checks them only after sessionMinDuration seconds. A new call
// replaces the pending check, so several quick returns lead to a single check.
void GlobalServices::ScheduleSessionCheck() {
    engine::Log::Debug("Waiting for confirming session");
    // Copied, because another pause before the check runs would overwrite timeLeaveGame.
    timeLeaveGameToCheck = timeLeaveGame;
    now = clock();
    CancelInvoke("CheckSession");
    Invoke(
        "CheckSession", [this] { CheckSession(); },
        static_cast<float>(FirebaseRemoteConfig::sessionMinDuration));
}

void GlobalServices::CheckSession() {
    // Measures the absence, not the wait before this check: leaving at 12:00 and returning at
    // 12:07 gives 7 minutes, however long the delay was.
    const double minutes = now.MinutesSince(timeLeaveGameToCheck);
    // A negative gap means the clock was set back while the player was away; the length is then
    // unknown and it counts as a new session.
    if (minutes < 0.0 || minutes > static_cast<double>(FirebaseRemoteConfig::sessionTimeout)) {
        FirebaseTracker::CountNewSession();
    }
    // Outside the condition: this counter also counts returns after a short absence, provided the
    // check was not replaced first.
    FirebaseTracker::CountNewSessionVer2();
}

bool GlobalServices::sessionCheckPending() const {
    return IsInvoking("CheckSession");
}

// Counted from the last ScheduleSessionCheck. Returns from a video, a share or an opened page do
// not restart it, so they do not delay the rate prompt.
double GlobalServices::CurrentSessionMinutes() const {
    return clock().MinutesSince(now);
}

}  // namespace blockhat
