// The daily login reward's calendar: one gift per calendar day in a seven-day cycle that starts over
// when a day is missed, and the opening of the daily reward pop-up when a gift is due.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "services/LocalDateTime.h"

namespace blockhat {

// Lives on the application services object (GlobalServices::dailyRewardTracker).
class DailyRewardTracker : public engine::Clonable<DailyRewardTracker> {
  public:
    static constexpr std::string_view KEY_NEXT_DATE = "daily_reward_next_date";
    static constexpr std::string_view KEY_DAY_COUNT = "daily_reward_day_count";
    // Template name (PrefabsManager) of the daily reward pop-up.
    static constexpr std::string_view kPopupTemplate = "canvasDailyRewardPrefab";
    static constexpr int kDaysInCycle = 7;

    // The last day of the cycle rewarded (0..6), -1 before the first gift.
    static inline int dayCount = -1;
    // From this local midnight on the next gift is due.
    LocalDateTime nextDate;
    // The device's local time (tests replace it).
    std::function<LocalDateTime()> clock = [] { return LocalDateTime::Now(); };

    // Loads the stored dates (a fresh install stores today's midnight as the next date).
    void Start() override;

    // A new day has come: the cycle moves on (or starts over after a missed day) and is stored.
    [[nodiscard]] bool CheckNewReward();
    // Opens the daily reward pop-up when a gift is due. An open pop-up not yet claimed answers false;
    // an open claimed one is removed first.
    bool CheckDailyReward();
    // CheckDailyReward after `seconds` of game time.
    void CheckDailyRewardDelay(float seconds);

    // Midnight at the start of the reading's day.
    [[nodiscard]] static LocalDateTime StartOfDay(const LocalDateTime& at);

  private:
    void Load();
    bool loaded_ = false;
};

}  // namespace blockhat
