// The pure time rules of the daily mode and the free gift: when the next free play or gift is due, what
// a clock turned back does, and the countdown text. They read no clock; callers pass "now".
#pragma once

#include <cstdint>
#include <string>

#include "services/LocalDateTime.h"

namespace blockhat {

// Where a stored "next moment" stands against the clock.
struct NextMomentCheck {
    // The free play or gift may be taken now.
    bool due = false;
    // The clock reads earlier than the stored moment allows (it was turned back): the moment has been
    // moved to `next` and nothing is due.
    bool clockTurnedBack = false;
    // The next moment, possibly moved (store it when clockTurnedBack).
    LocalDateTime next;
    // next - now, in ticks (zero or negative when due).
    std::int64_t waitTicks = 0;
};

// Midnight at the start of the reading's day.
[[nodiscard]] LocalDateTime StartOfLocalDay(const LocalDateTime& at);
// Midnight at the start of the day after the reading.
[[nodiscard]] LocalDateTime NextLocalMidnight(const LocalDateTime& at);

// The daily mode's free game: due once the clock has passed `next` (the midnight after the last free
// game). `next` never lies more than a day ahead; when it does the clock was turned back, and the next
// free game moves to a whole day after the clock's reading instead of being given at once. An honest
// wait is never longer than that day, so turning the clock back never gives a free game sooner.
[[nodiscard]] NextMomentCheck CheckDailyFreeGame(const LocalDateTime& next, const LocalDateTime& now);

// The free gift: due once the clock has passed `next` (taken + intervalHours). A wait longer than the
// interval means the clock was turned back: the wait starts again from the clock's reading rather than
// paying at once, so turning the clock back never pays the gift twice.
[[nodiscard]] NextMomentCheck CheckFreeGift(const LocalDateTime& next, const LocalDateTime& now,
                                            int intervalHours);

// "hh:mm:ss" of a wait, each part two digits; a wait of a day or more shows its whole hours, a negative
// one shows 00:00:00.
[[nodiscard]] std::string CountdownText(std::int64_t waitTicks);

// Extra daily plays: one is offered while the extra-play pop-up exists and its cost in videos is within
// the remote maximum.
[[nodiscard]] constexpr bool ExtraDailyPlayOffered(bool popupExists, int maxVideos, int nextCost) {
    return popupExists && maxVideos >= nextCost;
}

// The watch-videos progress text: the number needed alone before the first video, then "watched/needed".
[[nodiscard]] std::string VideoProgressText(int watched, int needed);

}  // namespace blockhat
