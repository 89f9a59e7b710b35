// The class-wide inputs of the hat-award pop-up, set by the award request before the pop-up is built.
#include "services/app/HatAwardInputs.h"

namespace blockhat {

void HatAwardInputs::Reset() {
    instance.reset();
    claimType = ClaimType::FreeGift;
    forceAutoClaim = false;
    numHatsRewarded = 2;
    giftAnimStartPos = {};
    giftAnimStartScale = {0.3f, 0.3f, 0.0f};
}

}  // namespace blockhat
