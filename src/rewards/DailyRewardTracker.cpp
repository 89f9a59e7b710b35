// The daily login reward's calendar: one gift per calendar day in a seven-day cycle that starts over
// when a day is missed, and the opening of the daily reward pop-up when a gift is due.
#include "rewards/DailyRewardTracker.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "rewards/CanvasDailyReward.h"
#include "screens/PrefabsManager.h"

namespace blockhat {

using engine::PlayerPrefs;

LocalDateTime DailyRewardTracker::StartOfDay(const LocalDateTime& at) {
    const std::int64_t ticks = at.Ticks();
    return LocalDateTime::FromLocalTicks(ticks - ticks % LocalDateTime::TicksPerDay);
}

void DailyRewardTracker::Start() {
    Load();
}

void DailyRewardTracker::Load() {
    if (loaded_) return;
    loaded_ = true;
    std::optional<LocalDateTime> stored;
    if (PlayerPrefs::HasKey(KEY_NEXT_DATE))
        stored = LocalDateTime::ParseStoredText(PlayerPrefs::GetString(KEY_NEXT_DATE));
    if (stored) {
        nextDate = *stored;
    } else {
        // None yet (or unreadable): the first gift is due today.
        nextDate = StartOfDay(clock());
        PlayerPrefs::SetString(KEY_NEXT_DATE, nextDate.ToStoredText());
    }
    if (PlayerPrefs::HasKey(KEY_DAY_COUNT)) dayCount = PlayerPrefs::GetInt(KEY_DAY_COUNT);
}

bool DailyRewardTracker::CheckNewReward() {
    Load();
    const LocalDateTime now = clock();
    const std::int64_t elapsed = now.Ticks() - nextDate.Ticks();
    if (-elapsed > LocalDateTime::TicksPerDay) {
        // The next date is never more than a day ahead unless the device's clock was turned back: the
        // calendar starts again from the clock's day instead of holding the gifts back until then.
        nextDate = StartOfDay(now.AddDays(1));
        PlayerPrefs::SetString(KEY_NEXT_DATE, nextDate.ToStoredText());
        engine::Log::Debug("daily reward: the clock was turned back; the next gift is due tomorrow");
        return false;
    }
    if (elapsed <= 0) return false;
    if (elapsed <= LocalDateTime::TicksPerDay) {
        dayCount += 1;
        if (dayCount > kDaysInCycle - 1 || dayCount < 0) dayCount = 0;
    } else {
        // A whole day went by without a visit: the cycle starts over.
        dayCount = 0;
    }
    nextDate = StartOfDay(now.AddDays(1));
    PlayerPrefs::SetString(KEY_NEXT_DATE, nextDate.ToStoredText());
    PlayerPrefs::SetInt(KEY_DAY_COUNT, dayCount);
    engine::Log::Debug(
        fmt::format("daily reward: day {} is due; the next one from {}", dayCount, nextDate.ToString()));
    return true;
}

bool DailyRewardTracker::CheckDailyReward() {
    if (CanvasDailyReward* open = CanvasDailyReward::instance.get()) {
        if (!open->claimed) return false;
        // Removed without its slide: play it paused goes on again.
        open->ResumeGame();
        engine::GameObject::Destroy(open->gameObject());
        CanvasDailyReward::instance.reset();
    }
    if (!CheckNewReward()) return false;
    if (!PrefabsManager::Instantiate(kPopupTemplate)) {
        engine::Log::Warning(fmt::format("the daily reward of day {} is due, but no '{}' could be built",
                                         dayCount, kPopupTemplate));
        return false;
    }
    return true;
}

void DailyRewardTracker::CheckDailyRewardDelay(float seconds) {
    auto self = GetRef<DailyRewardTracker>();
    Invoke(
        "CheckDailyReward",
        [self] {
            if (DailyRewardTracker* me = self.get()) (void)me->CheckDailyReward();
        },
        seconds);
}

}  // namespace blockhat
