// The game's tunable values: compiled defaults, replaced once per launch by the remote configuration.
#include "services/FirebaseRemoteConfig.h"

#include "engine/Log.h"
#include "services/RemoteValueFormats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <utility>

namespace blockhat {

namespace {

// The empty value of an integer key is 0; a value of another kind reads as that, with a log line.
std::int64_t ReadInteger(const RemoteConfigService& service, const std::string& key) {
    const RemoteValue value = service.GetValue(key);
    // An empty value is an ordinary answer and gives 0 silently; the warning below is kept for a
    // value of the wrong kind.
    if (std::holds_alternative<std::monostate>(value)) return 0;
    if (const auto integer = RemoteValueAsInteger(value)) return *integer;
    engine::Log::Warning(
        fmt::format("Remote config {} holds {}, not an integer; read as 0", key, DescribeRemoteValue(value)));
    return 0;
}

int ReadInt32(const RemoteConfigService& service, const std::string& key) {
    // The narrowing comes before the range check in ReadInt32InRange, so the bounds are compared
    // with what LowInt32 returns, not with the 64-bit value.
    return LowInt32(ReadInteger(service, key));
}

// An integer the game can only use within [min, max] (a checkpoint step of 0 would pay a hat on every
// placement): outside it the value held until now, the compiled default, stays, with a log line.
int ReadInt32InRange(const RemoteConfigService& service, const std::string& key, int current, int min,
                     int max) {
    // An empty value arrives here as 0, so min decides what becomes of it. For freeGiftTime (1 to
    // 8760) the 0 is refused and the compiled 4 stays; for ratePercent (0 to 100) the 0 is
    // accepted and replaces 20. Both bounds are themselves valid.
    const int value = ReadInt32(service, key);
    if (value >= min && value <= max) return value;
    engine::Log::Warning(fmt::format("Remote config {} is {}, outside {} to {}; the default {} is used", key,
                                     value, min, max, current));
    return current;
}

bool ReadBool(const RemoteConfigService& service, const std::string& key) {
    // A value that is empty or not an integer has already become 0 here, so it is converted as 0
    // rather than leaving the field as it was.
    return IntegerAsBool(ReadInteger(service, key));
}

// The empty value of a text key is the empty text.
std::string ReadText(const RemoteConfigService& service, const std::string& key) {
    const RemoteValue value = service.GetValue(key);
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto text = RemoteValueAsText(value)) return std::move(*text);
    engine::Log::Warning(
        fmt::format("Remote config {} holds {}, not a text; read as empty", key, DescribeRemoteValue(value)));
    return {};
}

}  // namespace

// The object itself keeps little: it claims the instance slot and starts the load, whose results
// go to static fields. Those fields can be read before, during and after its lifetime.
FirebaseRemoteConfig::FirebaseRemoteConfig(std::shared_ptr<RemoteConfigService> service)
    : service_(std::move(service)) {
    assert(service_ && "FirebaseRemoteConfig needs a remote-configuration service");
    assert(instance == nullptr && "only one FirebaseRemoteConfig may exist at a time");
    instance = this;

    // The continuations hold the service, not this object: they write class-wide fields only.
    std::shared_ptr<RemoteConfigService> service_handle = service_;
    // The steps are nested because each needs the one before it: the defaults are registered
    // before the fetch begins, and the keys are read once the fetch has reported its status. The
    // captured handle keeps the service alive until the callbacks are released, even if this
    // object is destroyed first.
    service_->SetDefaultsAsync(BuildDefaults(), [service_handle] {
        service_handle->FetchAsync(std::chrono::seconds(0), [service_handle](FetchStatus status) {
            // A failed fetch skips the activation but not the reading below, so the fields then
            // take whatever the service already holds.
            if (status != FetchStatus::Success) {
                engine::Log::Debug("Load Config Failed.");
            } else {
                engine::Log::Debug("Load Config Completed.");
                // The activation is not waited for; our provider applies it at once in memory.
                service_handle->ActivateAsync([](bool) {});
            }
            // Runs on both outcomes, so IsLoaded() becomes true after a failed fetch too. It means
            // that the keys were read, not that new values arrived from the network.
            ReadAllKeys(*service_handle);
            LogAllConfig();
        });
    });
}

FirebaseRemoteConfig::~FirebaseRemoteConfig() {
    // The loaded values and loaded_ are left as they are; ResetToDefaults is what clears them.
    if (instance == this) instance = nullptr;
}

