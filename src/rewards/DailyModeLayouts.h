// Lays out the daily mode's screens, the ranking pop-ups and the menu's daily and gift buttons, and
// registers the screens as templates.
#pragma once

#include "engine/GameObject.h"

namespace blockhat {

// Registers the intro, the extra-play pop-up, the lost and won daily screens, the reminder and the three
// ranking pop-ups with PrefabsManager.
void RegisterDailyModeLayouts();

// The main menu's buttons, each built inside the menu's named slot (an empty, positioned child).
// "SlotDailyMode": the daily-mode button with its countdown.
void FillSlotDailyMode(engine::GameObject& slot);
// "SlotGift": the free gift button with its countdown and video icon.
void FillSlotGift(engine::GameObject& slot);
// "SlotGiftVideo": the video gift button that slides in while a video is ready.
void FillSlotGiftVideo(engine::GameObject& slot);

}  // namespace blockhat
