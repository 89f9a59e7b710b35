// The one entry point for analytics: events, counters kept in stored settings, milestones and play time.
#include "services/FirebaseTracker.h"

#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "services/FacebookAnalytics.h"
#include "services/JsonLinesEventSink.h"

#include <fmt/format.h>

#include <cassert>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace blockhat {

namespace {

// The services the tracker sends to, and the clock it reads; set once at start-up.
struct TrackerServices {
    // Guards the three members below. The helpers hold it just long enough to copy or replace one
    // of them.
    std::mutex mutex;
    std::shared_ptr<EventSink> analytics = std::make_shared<JsonLinesEventSink>("analytics", "");
    std::shared_ptr<EventSink> attribution = std::make_shared<JsonLinesEventSink>("attribution", "");
    std::function<LocalDateTime()> clock = [] { return LocalDateTime::Now(); };
};

TrackerServices& Services() {
    // Built on the first call, which C++ makes safe across threads, so a sink or clock can be set
    // without depending on the order in which static objects are initialised.
    static TrackerServices services;
    return services;
}

std::shared_ptr<EventSink> AnalyticsSink() {
    std::lock_guard lock(Services().mutex);
    // Returns a shared copy, so Record runs outside the lock and the sink stays alive even if
    // SetAnalyticsSink replaces it meanwhile.
    return Services().analytics;
}

std::shared_ptr<EventSink> AttributionSink() {
    std::lock_guard lock(Services().mutex);
    return Services().attribution;
}

LocalDateTime NowLocal() {
    std::function<LocalDateTime()> clock;
    {
        std::lock_guard lock(Services().mutex);
        // The clock is copied under the lock and called after its release. The mutex is not
        // recursive, so a clock that itself used a tracker setter would otherwise deadlock.
        clock = Services().clock;
    }
    return clock();
}

// Adds one to a counter and stores it.
void Increment(int& counter, std::string_view key) {
    // The counter is a reference to the tracker's own field, so memory and stored settings move
    // together and the next launch carries on from this number.
    ++counter;
    engine::PlayerPrefs::SetInt(key, counter);
}

// A stored date-time, or nothing when it is missing or its text is not a date-time (logged).
std::optional<LocalDateTime> ReadStoredDateTime(std::string_view key) {
    // A missing key returns quietly, while unreadable text is logged. Callers see the same empty
    // result for both.
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    auto parsed = LocalDateTime::ParseStoredText(text);
    if (!parsed) {
        engine::Log::Warning(
            fmt::format("Stored date-time {} = \"{}\" is not a date-time; treated as absent", key, text));
    }
    return parsed;
}

double ParseRevenue(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "0.012" is accepted, but "0.012 USD" leaves end before the
    // last character and gives 0. Empty text needs its own test, because there end equals both the
    // start and the end of the text and would pass.
    if (text.empty() || end != text.c_str() + text.size()) {
        engine::Log::Debug("Cannot parse ad revenue \"{}\"; using 0", text);
        return 0.0;
    }
    return value;
}

}  // namespace

FirebaseTracker::FirebaseTracker() {
    assert(instance == nullptr && "only one FirebaseTracker may exist at a time");
    instance = this;
    // Must come before CountNewOpenGame, which adds one to the day and week counts loaded here. In
    // the other order it would count up from whatever the fields held and then be overwritten by
    // the stored values.
    ReadStoredCounters();
    CountNewOpenGame();
    if (!dailyStepRunning_) {
        dailyStepRunning_ = true;
        dailyStepElapsed_ = 0;
    }
}

FirebaseTracker::~FirebaseTracker() {
    // Stored counters are not touched. Both timers are stopped, so the next tracker starts its
    // daily timer from zero.
    if (instance == this) instance = nullptr;
    dailyStepRunning_ = false;
    gameStepRunning_ = false;
}

// Turns frame time into whole steps. The remainder is carried over: after 2.5 intervals a step
// runs twice and half an interval stays for the next call, so no time is lost to uneven frames or
// one long frame.
void FirebaseTracker::Update(double deltaSeconds) {
    if (dailyStepRunning_) {
        dailyStepElapsed_ += deltaSeconds;
        while (dailyStepElapsed_ >= playDuration1DayInterval) {
            dailyStepElapsed_ -= playDuration1DayInterval;
            AddGameDuration1Day5Mins();
        }
    }
    if (gameStepRunning_) {
        gameStepElapsed_ += deltaSeconds;
        // The flag is tested again on each round, so the catch-up would end as soon as a step
        // stopped the game timer.
        while (gameStepRunning_ && gameStepElapsed_ >= gameDurationInterval) {
            gameStepElapsed_ -= gameDurationInterval;
            AddGameDuration10Secs();
        }
    }
}

