// The pure time rules of the daily mode and the free gift.
#include "rewards/RewardTimeRules.h"

#include <fmt/format.h>

namespace blockhat {

// Works on times passed in and keeps no state, so a result depends only on its arguments. Days are
// cut by dropping the remainder of the tick count. Both due checks share Check, differing only in
// the longest believable wait and the replacement moment.
LocalDateTime StartOfLocalDay(const LocalDateTime& at) {
    const std::int64_t ticks = at.Ticks();
    return LocalDateTime::FromLocalTicks(ticks - ticks % LocalDateTime::TicksPerDay);
}

LocalDateTime NextLocalMidnight(const LocalDateTime& at) {
    return StartOfLocalDay(at.AddDays(1));
}

namespace {

NextMomentCheck Check(const LocalDateTime& next, const LocalDateTime& now, std::int64_t longestWait,
                      const LocalDateTime& movedNext) {
    NextMomentCheck out;
    out.next = next;
    out.waitTicks = next.Ticks() - now.Ticks();
    // A wait of exactly the longest length still counts as honest. With a 4 hour gift due at
    // 14:00, a clock reading 09:00 gives 5 hours, so the gift moves to 13:00.
    if (out.waitTicks > longestWait) {
        out.clockTurnedBack = true;
        out.next = movedNext;
        out.waitTicks = movedNext.Ticks() - now.Ticks();
        return out;
    }
    out.due = out.waitTicks <= 0;
    return out;
}

}  // namespace

NextMomentCheck CheckDailyFreeGame(const LocalDateTime& next, const LocalDateTime& now) {
    return Check(next, now, LocalDateTime::TicksPerDay, now.AddDays(1));
}

NextMomentCheck CheckFreeGift(const LocalDateTime& next, const LocalDateTime& now, int intervalHours) {
    // Widened before multiplying so that the product is worked out in 64 bits.
    const std::int64_t interval = static_cast<std::int64_t>(intervalHours) * LocalDateTime::TicksPerHour;
    return Check(next, now, interval, LocalDateTime::FromLocalTicks(now.Ticks() + interval));
}

std::string CountdownText(std::int64_t waitTicks) {
    // Part seconds are dropped, so the last fraction of a wait already reads 00:00:00 while
    // nothing is due yet.
    const std::int64_t seconds = waitTicks > 0 ? waitTicks / LocalDateTime::TicksPerSecond : 0;
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string VideoProgressText(int watched, int needed) {
    if (watched <= 0) return fmt::format("{}", needed);
    return fmt::format("{}/{}", watched, needed);
}

}  // namespace blockhat
