// Registers the settings screens as templates: "CanvasMainMenuSettings" and "CanvasSelectSkin".
#pragma once

namespace blockhat {

void RegisterSettingsLayouts();

}  // namespace blockhat
