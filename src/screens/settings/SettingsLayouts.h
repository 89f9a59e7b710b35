// Registers the settings screens as templates: "CanvasMainMenuSettings" and "CanvasSelectSkin".
#pragma once

namespace blockhat {

// The settings screens open on the player's request, so they sit above the pop-ups the game opens by
// itself (the daily reward, hat awards).
inline constexpr int kSettingsScreensOrder = 40;

void RegisterSettingsLayouts();

}  // namespace blockhat
