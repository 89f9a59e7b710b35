// Analytics: milestones, buckets, open days, play time, games, ads counters and the event sinks.
#include "services/FirebaseTracker.h"

#include "TempDir.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/SettingsStore.h"
#include "services/FacebookAnalytics.h"
#include "services/JsonLinesEventSink.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace blockhat {
namespace {

using Names = std::vector<std::string>;

// Checks which analytics events the tracker sends and what it stores. The tracker keeps its
// counters in static fields backed by PlayerPrefs, so the fixture attaches a separate store, two
// in-memory sinks and a clock that the tests move by hand. A typical test puts a count into the
// store, calls ReadStoredCounters, triggers the counting method and compares the event names in
// order; time passes only through now and through Update. The tests without the fixture cover the
// functions that turn counts, seconds and scores into names, and the sink that writes records as
// JSON lines.
class Tracker : public ::testing::Test {
  protected:
    void SetUp() override {
        // Attach returns the store that was in place. It is kept here so TearDown can put it back,
        // and the test never writes to it.
        previousStore = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        FirebaseTracker::ResetForTests();
        FirebaseTracker::SetAnalyticsSink(analytics);
        FirebaseTracker::SetAttributionSink(attribution);
        // The lambda holds a pointer to the fixture and reads now on each call, so a test moves
        // time just by assigning to now. It must be replaced before the fixture is gone.
        FirebaseTracker::SetClock([this] { return now; });
    }
    void TearDown() override {
        FirebaseTracker::ResetForTests();
        // Drops the clock that points into this fixture, so a later call to the tracker cannot
        // read a destroyed object.
        FirebaseTracker::SetClock([] { return LocalDateTime::Now(); });
        // Gives the earlier store back. The test's own store is returned by this call and
        // destroyed at the end of the statement.
        engine::PlayerPrefs::Attach(std::move(previousStore));
    }
    // Screen views and user properties are filtered out; a test that needs them reads Records
    // directly.
    Names Events() const { return analytics->Names(EventKind::Event); }
    // Returns the first event with that name, or null. The pointer leads into the records member,
    // so it is valid only until the next FindEvent call replaces that list.
    const EventRecord* FindEvent(const std::string& name) const {
        records = analytics->Records();
        for (const EventRecord& record : records) {
            if (record.kind == EventKind::Event && record.name == name) return &record;
        }
        return nullptr;
    }

