// The gift checkpoint a resumed game starts from.
#include "persistence/GameProgress.h"

#include "services/FirebaseRemoteConfig.h"

#include <algorithm>

namespace blockhat {

GameProgress::CheckPoints GameProgress::ResumedCheckPoints(std::int32_t pointsScored,
                                                           std::int32_t checkPointStart,
                                                           std::int32_t checkPointToComplete) {
    // A damaged or edited save may hold any numbers: a negative start (which would pay a hat on every
    // placement) or a segment of no points starts a fresh segment as an unset start does.
    pointsScored = std::max(pointsScored, 0);
    if (checkPointStart <= 0 || checkPointStart > pointsScored || checkPointToComplete <= 0) {
        return CheckPoints(pointsScored / 1000 * 1000, FirebaseRemoteConfig::bonusGiftCheckPoint);
    }
    return CheckPoints(checkPointStart, checkPointToComplete);
}

}  // namespace blockhat
