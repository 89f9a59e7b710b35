// The test clock of --clock: every date the game reads starts at a chosen local reading and runs on with
// the engine's unscaled clock, so a --fixed-step run (and a planner replaying it) reads the same dates.
#pragma once

#include <optional>
#include <string_view>

#include "services/LocalDateTime.h"
#include "services/app/LaunchServices.h"

namespace blockhat {

// The services' clock, the daily login calendar's and the analytics sessions' all read it from now on.
void UseTestClock(LaunchServices& launch, LocalDateTime start);

// The reading of "YYYY-MM-DDTHH:MM:SS" (years 1970..9999); nothing for any other text.
[[nodiscard]] std::optional<LocalDateTime> ParseTestClock(std::string_view text);

}  // namespace blockhat
