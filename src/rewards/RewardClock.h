// The clock and the video requests the reward screens share.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "services/LocalDateTime.h"

namespace blockhat {

// The device's local time as every reward timer reads it: the application services' clock (which tests
// and the --clock option replace), or the device's own when no services object exists.
[[nodiscard]] LocalDateTime RewardNow();

// A rewarded video is ready to be shown.
[[nodiscard]] bool RewardVideoLoaded();
// Asks for a rewarded video of a placement; answers false (nothing asked, the callback never runs) when
// none is ready.
bool ShowRewardVideo(const std::string& placement, std::function<void(bool)> onWatched);

// A uniform draw from min..max, both ends included (max below min draws min).
[[nodiscard]] int DrawHatsInclusive(int min, int max);

// Loads a scene through the application services' fade, directly without them.
void ChangeSceneTo(std::string_view scene);
// Whether the scene on screen is the main menu.
[[nodiscard]] bool InMainMenuScene();

}  // namespace blockhat
