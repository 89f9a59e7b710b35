// Lays out the reward pop-ups on the 9:16 screen and registers them as templates: the two hat-award
// layouts, the older message layout and the daily reward with its seven day panels.
#pragma once

#include "rewards/CanvasAddMagicHat.h"
#include "rewards/CanvasDailyReward.h"

namespace blockhat {

enum class AwardLayout {
    Normal,  // every award but the daily gift: claim and double claim
    Daily,   // the daily login gift
    Older,   // "You received ..." with the hats given at once and one OK button
};

// Builds an award pop-up from the award inputs set by the request (HatAwardInputs) and activates it.
CanvasAddMagicHat& BuildCanvasAddMagicHat(AwardLayout layout);
// Builds the daily reward pop-up for the tracker's current day and activates it.
CanvasDailyReward& BuildCanvasDailyReward();

// Registers "canvasAddMagicHatFWNew", "canvasAddMagicHatDailyFW", "Prefab/CanvasAddMagicHat" and
// "canvasDailyRewardPrefab" with PrefabsManager.
void RegisterRewardLayouts();

}  // namespace blockhat
