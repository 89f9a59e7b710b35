// The test clock of --clock.
#include "services/app/TestClock.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "rewards/DailyRewardTracker.h"
#include "services/FirebaseTracker.h"
#include "services/app/GlobalServices.h"

namespace blockhat {

// Builds a clock that adds the engine's unscaled seconds to a fixed local start, and gives the
// same function to the services, to their daily reward tracker when there is one, and to the
// analytics. Without a services object only the analytics receive it. The start is captured by
// value, because the clock goes on being called after this function returns.
void UseTestClock(LaunchServices& launch, LocalDateTime start) {
    auto clock = [start] {
        const double seconds = engine::Time::unscaledTimeAsDouble();
        // Half a second adds half of TicksPerSecond; the cast drops any remaining fraction of a
        // tick.
        return LocalDateTime::FromLocalTicks(
            start.Ticks() +
            static_cast<std::int64_t>(seconds * static_cast<double>(LocalDateTime::TicksPerSecond)));
    };
    if (GlobalServices* services = launch.globalServices.get()) {
        services->clock = clock;
        if (DailyRewardTracker* tracker = services->dailyRewardTracker.get()) tracker->clock = clock;
    }
    FirebaseTracker::SetClock(clock);
    engine::Log::Info(fmt::format("test clock: the local time starts at {}", start.ToString()));
}

std::optional<LocalDateTime> ParseTestClock(std::string_view text) {
    const std::string copy(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The final %c matches only when something follows the seconds: "2026-01-02T03:04:05" converts
    // six fields and passes, while the same text with a trailing "Z" converts seven and is
    // refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &tail) != 6)
        return std::nullopt;
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return LocalDateTime::FromCivil(year, month, day, hour, minute, second);
}

}  // namespace blockhat
