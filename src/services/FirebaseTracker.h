// The one entry point for analytics: events, counters kept in stored settings, milestones and play time.
#pragma once

#include "services/AdImpressionData.h"
#include "services/EventSink.h"
#include "services/GameModeName.h"
#include "services/LocalDateTime.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace blockhat {

// Everything is class-wide. Events go to the analytics sink (SetAnalyticsSink), ad-view milestones also
// to the attribution sink and, through FacebookAnalytics, to the social sink. Counters are read from the
// stored settings when the tracker object is created and written back whenever they change.
// All calls come from the main thread, except TrackAdImpression, which the ad provider may call from its
// own thread (it only sends events).
class FirebaseTracker {
  public:
    // Stored-settings keys of the counters and the open-day values.
    static constexpr std::string_view KEY_SESSION_COUNT = "firebase_session_count";
    static constexpr std::string_view KEY_SESSION_V2_COUNT = "firebase_session_v2_count";
    static constexpr std::string_view KEY_GAME_PLAY_COUNT = "firebase_game_play_count";
    static constexpr std::string_view KEY_IMPRESSION_COUNT = "firebase_impression_count";
    static constexpr std::string_view KEY_REWARD_COUNT = "firebase_reward_count";
    static constexpr std::string_view KEY_AD_CLICKED_COUNT = "firebase_ad_clicked_count";
    static constexpr std::string_view KEY_REWARD_CLICKED_COUNT = "firebase_reward_clicked_count";
    static constexpr std::string_view KEY_HAT_USED_COUNT = "firebase_hat_used_count";
    static constexpr std::string_view KEY_PLAY_CONTINOUS_TIMES = "firebase_play_continous_times";
    static constexpr std::string_view KEY_PLAY_IN_WEEK_TIMES = "firebase_play_in_week_times";
    static constexpr std::string_view KEY_PLAY_DURATION_1_DAY = "firebase_play_duration_1_day";
    static constexpr std::string_view KEY_LAST_OPEN_TIME = "firebase_last_open_time";
    static constexpr std::string_view KEY_NEXT_WEEK_TIME = "firebase_next_week_time";

    // The analytics service's standard screen-view event, value and currency parameters.
    static constexpr std::string_view EVENT_SCREEN_VIEW = "screen_view";
    static constexpr std::string_view PARAMETER_VALUE = "value";
    static constexpr std::string_view PARAMETER_CURRENCY = "currency";
    // Standard rewarded-video events.
    static constexpr std::string_view EVENT_ADS_REWARD_SHOW = "ADS_REWARD_SHOW";
    static constexpr std::string_view EVENT_ADS_REWARD_CLICK = "ADS_REWARD_CLICK";

    static inline int sessionCount = 0;
    static inline int sessionV2Count = 0;
    static inline int gamePlayCount = 0;
    static inline int impressionCount = 0;
    static inline int rewardCount = 0;
    static inline int adClickedCount = 0;
    static inline int rewardClickedCount = 0;
    static inline int hatUsedCount = 0;
    // Consecutive days with an open, and days with an open in the current week window.
    static inline int playDailyContinousTime = 0;
    static inline int playInWeekTime = 0;
    // Minutes of play today, in steps of 5.
    static inline int playDuration1Day = 0;
    static inline LocalDateTime lastOpenTime;
    static inline LocalDateTime nextWeekTime;
    // Seconds of the current game (read by the game-over screen), and the stored key that keeps them.
    static inline int gameDuration = 0;
    static inline std::string keyGameDuration;
    // Minutes, in steps of 5, since the last new session.
    static inline int currentSessionDuration = 0;
    static constexpr int playDuration1DayInterval = 300;
    // Seconds between two steps of the current game's duration.
    static constexpr int gameDurationInterval = 10;

