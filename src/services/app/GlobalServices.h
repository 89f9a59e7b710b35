// The one long-lived application object: start-up, sign-ins, background and return, and small shared
// services (delayed actions, scene changes, the hat-award request, greyed buttons, scores, counters).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameMode.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "services/GamesService.h"
#include "services/LocalDateTime.h"
#include "services/OnlineAuthService.h"
#include "services/UrlOpener.h"
#include "services/app/ClaimType.h"

namespace blockhat {

class AdsManager;
class DailyRewardTracker;

class GlobalServices : public engine::Clonable<GlobalServices> {
  public:
    // ---- Class-wide values ----
    static inline engine::Ref<GlobalServices> shareInstance;
    static constexpr std::string_view KEY_DID_RATE_US = "DidRateUs";
    static constexpr std::string_view KEY_NUM_GAMES = "NumGames";
    static constexpr std::string_view KEY_LOGGED_IN_GPS = "LoggedInGPS";
    static constexpr std::string_view KEY_POSTED_ALL_SCORES = "PostedAllScores";
    static constexpr std::string_view KEY_SHOW_TUTORIAL = "ShowTutorial";
    static constexpr std::string_view UpdateNotificationID = "UpdateWithNewGameData";
    // Template name (PrefabsManager) of the leaderboard screen.
    static constexpr std::string_view kLeaderboardTemplate = "leaderboardScreen";
    // Template name (PrefabsManager) of the smoke particle effect.
    static constexpr std::string_view kSmokeTemplate = "particleSmoke";
    // The rate prompt was shown in this process.
    static inline bool didShowRateUs = false;
    // Ignore the next return to the app (the platform delivers one right after launch).
    static inline bool ignorePause = true;
    // A share that earns the share reward was made; paid on the next return to the app. The share
    // buttons set it.
    static inline bool didShareSocial = false;

    // The user id of the anonymous online sign-in; absent until it succeeded. Written by the sign-in's
    // worker thread, so it is read and written under a lock.
    [[nodiscard]] static std::optional<std::string> userID();
    static void SetUserID(std::optional<std::string> id);

    // ---- Fields ----
    // The next return to the app is an ordinary one (the player left on their own).
    bool canShowInterstitial = true;
    LocalDateTime timeLeaveGame;
    LocalDateTime timeLeaveGameToCheck;
    // When the current foreground stay began.
    LocalDateTime now;
    // Loading overlay shown while signing in for the leaderboard, and the daily-mode lock backdrop.
    engine::Ref<engine::GameObject> canvasLoading;
    engine::Ref<engine::GameObject> notiBlackBgr;
    // A delayed action of ExecuteAfterTime is pending.
    bool isCoroutineExecuting = false;
    // The daily login reward's calendar, a component on this object (absent in a bare services object).
    engine::Ref<DailyRewardTracker> dailyRewardTracker;

    // Outside services (may be null: the game then runs without them) and the clock and reachability test
    // (the device's local time, and "reachable", unless a test replaces them).
    std::shared_ptr<GamesService> gamesService;
    std::shared_ptr<OnlineAuthService> onlineAuth;
    // Opens outside addresses (store, mail, web); absent: nothing is opened (logged).
    std::shared_ptr<UrlOpener> urlOpener;
    std::function<LocalDateTime()> clock = [] { return LocalDateTime::Now(); };
    std::function<bool()> internetReachable = [] { return true; };

    GlobalServices() = default;
    GlobalServices(std::shared_ptr<GamesService> games, std::shared_ptr<OnlineAuthService> auth);

    // ---- Engine callbacks ----
    // Creation: kept across scene loads; FADE_IN_OUT and VIBRATE on.
    void Awake() override;
    // Start-up sequence, once per process: first scene, settings record, sign-ins, saved games, session.
    void Start() override;
    void OnDestroy() override;
    // The back key (Escape) when it is released.
    void Update() override;
    // Going to the background (true) and returning (false).
    void OnApplicationPause(bool paused) override;
    // Saves the settings record.
    void OnApplicationQuit() override;
    // Waits until the settings and the reported scores are on the disk.
    void FlushStoredData() const;

    // ---- Shared services ----
    // Runs task once after `time` seconds of game time. While one is pending a new one is dropped
    // (answers false).
    bool ExecuteAfterTime(float time, std::function<void()> task);
    // Loads a scene, through the scene fade when FADE_IN_OUT is on.
    void ChangeScene(std::string_view sceneName);