void FirebaseTracker::SetAnalyticsSink(std::shared_ptr<EventSink> sink) {
    assert(sink && "the analytics sink cannot be empty");
    std::lock_guard lock(Services().mutex);
    // Applies from the next event on; a Record call already under way finishes on the old sink.
    Services().analytics = std::move(sink);
}

void FirebaseTracker::SetAttributionSink(std::shared_ptr<EventSink> sink) {
    assert(sink && "the attribution sink cannot be empty");
    std::lock_guard lock(Services().mutex);
    Services().attribution = std::move(sink);
}

// The constructor reads the time through CountNewOpenGame, so a replacement clock has to be set
// before the tracker is created to affect the day counts.
void FirebaseTracker::SetClock(std::function<LocalDateTime()> clock) {
    assert(clock && "the clock cannot be empty");
    std::lock_guard lock(Services().mutex);
    Services().clock = std::move(clock);
}

void FirebaseTracker::SendEvent(std::string name, std::vector<EventParameter> parameters) {
    AnalyticsSink()->Record(EventRecord(EventKind::Event, std::move(name), std::move(parameters)));
}

void FirebaseTracker::LogEvent(const std::optional<std::string>& eventName) {
    // The tier helpers return nothing when a count is no milestone. Accepting that here lets
    // callers pass their result straight in without a check of their own.
    if (!eventName) return;
    engine::Log::Debug("firebase event " + *eventName);
    SendEvent(*eventName, {});
}

void FirebaseTracker::LogEvent(const std::string& eventName, const std::string& paramName,
                               const std::string& paramValue) {
    SendEvent(eventName, {EventParameter(paramName, EventParameter::Value(paramValue))});
}

void FirebaseTracker::LogEvent(const std::string& eventName, std::vector<EventParameter> parameters) {
    SendEvent(eventName, std::move(parameters));
}

void FirebaseTracker::LogPressButton(const std::string& buttonName) {
    // Buttons share one event name and are told apart by the parameter.
    LogEvent("Press_Button", "ButtonName", buttonName);
}

void FirebaseTracker::LogScreenView(const std::string& screenName) {
    // Goes to the sink directly, because SendEvent marks its records as plain events;
    // SetUserProperty does the same for its own kind.
    AnalyticsSink()->Record(EventRecord(EventKind::ScreenView, screenName,
                                        {EventParameter("screen_name", EventParameter::Value(screenName))}));
}

void FirebaseTracker::SetUserProperty(const std::string& name, const std::string& property) {
    AnalyticsSink()->Record(EventRecord(EventKind::UserProperty, name,
                                        {EventParameter("value", EventParameter::Value(property))}));
}

void FirebaseTracker::LogEventOldFirebase(const std::string& eventName) {
    // Nothing is sent or stored; the cast merely marks the parameter as used.
    static_cast<void>(eventName);
}

// Answers whether a count is a milestone: the value itself when it equals a tier, INT_MAX when it
// is above the last tier, otherwise 0. With tiers 1, 5, 10 the values 5, 7 and 11 give 5, 0 and
// INT_MAX. The last tier must be the largest, since it alone decides what counts as above.
int FirebaseTracker::GetTrackingTier(int value, std::span<const int> tiers) {
    assert(!tiers.empty() && "a tier list is never empty");
    if (value > tiers.back()) return INT_MAX;
    for (int tier : tiers) {
        if (tier == value) return value;
    }
    return 0;
}

std::optional<std::string> FirebaseTracker::GetTrackingString(std::string_view content, int value,
                                                              std::span<const int> tiers, int& tier) {
    // The tier is written even when no name is returned, so the caller can tell an exact hit from
    // an overflow, as AddGameDuration1Day5Mins does.
    tier = GetTrackingTier(value, tiers);
    if (tier <= 0) return std::nullopt;
    // Above the last tier each further value gives this same name. With a last tier of 10, a
    // counter sends hat_used_10 once and then hat_used_over_10_new at 11, 12 and so on.
    if (tier > tiers.back()) return fmt::format("{}_over_{}_new", content, tiers.back());
    return fmt::format("{}_{}", content, value);
}