    static constexpr std::array tiersSession = {5, 10, 12, 16, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 500};
    static constexpr std::array tiersGamePlay = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 500};
    static constexpr std::array tiersGamePlayDuration = {1, 2, 3, 4, 5, 6, 8, 12, 16, 20, 30, 40, 50, 60};
    static constexpr std::array tiersGamePlayScore = {500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
    static constexpr std::array tiersDailyContinousTime = {2,  3,  4,  5,  6,  7,  8, 9,
                                                           10, 12, 14, 15, 16, 18, 20};
    static constexpr std::array tiersInWeek = {2, 3, 4, 5, 6, 7};
    static constexpr std::array tiersDuration1Day = {5, 10, 20, 30, 40, 50, 60, 80, 100, 120, 150, 180};
    static constexpr std::array tiersSmall = {5, 10, 15, 20};
    static constexpr std::array tiersAdClicked = {3,  5,  8,  10, 15,  20,  30,  40,  50,
                                                  60, 70, 80, 90, 100, 200, 300, 400, 500};

    // The live tracker object, or null.
    static inline FirebaseTracker* instance = nullptr;

    // Becomes the instance, reads the counters, counts the open day and starts the daily play-time step.
    FirebaseTracker();
    ~FirebaseTracker();
    FirebaseTracker(const FirebaseTracker&) = delete;
    FirebaseTracker& operator=(const FirebaseTracker&) = delete;

    // Advances the repeating steps by this much game time (seconds); the object's per-frame call.
    void Update(double deltaSeconds);

    // Where events go; until set they go to a memory-only sink.
    static void SetAnalyticsSink(std::shared_ptr<EventSink> sink);
    static void SetAttributionSink(std::shared_ptr<EventSink> sink);
    // The clock of "now" for open-day counting (the device's local time unless a test replaces it).
    static void SetClock(std::function<LocalDateTime()> clock);

    // Events.
    static void LogEvent(const std::optional<std::string>& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         const std::string& paramValue);
    static void LogEvent(const std::string& eventName, std::vector<EventParameter> parameters);
    static void LogPressButton(const std::string& buttonName);
    static void LogScreenView(const std::string& screenName);
    static void SetUserProperty(const std::string& name, const std::string& property);
    // The legacy channel: sends nothing.
    static void LogEventOldFirebase(const std::string& eventName);

    // Milestones and buckets.
    [[nodiscard]] static int GetTrackingTier(int value, std::span<const int> tiers);
    [[nodiscard]] static std::optional<std::string> GetTrackingString(std::string_view content, int value,
                                                                      std::span<const int> tiers, int& tier);
    [[nodiscard]] static std::optional<std::string> GetTrackingString(std::string_view content, int value,
                                                                      std::span<const int> tiers);
    [[nodiscard]] static std::optional<std::string> GetTrackingStringDuration(std::string_view content,
                                                                              int seconds);
    [[nodiscard]] static std::string GetTrackingStringScoreNew(std::string_view content, int score);
    [[nodiscard]] static std::string GetTrackingStringScore(std::string_view content, int score);

    // Open days, sessions, play time.
    static void CountNewOpenGame();
    static void AddGameDuration1Day5Mins();
    static void CountNewSession();
    static void CountNewSessionVer2();

    // Games.
    static void CountGamePlay();
    static void NewGame(bool isHex, ServicesGameMode gameMode);
    static void ContinueGame(bool isHex, ServicesGameMode gameMode);
    static void AddGameDuration10Secs();
    static void PauseGame();
    static void EndGame(bool isHex, ServicesGameMode gameMode, int score);
    static void HatUsed();

    // Ads.
    static void CountReward(const std::string& from);
    static void CountImpression();
    static void CountRewardClicked();
    static void CountAndTrackAdClicked(std::optional<EventParameter> bonusParameter);
    static void TrackAdImpression(const std::optional<AdImpressionData>& impression);

    // Reads every counter and open-day value from the stored settings.
    static void ReadStoredCounters();
    // Forgets the process-wide state (steps stopped, counters zero); for tests and a fresh start.
    static void ResetForTests();
    [[nodiscard]] static bool IsGameDurationStepRunning() { return gameStepRunning_; }

  private:
    static void SendEvent(std::string name, std::vector<EventParameter> parameters);
    static void StartGameDurationStep();
    static std::string GameDurationKey(bool isHex, ServicesGameMode gameMode);

    static inline bool dailyStepRunning_ = false;
    static inline double dailyStepElapsed_ = 0;
    static inline bool gameStepRunning_ = false;
    static inline double gameStepElapsed_ = 0;
};

}  // namespace blockhat
