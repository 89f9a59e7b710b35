// The class-wide inputs of the hat-award pop-up, set by the award request before the pop-up is built.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "services/app/ClaimType.h"

namespace blockhat {

// The award pop-up reads these when it is created; `instance` is the open award pop-up (absent when none
// is open, and by itself once that pop-up is destroyed).
struct HatAwardInputs {
    static inline engine::Ref<engine::GameObject> instance;
    static inline ClaimType claimType = ClaimType::FreeGift;
    static inline bool forceAutoClaim = false;
    static inline int numHatsRewarded = 2;
    static inline engine::Vec3 giftAnimStartPos{};
    static inline engine::Vec3 giftAnimStartScale{0.3f, 0.3f, 0.0f};

    // Template names (PrefabsManager) of the two award layouts and of the older one.
    static constexpr const char* kDailyLayout = "canvasAddMagicHatDailyFW";
    static constexpr const char* kNormalLayout = "canvasAddMagicHatFWNew";
    static constexpr const char* kOlderLayout = "Prefab/CanvasAddMagicHat";

    // Back to the initial values (tests).
    static void Reset();
};

}  // namespace blockhat
