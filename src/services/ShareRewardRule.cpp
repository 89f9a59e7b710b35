/*
 * Compares a stored next moment with now to decide on the reward, and computes the following
 * moment.
 */
#include "services/ShareRewardRule.h"

namespace blockhat {

bool CanReceiveShareSocialReward(const ShareRewardInputs& inputs) {
    if (!inputs.haveReward || inputs.hasScreenshot) return false;
    if (!inputs.storedMoment) return true;
    const auto moment = LocalDateTime::ParseStoredText(*inputs.storedMoment);
    if (!moment) return true;
    const double hoursLeft = -inputs.now.MinutesSince(*moment) / 60.0;
    // With waitDays 24 the limit is 576 hours: 10 or 576 left refuses, -1 or 600 grants, and
    // exactly 0 refuses.
    return hoursLeft > static_cast<double>(inputs.waitDays) * 24.0 || hoursLeft < 0.0;
}

LocalDateTime NextShareSocialRewardTime(LocalDateTime now, int waitDays) {
    const std::int64_t later = now.AddDays(waitDays).Ticks();
    return LocalDateTime::FromLocalTicks(later - later % LocalDateTime::TicksPerDay);
}

}  // namespace blockhat