std::optional<std::string> FirebaseTracker::GetTrackingString(std::string_view content, int value,
                                                              std::span<const int> tiers) {
    int tier = 0;
    return GetTrackingString(content, value, tiers, tier);
}

std::optional<std::string> FirebaseTracker::GetTrackingStringDuration(std::string_view content, int seconds) {
    // Rounds to the nearest minute, with half a minute going up: 89 seconds is 1, 90 is 2. Below
    // 30 seconds the result is 0 and no name is returned, while "over_50" begins at 3030 seconds,
    // which rounds to 51.
    const int minutes = seconds / 60 + (seconds % 60 > 29 ? 1 : 0);
    if (minutes > 50) return fmt::format("{}_over_50", content);
    if (minutes < 1) return std::nullopt;
    // The last tier not above the minutes wins, which is the largest one as long as the list is
    // ascending. Starting from the first tier covers minutes that lie below the whole list.
    int bucket = tiersGamePlayDuration.front();
    for (int tier : tiersGamePlayDuration) {
        if (tier <= minutes) bucket = tier;
    }
    return fmt::format("{}_{}", content, bucket);
}

std::string FirebaseTracker::GetTrackingStringScoreNew(std::string_view content, int score) {
    // Unlike the duration helper this one returns a name for any score, so zero and negative
    // scores are put in the first tier.
    if (score <= 0) return fmt::format("{}_{}", content, tiersGamePlayScore.front());
    if (score > 100000) return fmt::format("{}_over_{}", content, 100000);
    int bucket = 0;
    for (int tier : tiersGamePlayScore) {
        // Rounds down to a tier, not to the nearest one. Exactly 100000 is still handled here,
        // because the "over" case needs more than that.
        if (tier <= score) bucket = tier;
    }
    return fmt::format("{}_{}", content, bucket);
}

std::string FirebaseTracker::GetTrackingStringScore(std::string_view content, int score) {
    if (score > 100000) return fmt::format("{}_over_100000", content);
    // Larger scores get coarser steps, which limits the number of distinct texts. A score of 1249
    // has step 500: 1249 + 250 = 1499, which holds 2 whole steps and gives 1000, while 1250
    // reaches 1500.
    const int step = score <= 1000 ? 100 : (score <= 10000 ? 500 : 1000);
    // Nearest multiple of step, halves upward (floor division keeps negative scores below 100).
    const long long shifted = static_cast<long long>(score) + step / 2;
    long long multiples = shifted / step;
    // C++ division truncates towards zero, so a negative result needs one step down. For -120 with
    // step 100, shifted is -70 and the quotient 0 becomes -1, giving -100.
    if (shifted % step != 0 && shifted < 0) --multiples;
    const long long rounded = multiples * step;
    // Scores up to 49 round to 0 or less and return empty text; 50 is the first to reach 100.
    if (rounded < 100) return "";
    return fmt::format("{}_{}", content, rounded);
}

void FirebaseTracker::ReadStoredCounters() {
    sessionCount = engine::PlayerPrefs::GetInt(KEY_SESSION_COUNT, 0);
    sessionV2Count = engine::PlayerPrefs::GetInt(KEY_SESSION_V2_COUNT, 0);
    gamePlayCount = engine::PlayerPrefs::GetInt(KEY_GAME_PLAY_COUNT, 0);
    impressionCount = engine::PlayerPrefs::GetInt(KEY_IMPRESSION_COUNT, 0);
    rewardCount = engine::PlayerPrefs::GetInt(KEY_REWARD_COUNT, 0);
    adClickedCount = engine::PlayerPrefs::GetInt(KEY_AD_CLICKED_COUNT, 0);
    rewardClickedCount = engine::PlayerPrefs::GetInt(KEY_REWARD_CLICKED_COUNT, 0);
    hatUsedCount = engine::PlayerPrefs::GetInt(KEY_HAT_USED_COUNT, 0);
    playDailyContinousTime = engine::PlayerPrefs::GetInt(KEY_PLAY_CONTINOUS_TIMES, 0);
    playInWeekTime = engine::PlayerPrefs::GetInt(KEY_PLAY_IN_WEEK_TIMES, 0);
    playDuration1Day = engine::PlayerPrefs::GetInt(KEY_PLAY_DURATION_1_DAY, 0);
    // An absent date becomes a default LocalDateTime, which no longer shows that it was missing.
    // That is why CountNewOpenGame reads the stored dates again.
    lastOpenTime = ReadStoredDateTime(KEY_LAST_OPEN_TIME).value_or(LocalDateTime());
    nextWeekTime = ReadStoredDateTime(KEY_NEXT_WEEK_TIME).value_or(LocalDateTime());
}

