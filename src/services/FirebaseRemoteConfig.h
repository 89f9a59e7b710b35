// The game's tunable values: compiled defaults, replaced once per launch by the remote configuration.
#pragma once

#include "services/RemoteConfigService.h"
#include "services/VersionConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace blockhat {

// Every value is a class-wide field that game code reads directly on the main thread. Until the load of
// a launch has completed the fields hold their compiled defaults. Creating the object starts the load:
// register the defaults with the service, fetch (cache lifetime zero), activate, read every key, log.
class FirebaseRemoteConfig {
  public:
    // The remote-key prefix, and each value's full key (prefix + key name).
    static inline const std::string PREFIX{VersionConfig::FBASE_PREFIX};
    static inline const std::string FBASE_MAGIC_HAT_MIN_REWARD = PREFIX + "MagicHatMinReward";
    static inline const std::string FBASE_MAGIC_HAT_MAX_REWARD = PREFIX + "MagicHatMaxReward";
    static inline const std::string FBASE_MAGIC_HAT_MIN_REWARD_DAILY = PREFIX + "MagicHatMinRewardDaily";
    static inline const std::string FBASE_MAGIC_HAT_MAX_REWARD_DAILY = PREFIX + "MagicHatMaxRewardDaily";
    static inline const std::string FBASE_SHARE_SOCIAL_REWARD = PREFIX + "ShareOnSocialReward";
    static inline const std::string FBASE_SHARE_SOCIAL_REWARD_WAIT_TIME =
        PREFIX + "ShareOnSocialRewardWaitTime";
    static inline const std::string FBASE_FREE_GIFT_TIME = PREFIX + "FreeGiftTime";
    static inline const std::string FBASE_FREE_GIFT_VALUE = PREFIX + "FreeGiftValue";
    static inline const std::string FBASE_MORE_GAMES_DATA = PREFIX + "MoreGamesData";
    static inline const std::string FBASE_NEW_GAME = PREFIX + "NewGame";
    static inline const std::string FBASE_RANKING_INFO = PREFIX + "RankingsInfo";
    static inline const std::string FBASE_RATE_PERCENT = PREFIX + "RateUsPercent";
    static inline const std::string FBASE_DIFFICULTY_ROTATE = PREFIX + "DifficultyRotate";
    static inline const std::string FBASE_DIFFICULTY = PREFIX + "Difficulty";
    static inline const std::string FBASE_BIG_BLOCK_RANDOM_WAIT = PREFIX + "BigBlockRandomWait";
    static inline const std::string FBASE_SESSION_MIN_DURATION = PREFIX + "SessionMinDuration";
    static inline const std::string FBASE_SESSION_TIMEOUT = PREFIX + "SessionTimeOut";
    static inline const std::string FBASE_MORE_DAILY_MODE_MAX_VIDEOS = PREFIX + "MoreDailyModeMaxVideos";
    static inline const std::string FBASE_NEWBIE_SCORE = PREFIX + "NewbieScore";
    static inline const std::string FBASE_LOST_SCORE_LIST = PREFIX + "LostScoreList";
    static inline const std::string FBASE_BONUS_CLEAR_ALL = PREFIX + "BonusClearAll";
    static inline const std::string FBASE_BONUS_GIFT_CHECK_POINT = PREFIX + "BonusGiftCheckPoint";
    static inline const std::string FBASE_DIFFICULTY_IOS = PREFIX + "DifficultyIOS";

    static constexpr const char* DEFAULT_RANKINGS_INFO =
        "70,250,0|50,1200,0|30,2100,1|10,6200,1|1,23000,1|0.1,203000,1";

    // Hats paid for a rewarded-video gift: drawn from min to max, both included.
    static inline int magicHatMinReward = 1;
    static inline int magicHatMaxReward = 3;
    // Hats for winning the daily mode: drawn from min to max, both included.
    static inline int magicHatMinRewardDaily = 1;
    static inline int magicHatMaxRewardDaily = 5;
    // Hats for a rewarded share, and days between two rewarded shares on the same network.
    static inline int shareSocialReward = 3;
    static inline int shareSocialRewardWaitTime = 24;
    // Hours between two free gifts, and hats in one.
    static inline int freeGiftTime = 4;
    static inline int freeGiftValue = 1;
    // Entries of the more-games panel ("image address&package id"), absent until loaded.
    static inline std::optional<std::vector<std::string>> moreGamesData;
    // One entry promoting a new game, same form; absent until loaded.
    static inline std::optional<std::string> newGame;
    // Ranking table: rows "percent,score,0|1" separated by "|".
    static inline std::string rankingsInfo = DEFAULT_RANKINGS_INFO;
    // Chance bound of the rate prompt.
    static inline int ratePercent = 20;
    // Difficulty level of the piece mix in the rotate mode, and in the other modes.
    static inline int difficultyRotate = 2;
    static inline int difficulty = 1;
    // Tray fills without a full 3x3 piece after one was offered (0: none).
    static inline int bigBlockRandomWait = 0;
    // Seconds in the foreground before a session counts; minutes away after which a return is a new session.
    static inline int sessionMinDuration = 30;
    static inline int sessionTimeout = 10;
    // Limit on extra daily-mode plays earned with rewarded videos.
    static inline int moreDailyModeMaxVideos = 5;
    // Score below which a game draws from the easiest piece mix.
    static inline int newbieScore = 300;
    // Players whose lost progress is restored.
    static inline std::string lostScoreList;
    // Points for clearing the whole board, and the score step of the gift checkpoints.
    static inline int bonusClearAll = 1000;
    static inline int bonusGiftCheckPoint = 1000;
    // Use the alternative pair of piece-mix tables.
    static inline bool difficultyIOS = true;

    // The live object, or null when none exists.
    static inline FirebaseRemoteConfig* instance = nullptr;

    // Becomes the instance and starts the load on service. Continuations of the load run on the main
    // thread (the service delivers them there), so they may outlive this object safely.
    explicit FirebaseRemoteConfig(std::shared_ptr<RemoteConfigService> service);
    ~FirebaseRemoteConfig();
    FirebaseRemoteConfig(const FirebaseRemoteConfig&) = delete;
    FirebaseRemoteConfig& operator=(const FirebaseRemoteConfig&) = delete;

    // One debug-log line per value ("name: value"), then "data: " + entry for each more-games entry.
    static void LogAllConfig();

    // True once step "read every key" has run in this process.
    [[nodiscard]] static bool IsLoaded() { return loaded_; }

    // Puts every field back to its compiled default (for tests and for a fresh start).
    static void ResetToDefaults();

    // The registered defaults, in table order, with the current field values.
    [[nodiscard]] static RemoteConfigService::Defaults BuildDefaults();
    // Reads every key from service into the fields, with the value conversions.
    static void ReadAllKeys(const RemoteConfigService& service);

  private:
    static inline bool loaded_ = false;
    std::shared_ptr<RemoteConfigService> service_;
};

}  // namespace blockhat
