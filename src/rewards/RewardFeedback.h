// The small effects the reward pop-ups share: their sounds and haptic taps (silenced by the player's
// switches), a star burst drawn with UI images, and the stored auto-claim switch.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace blockhat {

// Plays "Sounds/<name>" unless the player turned sound off.
void PlayRewardSound(std::string_view name);
// A light haptic tap unless the player turned haptics off.
void RewardHapticTap();
// Throws the burst's star images (its children) out from its centre, fading, over `seconds`; the
// object is shown for the burst and hidden again after it.
void PlayStarBurst(engine::GameObject& burst, float radius, float seconds);
// The stored "auto_claim_reward" switch: on only when the key exists and holds more than 0.
[[nodiscard]] bool AutoClaimSettingOn();

// The point of a curved flight from `from` to `to` at progress t (0..1): a quadratic curve bent to the
// side by `bend` world units at its middle.
[[nodiscard]] engine::Vec3 CurvedFlightPoint(engine::Vec3 from, engine::Vec3 to, float bend, float t);

}  // namespace blockhat