// Counts the days on which the game is opened, as a streak and within a seven-day window. It does
// its work at most once per elapsed day, however often the game is started.
void FirebaseTracker::CountNewOpenGame() {
    const LocalDateTime now = NowLocal();
    const std::optional<LocalDateTime> storedLastOpen = ReadStoredDateTime(KEY_LAST_OPEN_TIME);
    bool firstOpen = false;
    if (!storedLastOpen) {
        // First open ever (or an unreadable record, which starts the counting afresh).
        firstOpen = true;
        lastOpenTime = now;
        playDailyContinousTime = 1;
        nextWeekTime = now.AddDays(7);
        playInWeekTime = 1;
    } else {
        lastOpenTime = *storedLastOpen;
        const std::int64_t days = now.WholeDaysSince(lastOpenTime);
        // Still the same day, or the clock was set back and the count is negative: nothing is
        // counted, stored or sent.
        if (days < 1) return;
        playDuration1Day = 0;
        engine::PlayerPrefs::SetInt(KEY_PLAY_DURATION_1_DAY, 0);
        // One day since the last counted open extends the streak; a longer gap starts it again at
        // 1, today being its first day.
        playDailyContinousTime = days == 1 ? playDailyContinousTime + 1 : 1;
        // Moves forward by whole days rather than to now, so the time of day of the first open
        // stays the daily boundary. Setting it to now would push the boundary later with each late
        // open.
        lastOpenTime = lastOpenTime.AddDays(days);
        const std::optional<LocalDateTime> storedNextWeek = ReadStoredDateTime(KEY_NEXT_WEEK_TIME);
        // The window is renewed when its end has passed or cannot be read; an open exactly at the
        // end still counts in the old one. The new end is measured from the date just moved
        // forward, so that step has to come first.
        if (!storedNextWeek || now > *storedNextWeek) {
            nextWeekTime = lastOpenTime.AddDays(7);
            playInWeekTime = 1;
        } else {
            nextWeekTime = *storedNextWeek;
            playInWeekTime += 1;
        }
    }
    engine::PlayerPrefs::SetString(KEY_LAST_OPEN_TIME, lastOpenTime.ToStoredText());
    engine::PlayerPrefs::SetString(KEY_NEXT_WEEK_TIME, nextWeekTime.ToStoredText());
    engine::PlayerPrefs::SetInt(KEY_PLAY_CONTINOUS_TIMES, playDailyContinousTime);
    engine::PlayerPrefs::SetInt(KEY_PLAY_IN_WEEK_TIMES, playInWeekTime);
    engine::Log::Debug("Play time week: {}", playInWeekTime);
    engine::Log::Debug("Play time daily: {}", playDailyContinousTime);
    // The first open is stored but not reported, so these two milestones start with the second
    // counted day.
    if (firstOpen) return;
    LogEvent(GetTrackingString("play_a_week", playInWeekTime, tiersInWeek));
    LogEvent(GetTrackingString("play_daily", playDailyContinousTime, tiersDailyContinousTime));
}

// One step stands for five minutes, and both durations are kept in minutes. The day's total is
// stored at each step and so continues after a restart; the session total lives in memory.
void FirebaseTracker::AddGameDuration1Day5Mins() {
    playDuration1Day += 5;
    currentSessionDuration += 5;
    engine::PlayerPrefs::SetInt(KEY_PLAY_DURATION_1_DAY, playDuration1Day);
    int tier = 0;
    const auto name = GetTrackingString("play_duration_1_day", playDuration1Day, tiersDuration1Day, tier);
    // Sends on an exact tier alone. Past the last tier the helper sets INT_MAX, which never equals
    // the duration here, so the "over" name is not repeated every five minutes.
    if (tier == playDuration1Day) LogEvent(name);
}

void FirebaseTracker::CountNewSession() {
    ++sessionCount;
    // The session's play time starts again here. CountNewSessionVer2 keeps a separate count under
    // its own key and leaves this duration alone.
    currentSessionDuration = 0;
    engine::PlayerPrefs::SetInt(KEY_SESSION_COUNT, sessionCount);
    engine::Log::Debug("Num session: {}", sessionCount);
    LogEvent(GetTrackingString("session_count", sessionCount, tiersSession));
}