// Takes the values from the fields at the moment of the call. Before a load these are the compiled
// defaults, but after one they are the loaded values, so a later call does not give the compiled
// table back. The more-games and new-game keys have no entry, since their fields start absent.
RemoteConfigService::Defaults FirebaseRemoteConfig::BuildDefaults() {
    using Value = RemoteConfigService::DefaultValue;
    // Widens to 64 bits explicitly, so that integer fields are stored as the std::int64_t kind of
    // DefaultValue.
    auto integer = [](int field) { return Value(static_cast<std::int64_t>(field)); };
    RemoteConfigService::Defaults defaults = {
        {FBASE_MAGIC_HAT_MIN_REWARD, integer(magicHatMinReward)},
        {FBASE_MAGIC_HAT_MAX_REWARD, integer(magicHatMaxReward)},
        {FBASE_MAGIC_HAT_MIN_REWARD_DAILY, integer(magicHatMinRewardDaily)},
        {FBASE_MAGIC_HAT_MAX_REWARD_DAILY, integer(magicHatMaxRewardDaily)},
        {FBASE_SHARE_SOCIAL_REWARD, integer(shareSocialReward)},
        {FBASE_SHARE_SOCIAL_REWARD_WAIT_TIME, integer(shareSocialRewardWaitTime)},
        {FBASE_FREE_GIFT_TIME, integer(freeGiftTime)},
        {FBASE_FREE_GIFT_VALUE, integer(freeGiftValue)},
        {FBASE_RANKING_INFO, Value(rankingsInfo)},
        {FBASE_RATE_PERCENT, integer(ratePercent)},
        {FBASE_DIFFICULTY_ROTATE, integer(difficultyRotate)},
        {FBASE_DIFFICULTY, integer(difficulty)},
        {FBASE_BIG_BLOCK_RANDOM_WAIT, integer(bigBlockRandomWait)},
        {FBASE_SESSION_MIN_DURATION, integer(sessionMinDuration)},
        {FBASE_SESSION_TIMEOUT, integer(sessionTimeout)},
        {FBASE_MORE_DAILY_MODE_MAX_VIDEOS, integer(moreDailyModeMaxVideos)},
        {FBASE_NEWBIE_SCORE, integer(newbieScore)},
        {FBASE_LOST_SCORE_LIST, Value(lostScoreList)},
        {FBASE_BONUS_CLEAR_ALL, integer(bonusClearAll)},
        {FBASE_BONUS_GIFT_CHECK_POINT, integer(bonusGiftCheckPoint)},
        {FBASE_DIFFICULTY_IOS, Value(difficultyIOS)},
    };
    return defaults;
}

// Each integer has the range the game can use: hats paid per reward up to 100, a difficulty level 0
// to 3, percentages 0 to 100, a gift checkpoint step of at least 1 point, times in their units.
void FirebaseRemoteConfig::ReadAllKeys(const RemoteConfigService& service) {
    // The field is passed as its own fallback: a refused value assigns the old one back. The same
    // pattern holds for each ranged field below, so a bad key affects its own field and the others
    // still load.
    magicHatMinReward = ReadInt32InRange(service, FBASE_MAGIC_HAT_MIN_REWARD, magicHatMinReward, 0, 100);
    magicHatMaxReward = ReadInt32InRange(service, FBASE_MAGIC_HAT_MAX_REWARD, magicHatMaxReward, 0, 100);
    magicHatMinRewardDaily =
        ReadInt32InRange(service, FBASE_MAGIC_HAT_MIN_REWARD_DAILY, magicHatMinRewardDaily, 0, 100);
    magicHatMaxRewardDaily =
        ReadInt32InRange(service, FBASE_MAGIC_HAT_MAX_REWARD_DAILY, magicHatMaxRewardDaily, 0, 100);
    // When sharing is configured locally, both share fields keep the values they hold and the
    // remote ones are not read. Their keys stay in BuildDefaults, so they are not reported as
    // unknown further down.
    if (!VersionConfig::SHARE_SOCIAL_LOCAL) {
        shareSocialReward = ReadInt32InRange(service, FBASE_SHARE_SOCIAL_REWARD, shareSocialReward, 0, 100);
        shareSocialRewardWaitTime = ReadInt32InRange(service, FBASE_SHARE_SOCIAL_REWARD_WAIT_TIME,
                                                     shareSocialRewardWaitTime, 0, 3650);
    }
    // The unit is hours, so the upper bound of 8760 is 365 days of 24 hours.
    freeGiftTime = ReadInt32InRange(service, FBASE_FREE_GIFT_TIME, freeGiftTime, 1, 8760);
    freeGiftValue = ReadInt32InRange(service, FBASE_FREE_GIFT_VALUE, freeGiftValue, 0, 100);
    // The service always answers a text here (empty when it holds nothing), so the list is present.
    moreGamesData = SplitKeepingEmpty(ReadText(service, FBASE_MORE_GAMES_DATA), ',');
    // From here on newGame is present even if the text is empty, so "absent" in the log means that
    // no load has run since the start or the last reset.
    newGame = ReadText(service, FBASE_NEW_GAME);
    // Texts have no range to check: the answer replaces the default table as it comes, an empty
    // one included.
    rankingsInfo = ReadText(service, FBASE_RANKING_INFO);
    ratePercent = ReadInt32InRange(service, FBASE_RATE_PERCENT, ratePercent, 0, 100);
    difficultyRotate = ReadInt32InRange(service, FBASE_DIFFICULTY_ROTATE, difficultyRotate, 0, 3);
    difficulty = ReadInt32InRange(service, FBASE_DIFFICULTY, difficulty, 0, 3);
    bigBlockRandomWait = ReadInt32InRange(service, FBASE_BIG_BLOCK_RANDOM_WAIT, bigBlockRandomWait, 0, 1000);
    // The two session limits use different units: 86400 seconds is one day, while the 10080
    // minutes of sessionTimeout are seven days.
    sessionMinDuration = ReadInt32InRange(service, FBASE_SESSION_MIN_DURATION, sessionMinDuration, 0, 86400);
    sessionTimeout = ReadInt32InRange(service, FBASE_SESSION_TIMEOUT, sessionTimeout, 0, 10080);
    moreDailyModeMaxVideos =
        ReadInt32InRange(service, FBASE_MORE_DAILY_MODE_MAX_VIDEOS, moreDailyModeMaxVideos, 0, 100);
    newbieScore = ReadInt32InRange(service, FBASE_NEWBIE_SCORE, newbieScore, 0, 1000000000);
    lostScoreList = ReadText(service, FBASE_LOST_SCORE_LIST);
    bonusClearAll = ReadInt32InRange(service, FBASE_BONUS_CLEAR_ALL, bonusClearAll, 0, 1000000);
    bonusGiftCheckPoint =
        ReadInt32InRange(service, FBASE_BONUS_GIFT_CHECK_POINT, bonusGiftCheckPoint, 1, 1000000000);
    difficultyIOS = ReadBool(service, FBASE_DIFFICULTY_IOS);
    // Set after the last field is assigned, so a reader on the main thread that sees true also
    // sees the loaded values.
    loaded_ = true;

    // Keys the game does not know are ignored; say so, since they are usually a misspelt key.
    const auto defaults = BuildDefaults();
    for (const std::string& key : service.ActiveKeys()) {
        // These two keys are compared by name because BuildDefaults, the source of the other known
        // keys, has no entry for them. A new key without a default must be added here, or it is
        // logged as unknown.
        const bool known = key == FBASE_MORE_GAMES_DATA || key == FBASE_NEW_GAME ||
                           std::any_of(defaults.begin(), defaults.end(),
                                       [&](const auto& entry) { return entry.first == key; });
        if (!known) engine::Log::Debug(fmt::format("Remote config ignores unknown key {}", key));
    }
}

