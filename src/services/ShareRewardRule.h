// When a share to a social network earns the share reward, and when the next one may.
#pragma once

#include <optional>
#include <string>

#include "services/LocalDateTime.h"

namespace blockhat {

// The inputs of one share button's rule.
struct ShareRewardInputs {
    bool haveReward = false;
    // A share that carries a picture of the board never earns the reward.
    bool hasScreenshot = false;
    // The stored next moment (the decimal text of the date-time's binary form); absent when never stored.
    std::optional<std::string> storedMoment;
    LocalDateTime now;
    int waitDays = 24;
};

// True when the share earns the reward: no stored moment, a moment already passed, or one more than a
// whole wait ahead (the device clock was turned back). A stored text that is not a date-time counts as
// absent, so a damaged setting never locks the reward away.
[[nodiscard]] bool CanReceiveShareSocialReward(const ShareRewardInputs& inputs);

// Midnight of the day `waitDays` days after now: the next moment a share may earn the reward.
[[nodiscard]] LocalDateTime NextShareSocialRewardTime(LocalDateTime now, int waitDays);

}  // namespace blockhat