void FirebaseTracker::CountNewSessionVer2() {
    Increment(sessionV2Count, KEY_SESSION_V2_COUNT);
    engine::Log::Debug("Num session ver 2: {}", sessionV2Count);
    LogEvent(GetTrackingString("session_v2_count", sessionV2Count, tiersSession));
}

void FirebaseTracker::CountGamePlay() {
    Increment(gamePlayCount, KEY_GAME_PLAY_COUNT);
    LogEvent(GetTrackingString("game_play_count", gamePlayCount, tiersGamePlay));
}

std::string FirebaseTracker::GameDurationKey(bool isHex, ServicesGameMode gameMode) {
    // Shape and mode are both in the key, so an unfinished game of each combination keeps its own
    // play time.
    return fmt::format("firebase_game_play_{}_{}", isHex ? "hex" : "square", GetGameModeName(gameMode));
}

void FirebaseTracker::StartGameDurationStep() {
    gameStepRunning_ = true;
    // Time gathered before the start is dropped, so the first step comes after one full interval
    // of this game.
    gameStepElapsed_ = 0;
}

void FirebaseTracker::NewGame(bool isHex, ServicesGameMode gameMode) {
    gameDuration = 0;
    keyGameDuration = GameDurationKey(isHex, gameMode);
    // Removes what an abandoned game of the same shape and mode left behind; otherwise
    // ContinueGame could pick up its time before the first step of the new game is stored.
    engine::PlayerPrefs::DeleteKey(keyGameDuration);
    StartGameDurationStep();
}

void FirebaseTracker::ContinueGame(bool isHex, ServicesGameMode gameMode) {
    keyGameDuration = GameDurationKey(isHex, gameMode);
    // Resumes from the last stored step, or from 0 if the game never reached one.
    gameDuration = engine::PlayerPrefs::GetInt(keyGameDuration, 0);
    StartGameDurationStep();
}

void FirebaseTracker::AddGameDuration10Secs() {
    gameDuration += gameDurationInterval;
    // Stored at each step, so a process that ends suddenly loses less than one interval. The key
    // is empty until NewGame or ContinueGame has run, and then nothing is written.
    if (!keyGameDuration.empty()) engine::PlayerPrefs::SetInt(keyGameDuration, gameDuration);
}

void FirebaseTracker::PauseGame() {
    // Duration, key and partial interval stay in memory; a later ContinueGame reads the stored
    // duration and drops the partial interval.
    gameStepRunning_ = false;
}

// The events read gameDuration, so they must come before the reset at the end. A game shorter than
// 30 seconds sends no duration events, but the score event and Game_Over still go out.
void FirebaseTracker::EndGame(bool isHex, ServicesGameMode gameMode, int score) {
    LogEvent(GetTrackingStringDuration("game_play_duration", gameDuration));
    LogEvent(GetTrackingStringScoreNew("game_play_score", score));
    LogEvent(GetTrackingStringDuration(
        fmt::format("{}_{}_duration", isHex ? "hex" : "square", GetGameModeName(gameMode)), gameDuration));
    // A parameter needs a text, so a missing duration becomes an empty one. The score here is
    // rounded by GetTrackingStringScore, whereas game_play_score uses the tier list, so the two
    // can differ for the same game.
    LogEvent("Game_Over",
             {EventParameter("duration", GetTrackingStringDuration("duration", gameDuration).value_or("")),
              EventParameter("score", GetTrackingStringScore("score", score))});
    gameDuration = 0;
    // Deletes the key chosen when the game began, not one rebuilt from the arguments.
    if (!keyGameDuration.empty()) engine::PlayerPrefs::DeleteKey(keyGameDuration);
    gameStepRunning_ = false;
}

void FirebaseTracker::HatUsed() {
    Increment(hatUsedCount, KEY_HAT_USED_COUNT);
    LogEvent(GetTrackingString("hat_used", hatUsedCount, tiersSmall));
}

void FirebaseTracker::CountReward(const std::string& from) {
    Increment(rewardCount, KEY_REWARD_COUNT);
    LogEvent(std::optional<std::string>("ads_reward_count"));
    LogEvent(std::optional<std::string>("ads_reward_count_" + from));
    LogEvent(GetTrackingString("ads_reward_count", rewardCount, tiersSmall));
    // A rewarded ad also counts as an impression, so callers should not report it a second time
    // through CountImpression.
    CountImpression();
}

