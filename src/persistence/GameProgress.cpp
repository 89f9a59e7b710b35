// The gift checkpoint a resumed game starts from.
#include "persistence/GameProgress.h"

#include "services/FirebaseRemoteConfig.h"

namespace blockhat {

GameProgress::CheckPoints GameProgress::ResumedCheckPoints(std::int32_t pointsScored,
                                                           std::int32_t checkPointStart,
                                                           std::int32_t checkPointToComplete) {
    if (checkPointStart == 0 || checkPointStart > pointsScored) {
        // Scores are never negative, so dividing (which rounds towards zero) rounds down.
        return CheckPoints(pointsScored / 1000 * 1000, FirebaseRemoteConfig::bonusGiftCheckPoint);
    }
    return CheckPoints(checkPointStart, checkPointToComplete);
}

}  // namespace blockhat