    std::unique_ptr<engine::SettingsStore> previousStore;
    // An empty path means no file: the sink then keeps its records in memory, where the tests read
    // them.
    std::shared_ptr<JsonLinesEventSink> analytics = std::make_shared<JsonLinesEventSink>("analytics", "");
    std::shared_ptr<JsonLinesEventSink> attribution = std::make_shared<JsonLinesEventSink>("attribution", "");
    LocalDateTime now = LocalDateTime::FromCivil(2026, 6, 1, 9, 30);
    // Holds the copy that FindEvent points into; a local list would be gone when the function
    // returns. It is mutable because FindEvent is const.
    mutable std::vector<EventRecord> records;
};

// Only an exact hit gives a tier. 11 lies between 10 and 20 and gives 0, meaning nothing to
// report, while 21 is past the last tier and gives the largest int as a marker, not as a tier.
TEST(TrackingTier, IsTheValueOnATierAndTheLargestIntegerBeyondTheList) {
    const std::vector<int> tiers = {5, 10, 20};
    const struct {
        int value;
        int tier;
    } cases[] = {{5, 5}, {10, 10}, {11, 0}, {20, 20}, {21, 2147483647}, {0, 0}, {-3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FirebaseTracker::GetTrackingTier(c.value, tiers), c.tier) << c.value;
}

// No value means that no event is sent. Beyond the last tier the name stops carrying the count, so
// 501 and 777 share one name.
TEST(TrackingString, SessionMilestones) {
    const struct {
        int count;
        std::optional<std::string> name;
    } cases[] = {{10, "session_count_10"},
                 {11, std::nullopt},
                 {500, "session_count_500"},
                 {501, "session_count_over_500_new"},
                 {777, "session_count_over_500_new"},
                 {4, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(FirebaseTracker::GetTrackingString("session_count", c.count, FirebaseTracker::tiersSession),
                  c.name)
            << c.count;
    }
}

// Seconds are rounded to the nearest minute, halves up, before a bucket is chosen: 89 gives 1 and
// 90 gives 2. 50 minutes and 29 seconds is still 50, but one second more rounds to 51 and goes
// over. The number in the name is a bucket and not always the minutes: 7 minutes reports 6 and 10
// minutes reports 8.
TEST(TrackingString, DurationBuckets) {
    const struct {
        int seconds;
        std::optional<std::string> name;
    } cases[] = {
        {29, std::nullopt},
        {30, "game_play_duration_1"},
        {89, "game_play_duration_1"},
        {90, "game_play_duration_2"},
        {7 * 60, "game_play_duration_6"},
        {10 * 60, "game_play_duration_8"},
        {50 * 60, "game_play_duration_50"},
        {50 * 60 + 29, "game_play_duration_50"},
        {50 * 60 + 30, "game_play_duration_over_50"},
        {51 * 60, "game_play_duration_over_50"},
        {0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirebaseTracker::GetTrackingStringDuration("game_play_duration", c.seconds), c.name)
            << c.seconds;
    }
}

// A positive score is named after the lower edge of its bucket: 499 gives 0 and 1999 gives 1000.
// 100000 still has a name of its own; one point more falls into the open-ended bucket.
TEST(TrackingString, ScoreBuckets) {
    const struct {
        int score;
        const char* name;
    } cases[] = {
        {0, "game_play_score_500"},
        {-20, "game_play_score_500"},
        {499, "game_play_score_0"},
        {500, "game_play_score_500"},
        {1999, "game_play_score_1000"},
        {100000, "game_play_score_100000"},
        {100001, "game_play_score_over_100000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirebaseTracker::GetTrackingStringScoreNew("game_play_score", c.score), c.name) << c.score;
    }
}

// Rounds to the nearest step, halves up, and the step grows with the score: 100 up to 1000, then
// 500, then 1000 above 10000. So 1449 / 500 = 2.9 rounds to 3 and gives 1500, and 10500 gives
// 11000. A score that rounds to nothing, such as 49, gives an empty text.
TEST(TrackingString, RoundedScores) {
    const struct {
        int score;
        const char* text;
    } cases[] = {
        {1449, "score_1500"},
        {49, ""},
        {50, "score_100"},
        {149, "score_100"},
        {1000, "score_1000"},
        {1001, "score_1000"},
        {1250, "score_1500"},
        {10001, "score_10000"},
        {10500, "score_11000"},
        {100000, "score_100000"},
        {100001, "score_over_100000"},
        {-300, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirebaseTracker::GetTrackingStringScore("score", c.score), c.text) << c.score;
}

TEST_F(Tracker, TenthSessionLogsItsMilestoneEleventhNothingAndBeyondFiveHundredAlways) {
    engine::PlayerPrefs::SetInt(FirebaseTracker::KEY_SESSION_COUNT, 9);
    // Seeding takes two steps: the value goes into the store, then this call brings it into the
    // tracker's static counters, which the counting methods work on.
    FirebaseTracker::ReadStoredCounters();
    FirebaseTracker::CountNewSession();
    EXPECT_EQ(Events(), Names{"session_count_10"});
    FirebaseTracker::CountNewSession();
    EXPECT_EQ(Events(), Names{"session_count_10"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseTracker::KEY_SESSION_COUNT), 11);

    analytics->Clear();
    // 500 is the last tier, so the next two sessions are 501 and 502, and both must send the
    // open-ended name.
    engine::PlayerPrefs::SetInt(FirebaseTracker::KEY_SESSION_COUNT, 500);
    FirebaseTracker::ReadStoredCounters();
    FirebaseTracker::CountNewSession();
    FirebaseTracker::CountNewSession();
    EXPECT_EQ(Events(), (Names{"session_count_over_500_new", "session_count_over_500_new"}));
}

TEST_F(Tracker, SecondKindSessionsHaveTheirOwnCounter) {
    engine::PlayerPrefs::SetInt(FirebaseTracker::KEY_SESSION_V2_COUNT, 4);
    FirebaseTracker::ReadStoredCounters();
    engine::LogCapture log;
    FirebaseTracker::CountNewSessionVer2();
    EXPECT_EQ(Events(), Names{"session_v2_count_5"});
    EXPECT_TRUE(log.Contains("Num session ver 2: 5"));
    // The ordinary session counter must not move when a session of the second kind is counted.
    EXPECT_EQ(FirebaseTracker::sessionCount, 0);
}

TEST_F(Tracker, FirstOpenCountsOneDayAndLogsNothing) {
    // Constructing the tracker already counts the opening of the game, so no further call is
    // needed before the checks.
    FirebaseTracker tracker;
    EXPECT_EQ(FirebaseTracker::instance, &tracker);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(FirebaseTracker::playDailyContinousTime, 1);
    EXPECT_EQ(FirebaseTracker::playInWeekTime, 1);
    EXPECT_EQ(FirebaseTracker::lastOpenTime, now);
    EXPECT_EQ(FirebaseTracker::nextWeekTime, now.AddDays(7));
    // The stored text is parsed back instead of compared, so the test asks only that the moment
    // survives the round trip, whatever the format.
    const auto stored =
        LocalDateTime::ParseStoredText(engine::PlayerPrefs::GetString(FirebaseTracker::KEY_LAST_OPEN_TIME));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, now);
}

// The hours in the table count from the first open on 1 June at 09:30, not from the row before.
// The tracker's state carries over from row to row, so the rows only work in this order. Row 97 is
// 5 June, two days after the open of 3 June: the streak falls to 1 while the week count still
// rises to 4. Row 192 is 9 June, past the window that ended on 8 June, so both start again at 1.
TEST_F(Tracker, ConsecutiveDaysBuildAStreakAndSkippedDaysResetIt) {
    FirebaseTracker::CountNewOpenGame();  // day 0, 09:30
    const struct {
        int hoursLater;
        Names events;
        int streak;
        int inWeek;
    } steps[] = {
        {3, {}, 1, 1},                                      // same day: nothing changes
        {24, {"play_a_week_2", "play_daily_2"}, 2, 2},      // next day
        {48 + 2, {"play_a_week_3", "play_daily_3"}, 3, 3},  // the day after
        {96 + 1, {"play_a_week_4"}, 1, 4},  // one day skipped: streak back to 1, no daily event
        {24 * 8, {}, 1, 1},                 // past the week window: new window, streak reset
        {24 * 9, {"play_a_week_2", "play_daily_2"}, 2, 2},
    };
    const LocalDateTime start = now;
    for (const auto& step : steps) {
        now = start.AddSeconds(step.hoursLater * 3600);
        // Clears only the recorded events, so each row is compared with its own; the counters are
        // left alone on purpose.
        analytics->Clear();
        FirebaseTracker::CountNewOpenGame();
        EXPECT_EQ(Events(), step.events) << step.hoursLater;
        EXPECT_EQ(FirebaseTracker::playDailyContinousTime, step.streak) << step.hoursLater;
        EXPECT_EQ(FirebaseTracker::playInWeekTime, step.inWeek) << step.hoursLater;
    }
    // lastOpenTime moves by whole days, keeping the time of day of the first open.
    EXPECT_EQ(FirebaseTracker::lastOpenTime.ToString(), "2026-06-10 09:30:00");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseTracker::KEY_PLAY_CONTINOUS_TIMES), 2);
}

TEST_F(Tracker, ANewDayResetsTheDailyPlayTime) {
    FirebaseTracker::CountNewOpenGame();
    FirebaseTracker::AddGameDuration1Day5Mins();
    ASSERT_EQ(engine::PlayerPrefs::GetInt(FirebaseTracker::KEY_PLAY_DURATION_1_DAY), 5);
    now = now.AddDays(1);
    FirebaseTracker::CountNewOpenGame();
    EXPECT_EQ(FirebaseTracker::playDuration1Day, 0);
    // The fallback of -1 tells a stored 0 from a missing key: the reset must be written to the
    // store, not just made in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseTracker::KEY_PLAY_DURATION_1_DAY, -1), 0);
}

TEST_F(Tracker, AStoredDateTimeThatDoesNotParseIsLoggedAndTreatedAsAbsent) {
    engine::PlayerPrefs::SetString(FirebaseTracker::KEY_LAST_OPEN_TIME, "yesterday");
    engine::LogCapture log;
    FirebaseTracker tracker;
    EXPECT_TRUE(log.Contains("firebase_last_open_time = \"yesterday\" is not a date-time"));
    EXPECT_EQ(FirebaseTracker::playDailyContinousTime, 1);
    EXPECT_EQ(FirebaseTracker::lastOpenTime, now);
    // The unreadable text must have been replaced by a date-time that parses, so the next launch
    // does not meet it again.
    EXPECT_TRUE(
        LocalDateTime::ParseStoredText(engine::PlayerPrefs::GetString(FirebaseTracker::KEY_LAST_OPEN_TIME)));
}

TEST_F(Tracker, DailyPlayTimeStepsEveryFiveMinutesAndLogsExactTiers) {
    FirebaseTracker tracker;
    // Update adds up the seconds it is given: 299 is one short of a five-minute step, and the
    // single second that follows completes it.
    tracker.Update(299.0);
    EXPECT_EQ(FirebaseTracker::playDuration1Day, 0);
    tracker.Update(1.0);
    EXPECT_EQ(FirebaseTracker::playDuration1Day, 5);
    EXPECT_EQ(FirebaseTracker::currentSessionDuration, 5);
    // One long update runs two steps, not one. The event list below holds 5 and 10 but nothing for
    // 15, which is not a tier.
    tracker.Update(600.0);  // 10 and 15 minutes
    EXPECT_EQ(FirebaseTracker::playDuration1Day, 15);
    EXPECT_EQ(Events(), (Names{"play_duration_1_day_5", "play_duration_1_day_10"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseTracker::KEY_PLAY_DURATION_1_DAY), 15);
    FirebaseTracker::CountNewSession();
    // A new session starts its own duration at 0.
    EXPECT_EQ(FirebaseTracker::currentSessionDuration, 0);
}

TEST_F(Tracker, AGameMeasuresItsSecondsAndReportsItsEnd) {
    FirebaseTracker tracker;
    // The first argument picks the board shape in the key: false gives square here, and true gives
    // hex in the resumed-game test below.
    FirebaseTracker::NewGame(false, ServicesGameMode::Bomb);
    EXPECT_EQ(FirebaseTracker::keyGameDuration, "firebase_game_play_square_bomb");
    tracker.Update(425.0);  // 42 steps of 10 seconds, and one daily play-time step
    EXPECT_EQ(FirebaseTracker::gameDuration, 420);
    // Drops the daily play-time event that the same update sent at 300 seconds, so only the events
    // of the game's end remain.
    analytics->Clear();
    // The seconds are stored while the game runs, which is what allows ContinueGame to pick them
    // up later.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firebase_game_play_square_bomb"), 420);
    FirebaseTracker::EndGame(false, ServicesGameMode::Bomb, 1449);
    // 420 seconds are 7 minutes and fall into bucket 6. The score 1449 appears in two forms: the
    // event name uses the lower edge, 1000, while the Game_Over parameter below uses the rounded
    // value, 1500.
    EXPECT_EQ(Events(),
              (Names{"game_play_duration_6", "game_play_score_1000", "square_bomb_duration_6", "Game_Over"}));
    const EventRecord* over = FindEvent("Game_Over");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->parameters, (std::vector<EventParameter>{EventParameter("duration", "duration_6"),
                                                             EventParameter("score", "score_1500")}));
    EXPECT_EQ(FirebaseTracker::gameDuration, 0);
    // The end of a game removes the stored seconds and stops the step, so a later game cannot
    // inherit them.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("firebase_game_play_square_bomb"));
    EXPECT_FALSE(FirebaseTracker::IsGameDurationStepRunning());
}

// 20 seconds round to 0 minutes, so both duration events are left out. Game_Over is still sent,
// with empty texts in place of the duration and of the score 49.
TEST_F(Tracker, AShortGameLogsNoDurationEvents) {
    FirebaseTracker tracker;
    FirebaseTracker::NewGame(true, ServicesGameMode::Classic);
    tracker.Update(20.0);
    FirebaseTracker::EndGame(true, ServicesGameMode::Classic, 49);
    EXPECT_EQ(Events(), (Names{"game_play_score_0", "Game_Over"}));
    EXPECT_EQ(FindEvent("Game_Over")->parameters,
              (std::vector<EventParameter>{EventParameter("duration", ""), EventParameter("score", "")}));
}

TEST_F(Tracker, AResumedGameContinuesFromItsStoredSecondsAndPauseStopsTheClock) {
    engine::PlayerPrefs::SetInt("firebase_game_play_hex_rotate", 130);
    FirebaseTracker tracker;
    FirebaseTracker::ContinueGame(true, ServicesGameMode::CanRotate);
    EXPECT_EQ(FirebaseTracker::gameDuration, 130);
    tracker.Update(10.0);
    EXPECT_EQ(FirebaseTracker::gameDuration, 140);
    FirebaseTracker::PauseGame();
    // The step is stopped, so these 100 seconds are lost to the game; neither the field nor the
    // store moves from 140.
    tracker.Update(100.0);
    EXPECT_EQ(FirebaseTracker::gameDuration, 140);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firebase_game_play_hex_rotate"), 140);
}

// The counterpart of ContinueGame: the same kind of stored value is deleted instead of read. No
// tracker object is needed, since these methods are static.
TEST_F(Tracker, NewGameForgetsTheStoredSeconds) {
    engine::PlayerPrefs::SetInt("firebase_game_play_square_time_mode", 70);
    FirebaseTracker::NewGame(false, ServicesGameMode::TimeMode);
    EXPECT_EQ(FirebaseTracker::gameDuration, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("firebase_game_play_square_time_mode"));
}

TEST_F(Tracker, GamePlayAndHatMilestones) {
    engine::PlayerPrefs::SetInt(FirebaseTracker::KEY_GAME_PLAY_COUNT, 4);
    engine::PlayerPrefs::SetInt(FirebaseTracker::KEY_HAT_USED_COUNT, 19);
    FirebaseTracker::ReadStoredCounters();
    FirebaseTracker::CountGamePlay();
    FirebaseTracker::CountGamePlay();
    FirebaseTracker::HatUsed();
    FirebaseTracker::HatUsed();
    // The second game is the sixth and hits no tier, so it sends nothing. 20 is the last hat tier,
    // so the 21st use already gets the open-ended name.
    EXPECT_EQ(Events(), (Names{"game_play_count_5", "hat_used_20", "hat_used_over_20_new"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseTracker::KEY_HAT_USED_COUNT), 21);
}

TEST_F(Tracker, TheFifthImpressionGoesToAnalyticsSocialAndAttribution) {
    auto social = std::make_shared<JsonLinesEventSink>("social", "");
    // The social copy of the event reaches the sink through this object, so it has to exist before
    // the fifth impression is counted.
    FacebookAnalytics facebook(social);
    EXPECT_TRUE(facebook.InitSuccess);
    engine::PlayerPrefs::SetInt(FirebaseTracker::KEY_IMPRESSION_COUNT, 3);
    FirebaseTracker::ReadStoredCounters();
    FirebaseTracker::CountImpression();  // 4th
    EXPECT_FALSE(analytics->HasEvent("ad_view_4"));
    FirebaseTracker::CountImpression();  // 5th
    FirebaseTracker::CountImpression();  // 6th
    // The plain event goes out on each impression, but ad_view_5 only on the fifth, and only that
    // one goes to the other two services.
    EXPECT_EQ(Events(),
              (Names{"ads_impression_count", "ads_impression_count", "ad_view_5", "ads_impression_count"}));
    EXPECT_EQ(social->Names(), Names{"ad_view_5"});
    EXPECT_EQ(attribution->Names(), Names{"ad_view_5"});
    EXPECT_TRUE(attribution->Records().front().parameters.empty());
}

TEST_F(Tracker, RewardCountingLogsPlacementMilestoneAndImpression) {
    engine::PlayerPrefs::SetInt(FirebaseTracker::KEY_REWARD_COUNT, 4);
    FirebaseTracker::ReadStoredCounters();
    FirebaseTracker::CountReward("video_gift");
    // A reward also counts as an impression, which explains the last event and the impression
    // count of 1 below. The order is fixed: total, placement, milestone, impression.
    EXPECT_EQ(Events(), (Names{"ads_reward_count", "ads_reward_count_video_gift", "ads_reward_count_5",
                               "ads_impression_count"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseTracker::KEY_REWARD_COUNT), 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FirebaseTracker::KEY_IMPRESSION_COUNT), 1);
}

TEST_F(Tracker, ClickCountingBuildsTheClickEvent) {
    FirebaseTracker::CountRewardClicked();
    EXPECT_EQ(Events(), Names{"user_click_reward"});
    FirebaseTracker::CountRewardClicked();
    analytics->Clear();
    // Both counters stand at 2 before this click and reach the milestone 3 together, so the event
    // carries both parameters.
    FirebaseTracker::CountRewardClicked();  // third click of both counters
    EXPECT_EQ(Events(), (Names{"User_Click_Ad", "user_click_ad_3", "user_click_reward"}));
    EXPECT_EQ(FindEvent("User_Click_Ad")->parameters,
              (std::vector<EventParameter>{EventParameter("user_click_ad", "user_click_ad_3"),
                                           EventParameter("user_click_reward", "user_click_reward_3")}));

    // The ad counter alone on a milestone still sends the event, without the bonus parameter.
    analytics->Clear();
    // Raises only the ad counter. The next click takes it from 4 to 5, a milestone, while the
    // reward counter goes from 3 to 4, which is none.
    engine::PlayerPrefs::SetInt(FirebaseTracker::KEY_AD_CLICKED_COUNT, 4);
    FirebaseTracker::ReadStoredCounters();
    FirebaseTracker::CountRewardClicked();
    EXPECT_EQ(FindEvent("User_Click_Ad")->parameters,
              (std::vector<EventParameter>{EventParameter("user_click_ad", "user_click_ad_5")}));
}

TEST_F(Tracker, AdImpressionRevenueEvents) {
    AdImpressionData impression{"network", "rewarded_video", "inst", "42", "BID", "0.0125"};
    FirebaseTracker::TrackAdImpression(impression);
    // An impression without data sends nothing, so the list below holds just the two events of the
    // call before.
    FirebaseTracker::TrackAdImpression(std::nullopt);
    EXPECT_EQ(Events(), (Names{"ad_revenue_sdk", "ad_impression"}));
    using V = EventParameter::Value;
    // Parameters are compared as a list, so their order matters and currency has to appear twice.
    // The revenue arrives as text and must leave as a number.
    EXPECT_EQ(FindEvent("ad_revenue_sdk")->parameters,
              (std::vector<EventParameter>{
                  EventParameter("ad_network", "network"), EventParameter("ad_unit", "rewarded_video"),
                  EventParameter("instance_name", "inst"), EventParameter("instance_id", "42"),
                  EventParameter("precision", "BID"), EventParameter("valuemicros", V(0.0125)),
                  EventParameter("currency", "USD"), EventParameter("value", V(0.0125)),
                  EventParameter("currency", "USD")}));
    // The same data goes out under other names: the ad unit becomes ad_format, the instance name
    // becomes ad_unit_name, and the network becomes ad_source.
    EXPECT_EQ(FindEvent("ad_impression")->parameters,
              (std::vector<EventParameter>{
                  EventParameter("ad_platform", "ironSource"), EventParameter("ad_source", "network"),
                  EventParameter("ad_unit_name", "inst"), EventParameter("ad_format", "rewarded_video"),
                  EventParameter("currency", "USD"), EventParameter("value", V(0.0125))}));
}

// Revenue that is not a number leaves a log line but does not hold the event back. back() finds it
// because value is the last parameter.
TEST_F(Tracker, UnreadableRevenueCountsAsZero) {
    engine::LogCapture log;
    FirebaseTracker::TrackAdImpression(AdImpressionData{"n", "u", "i", "1", "p", "n/a"});
    EXPECT_TRUE(log.Contains("Cannot parse ad revenue \"n/a\""));
    EXPECT_EQ(FindEvent("ad_impression")->parameters.back(),
              EventParameter("value", EventParameter::Value(0.0)));
}

TEST_F(Tracker, PlainEventForms) {
    engine::LogCapture log;
    // An event without a name and the old form on the next line are both accepted and record
    // nothing, as the empty check shows.
    FirebaseTracker::LogEvent(std::nullopt);
    FirebaseTracker::LogEventOldFirebase("legacy");
    EXPECT_TRUE(analytics->Records().empty());
    FirebaseTracker::LogEvent(std::optional<std::string>("continue_ask"));
    EXPECT_TRUE(log.Contains("firebase event continue_ask"));
    FirebaseTracker::LogEvent("bonus_check_point", "points", "1000");
    FirebaseTracker::LogPressButton("free_gift");
    FirebaseTracker::LogScreenView("Game Over");
    FirebaseTracker::SetUserProperty("total_magic_hats", "12");
    const auto all = analytics->Records();
    // Stops the test before the indexing below if a record is missing.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[1].parameters, std::vector<EventParameter>{EventParameter("points", "1000")});
    EXPECT_EQ(all[2].name, "Press_Button");
    EXPECT_EQ(all[2].parameters, std::vector<EventParameter>{EventParameter("ButtonName", "free_gift")});
    EXPECT_EQ(all[3].kind, EventKind::ScreenView);
    EXPECT_EQ(all[3].name, "Game Over");
    // A user property is recorded under its own kind, with the text in a parameter called value; a
    // screen view has the screen as its name and no event name around it.
    EXPECT_EQ(all[4].kind, EventKind::UserProperty);
    EXPECT_EQ(all[4].parameters, std::vector<EventParameter>{EventParameter("value", "12")});
}

// None shares the spelling of Classic. These spellings also end the stored keys seen above, such
// as firebase_game_play_square_bomb, so a change here would leave the seconds of a game in
// progress under the old key.
TEST(GameModeName, AnalyticsSpellings) {
    const struct {
        ServicesGameMode mode;
        const char* name;
    } cases[] = {{ServicesGameMode::CanRotate, "rotate"},
                 {ServicesGameMode::Classic, "classic"},
                 {ServicesGameMode::Bomb, "bomb"},
                 {ServicesGameMode::Hard, "hard"},
                 {ServicesGameMode::DoubleCross, "double_cross"},
                 {ServicesGameMode::DailyMode, "daily_mode"},
                 {ServicesGameMode::TimeMode, "time_mode"},
                 {ServicesGameMode::None, "classic"}};
    for (const auto& c : cases) EXPECT_EQ(GetGameModeName(c.mode), c.name);
}

TEST(JsonLinesEventSink, AppendsOneTypedLinePerRecord) {
    testing_support::TempDir dir;
    const std::string path = dir.File("analytics_events.jsonl");
    {
        // The block closes this sink before the file is opened again, so the third record shows
        // that an existing file is continued and not overwritten.
        JsonLinesEventSink sink("analytics", path);
        sink.Record(EventRecord(
            EventKind::Event, "ad_revenue_sdk",
            {EventParameter("ad_network", "n"), EventParameter("valuemicros", EventParameter::Value(0.5)),
             EventParameter("count", 3)}));
        sink.Record(EventRecord(EventKind::ScreenView, "Home"));
    }
    JsonLinesEventSink reopened("analytics", path);
    reopened.Record(EventRecord(EventKind::Event, "third"));
    const auto bytes = engine::ReadFileBytes(path);
    ASSERT_TRUE(bytes.has_value());
    const std::string text(bytes->begin(), bytes->end());
    std::vector<nlohmann::json> lines;
    std::size_t start = 0;
    // Takes only text that is closed by a line break. A last record without one would not be
    // counted, so the three lines below also prove that each record ends its line.
    for (std::size_t stop; (stop = text.find('\n', start)) != std::string::npos; start = stop + 1) {
        lines.push_back(nlohmann::json::parse(text.substr(start, stop - start)));
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_EQ(lines[0]["type"], "event");
    // Each parameter carries the name of its type, so a reader can tell 3 from 3.0 and from the
    // text "3".
    EXPECT_EQ(lines[0]["name"], "ad_revenue_sdk");
    EXPECT_EQ(lines[0]["parameters"][0]["type"], "text");
    EXPECT_EQ(lines[0]["parameters"][1]["type"], "double");
    EXPECT_EQ(lines[0]["parameters"][1]["value"], 0.5);
    EXPECT_EQ(lines[0]["parameters"][2]["type"], "integer");
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["type"], "screen_view");
    EXPECT_EQ(lines[2]["name"], "third");
}

TEST(JsonLinesEventSink, AFileThatCannotBeOpenedIsSaidOnce) {
    engine::LogCapture log;
    JsonLinesEventSink sink("analytics", "/nonexistent-folder/events.jsonl");
    // A sink with a path does not keep its records by itself; without this call the names below
    // would be empty.
    sink.KeepRecordsInMemory();
    sink.Record(EventRecord(EventKind::Event, "one"));
    sink.Record(EventRecord(EventKind::Event, "two"));
    EXPECT_EQ(sink.Names(), (Names{"one", "two"}));
    EXPECT_TRUE(log.Contains("Cannot open the analytics event file /nonexistent-folder/events.jsonl"));
    const auto lines = log.Lines();
    // Two records were sent, so a count of 1 shows that the second one did not repeat the
    // complaint.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("Cannot open") != std::string::npos; }),
        1);
}

// A long game must not grow the process: only a sink without a file (a test's) keeps records, and at
// most MEMORY_LIMIT of them; a sink with a file keeps them only when a test asks.
TEST(JsonLinesEventSink, RecordsInMemoryAreBoundedAndKeptOnlyWhenSomeoneReadsThem) {
    const auto event = [](int n) { return EventRecord(EventKind::Event, "e" + std::to_string(n)); };
    JsonLinesEventSink memoryOnly("analytics", "");
    // Five more than the limit, so exactly e0 to e4 must be dropped: the oldest go first, e5
    // becomes the front and the newest stays at the back.
    const int total = static_cast<int>(JsonLinesEventSink::MEMORY_LIMIT) + 5;
    for (int n = 0; n < total; ++n) memoryOnly.Record(event(n));
    const auto kept = memoryOnly.Records();
    ASSERT_EQ(kept.size(), JsonLinesEventSink::MEMORY_LIMIT);
    EXPECT_EQ(kept.front().name, "e5");
    EXPECT_EQ(kept.back().name, "e" + std::to_string(total - 1));

    testing_support::TempDir dir;
    JsonLinesEventSink withFile("analytics", dir.File("analytics_events.jsonl"));
    withFile.Record(event(1));
    EXPECT_TRUE(withFile.Records().empty());
    // Keeping starts with this call and does not reach back: the record sent before it, e1, is
    // missing from the names below.
    withFile.KeepRecordsInMemory();
    withFile.Record(event(2));
    EXPECT_EQ(withFile.Names(), (Names{"e2"}));
}

TEST(JsonLinesEventSink, TheFileIsRotatedAtItsSizeCap) {
    testing_support::TempDir dir;
    const std::string path = dir.File("analytics_events.jsonl");
    const std::size_t cap = 2000;
    {
        JsonLinesEventSink sink("analytics", path, cap);
        // 200 lines come to far more than three files of 2000 bytes, so the oldest records are
        // lost on the way, not just moved.
        for (int n = 0; n < 200; ++n)
            sink.Record(EventRecord(EventKind::Event, "event_" + std::to_string(n)));
    }
    for (const std::string name :
         {"analytics_events.jsonl", "analytics_events.jsonl.1", "analytics_events.jsonl.2"}) {
        ASSERT_TRUE(std::filesystem::exists(dir.File(name))) << name;
        // The cap holds for the current file as well as the rotated ones, so the file has to be
        // changed before a line that would take it over.
        EXPECT_LE(std::filesystem::file_size(dir.File(name)), cap) << name;
    }
    // Two older files are the most that is kept; a further rotation drops the oldest instead of
    // making a third.
    EXPECT_FALSE(std::filesystem::exists(dir.File("analytics_events.jsonl.3")));
    const auto bytes = engine::ReadFileBytes(path);
    ASSERT_TRUE(bytes.has_value());
    // The newest record is in the file without a number. The quotes in the search make it match
    // the whole name and not a part of a longer one.
    EXPECT_NE(std::string(bytes->begin(), bytes->end()).find("\"event_199\""), std::string::npos);
}

}  // namespace
}  // namespace blockhat