void FirebaseTracker::CountImpression() {
    Increment(impressionCount, KEY_IMPRESSION_COUNT);
    LogEvent(std::optional<std::string>("ads_impression_count"));
    // The list is closed: after 25 there are no more ad_view events, while the plain impression
    // event goes on. Because the count is stored and rises by one, each milestone is passed once
    // per set of stored settings.
    const bool milestone = impressionCount == 5 || impressionCount == 10 || impressionCount == 15 ||
                           impressionCount == 20 || impressionCount == 25;
    if (!milestone) return;
    const std::string name = fmt::format("ad_view_{}", impressionCount);
    LogEvent(std::optional<std::string>(name));
    // Milestones go to three receivers. The social one is optional and is skipped while no
    // FacebookAnalytics object exists.
    if (FacebookAnalytics::instance) FacebookAnalytics::instance->TrackEvent(name);
    AttributionSink()->Record(EventRecord(EventKind::Event, name));
}

void FirebaseTracker::CountRewardClicked() {
    const std::string kind = "reward";
    Increment(rewardClickedCount, KEY_REWARD_CLICKED_COUNT);
    const auto milestone = GetTrackingString("user_click_" + kind, rewardClickedCount, tiersAdClicked);
    std::optional<EventParameter> bonus;
    // The reward milestone travels as a parameter, so that one User_Click_Ad event can carry both
    // it and the general ad-click milestone.
    if (milestone) bonus.emplace("user_click_" + kind, EventParameter::Value(*milestone));
    // A click on a rewarded ad is also an ad click, so both counters rise by one.
    CountAndTrackAdClicked(std::move(bonus));
    LogEvent(std::optional<std::string>("user_click_" + kind));
}

void FirebaseTracker::CountAndTrackAdClicked(std::optional<EventParameter> bonusParameter) {
    Increment(adClickedCount, KEY_AD_CLICKED_COUNT);
    const auto milestone = GetTrackingString("user_click_ad", adClickedCount, tiersAdClicked);
    std::vector<EventParameter> parameters;
    if (milestone) parameters.emplace_back("user_click_ad", EventParameter::Value(*milestone));
    if (bonusParameter) parameters.push_back(std::move(*bonusParameter));
    // Sent when at least one of the two counters is at a milestone or above its last tier; an
    // ordinary click adds to the stored count without this event.
    if (!parameters.empty()) LogEvent("User_Click_Ad", std::move(parameters));
    LogEvent(milestone);
}

void FirebaseTracker::TrackAdImpression(const std::optional<AdImpressionData>& impression) {
    if (!impression) return;
    // Revenue that cannot be read becomes 0 and the impression is still reported, so impression
    // counts do not depend on that text.
    const double revenue = ParseRevenue(impression->revenue);
    using Value = EventParameter::Value;
    LogEvent("ad_revenue_sdk",
             {EventParameter("ad_network", Value(impression->adNetwork)),
              EventParameter("ad_unit", Value(impression->adUnit)),
              EventParameter("instance_name", Value(impression->instanceName)),
              EventParameter("instance_id", Value(impression->instanceId)),
              EventParameter("precision", Value(impression->precision)),
              EventParameter("valuemicros", Value(revenue)), EventParameter("currency", "USD"),
              EventParameter(std::string(PARAMETER_VALUE), Value(revenue)),
              EventParameter(std::string(PARAMETER_CURRENCY), "USD")});
    // The same impression under different parameter names: adNetwork is ad_network above and
    // ad_source here, adUnit is ad_unit above and ad_format here. A change to the data has to be
    // made in both lists.
    LogEvent("ad_impression", {EventParameter("ad_platform", "ironSource"),
                               EventParameter("ad_source", Value(impression->adNetwork)),
                               EventParameter("ad_unit_name", Value(impression->instanceName)),
                               EventParameter("ad_format", Value(impression->adUnit)),
                               EventParameter("currency", "USD"), EventParameter("value", Value(revenue))});
}

// Clears memory only. Stored settings, sinks, clock and instance stay, so a tracker created
// afterwards reads the old counters back unless the settings are cleared too.
void FirebaseTracker::ResetForTests() {
    sessionCount = sessionV2Count = gamePlayCount = impressionCount = rewardCount = 0;
    adClickedCount = rewardClickedCount = hatUsedCount = 0;
    playDailyContinousTime = playInWeekTime = playDuration1Day = 0;
    lastOpenTime = nextWeekTime = LocalDateTime();
    gameDuration = 0;
    keyGameDuration.clear();
    currentSessionDuration = 0;
    dailyStepRunning_ = gameStepRunning_ = false;
    dailyStepElapsed_ = gameStepElapsed_ = 0;
}

}  // namespace blockhat