void FirebaseRemoteConfig::LogAllConfig() {
    // Generic, so that integers, texts and the bool go through one format; fmt writes the bool as
    // true or false.
    auto line = [](std::string_view name, const auto& value) {
        engine::Log::Debug(fmt::format("{}: {}", name, value));
    };
    line("magicHatMinReward", magicHatMinReward);
    line("magicHatMaxReward", magicHatMaxReward);
    line("magicHatMinRewardDaily", magicHatMinRewardDaily);
    line("magicHatMaxRewardDaily", magicHatMaxRewardDaily);
    line("shareSocialReward", shareSocialReward);
    line("shareSocialRewardWaitTime", shareSocialRewardWaitTime);
    line("freeGiftTime", freeGiftTime);
    line("freeGiftValue", freeGiftValue);
    // Shows just the count, to keep this to one line; the entries follow at the end.
    line("moreGamesData", moreGamesData ? fmt::format("{} entries", moreGamesData->size()) : "absent");
    line("newGame", newGame ? *newGame : "absent");
    line("rankingsInfo", rankingsInfo);
    line("ratePercent", ratePercent);
    line("difficultyRotate", difficultyRotate);
    line("difficulty", difficulty);
    line("bigBlockRandomWait", bigBlockRandomWait);
    line("sessionMinDuration", sessionMinDuration);
    line("sessionTimeout", sessionTimeout);
    line("moreDailyModeMaxVideos", moreDailyModeMaxVideos);
    line("newbieScore", newbieScore);
    line("lostScoreList", lostScoreList);
    line("bonusClearAll", bonusClearAll);
    line("bonusGiftCheckPoint", bonusGiftCheckPoint);
    line("difficultyIOS", difficultyIOS);
    if (moreGamesData) {
        for (const std::string& entry : *moreGamesData) engine::Log::Debug("data: " + entry);
    }
}

void FirebaseRemoteConfig::ResetToDefaults() {
    // These values repeat the initialisers in the header, so a changed default must be changed in
    // both places. The ranking table is the exception, as both sides use DEFAULT_RANKINGS_INFO.
    magicHatMinReward = 1;
    magicHatMaxReward = 3;
    magicHatMinRewardDaily = 1;
    magicHatMaxRewardDaily = 5;
    shareSocialReward = 3;
    shareSocialRewardWaitTime = 24;
    freeGiftTime = 4;
    freeGiftValue = 1;
    // Absent is not the same as an empty list: it tells readers that nothing has been loaded.
    moreGamesData.reset();
    newGame.reset();
    rankingsInfo = DEFAULT_RANKINGS_INFO;
    ratePercent = 20;
    difficultyRotate = 2;
    difficulty = 1;
    bigBlockRandomWait = 0;
    sessionMinDuration = 30;
    sessionTimeout = 10;
    moreDailyModeMaxVideos = 5;
    newbieScore = 300;
    lostScoreList.clear();
    bonusClearAll = 1000;
    bonusGiftCheckPoint = 1000;
    difficultyIOS = true;
    // Clears the mark but starts no new load; that happens in the constructor.
    loaded_ = false;
}

}  // namespace blockhat