    // The hat-award request: refused (absent) while an award pop-up is open; otherwise sets the award
    // pop-up's class-wide inputs, builds the layout for the claim type from PrefabsManager, logs
    // "award_magic_hats_" + claim name and answers the pop-up (absent, logged, when no layout is
    // registered).
    engine::Ref<engine::GameObject> ShowCanvasReceivedMagicHatsCanX2(int numHat, engine::Vec3 startPos,
                                                                     float startScale, ClaimType claimType,
                                                                     bool forceAutoClaim);
    // The older award: sets the hat count, builds "Prefab/CanvasAddMagicHat", refreshes the running
    // game's hat counters.
    engine::Ref<engine::GameObject> ShowCanvasReceivedMagicHats(int numHat);

    // The rate decision; when it says show, RateManager shows the prompt. Answers whether it did.
    bool ShowRateUs();

    // Opens an outside address through the address service of shareInstance, which refuses every
    // address not of an allowed form. While the game sends the player out, the next return to the app
    // is not an ordinary one (canShowInterstitial off). Answers whether it was opened.
    static bool OpenURL(std::string_view address);

    // The grey look of a disabled button, and back.
    static void DisableButtonWithGrayEffect(engine::ui::Button& button);
    static void EnableButton(engine::ui::Button& button, engine::ui::Button::Transition transition);

    // Reference score of a board kind and mode, and the tenth of it a final score reached (0..10).
    [[nodiscard]] static int GetMaxScore(bool isHex, GameMode gameMode);
    [[nodiscard]] static int GetScoresLayer(bool isHex, GameMode gameMode, int scores);

    // Leaderboards through the games service of shareInstance (nothing without one, an empty identifier
    // or a signed-out player).
    static void PostAllScoresToLeaderboard();
    static void PostScoreToLeaderboard(const std::string& leaderboard, int score);

    // Builds the smoke effect at a world position when the template registry holds one; absent otherwise.
    static engine::Ref<engine::GameObject> AddParticleSmoke(engine::Vec3 pos);

    // Adds num to the stored "NumGames".
    static void AddNumGames(int num);
    // The play-event counters "key_play_game" and "key_finished_game" (arguments not used).
    static void LogPlayOneGame(bool isHex, GameMode gameMode);
    static void LogFinishOneGame(bool isHex, GameMode gameMode);
    // Stored "LoggedInGPS" / "DidRateUs" exist and equal 1.
    [[nodiscard]] static bool DidLoginGPSOnce();
    [[nodiscard]] static bool DidRate();
    // Start-up signs in on the first launch (no "LoggedInGPS" yet) and after a sign-in that worked.
    [[nodiscard]] static bool ShouldSignInAtStartUp();

    // ---- Sign-in and sessions ----
    // Games-service sign-in (only with internet reachability).
    void LoginGPS();
    // Opens the leaderboard screen, signing in first when needed (only with internet reachability); after
    // the first sign-in from here every best score is posted once ("PostedAllScores").
    void ShowLeaderboardUI();
    // Dependency check, then anonymous sign-in.
    void StartOnlineServices();
    // Session check after sessionMinDuration seconds of game time; a later call replaces a pending one.
    void ScheduleSessionCheck();
    // The check itself (public for tests): counts a new session after a long absence, and always a
    // second-kind session.
    void CheckSession();
    [[nodiscard]] bool sessionCheckPending() const;
    // Minutes since the current foreground stay began.
    [[nodiscard]] double CurrentSessionMinutes() const;

    // The scene the start-up sequence asks for: the home scene once the tutorial was completed, else a
    // tutorial game (straight in, no transition).
    void LoadFirstScene();
    struct FirstScene {
        std::string_view scene;
        bool tutorial = false;
    };
    // Without a home scene in the build the chosen game is played; without the first-run tutorial the
    // first launch plays a classic square game.
    [[nodiscard]] static FirstScene ChooseFirstScene(bool tutorialCompleted, bool homeSceneExists,
                                                     bool tutorialExists);
    // Set when the command line chose a game (--mode or --board): the first scene is that game, never
    // the menu or the tutorial.
    static inline bool startInChosenGame = false;
    // Set once the first-run tutorial is part of the build (it leads the first game itself).
    static inline bool hasFirstRunTutorial = false;

  private:
    static void CountPlayEvent(std::string_view eventName);
    void OpenLeaderboardScreen();
    engine::Coroutine RunAfter(float time, std::function<void()> task);
    static inline std::mutex userIdMutex_;
    static inline std::optional<std::string> userId_;
    bool started_ = false;
};

}  // namespace blockhat
