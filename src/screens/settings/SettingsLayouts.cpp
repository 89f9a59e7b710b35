// Registers the settings screens as templates.
#include "screens/settings/SettingsLayouts.h"

#include <string>

#include "screens/PrefabsManager.h"
#include "screens/settings/CanvasMainMenuSettings.h"
#include "screens/settings/CanvasSelectSkin.h"

namespace blockhat {

// Each builder is passed as a function under its screen's kTemplate name, so this must run before
// either template is asked for by name.
void RegisterSettingsLayouts() {
    PrefabsManager::Register(std::string(CanvasMainMenuSettings::kTemplate), BuildCanvasMainMenuSettings);
    PrefabsManager::Register(std::string(CanvasSelectSkin::kTemplate), BuildCanvasSelectSkin);
}

}  // namespace blockhat
