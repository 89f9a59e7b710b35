// Lays out the rules pop-ups: one page per mode with a small drawn picture, and the double-cross page.
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/CanvasTutorial.h"

#include <functional>

namespace blockhat {

// Template names in the layout registry (PrefabsManager).
inline constexpr const char* kCanvasTutorialPrefab = "canvasTutorialPrefab";
inline constexpr const char* kCanvasTutorialDoubleCrossPrefab = "canvasTutorialDoubleCrossPrefab";

// The pop-up whose page is filled at start for the running board kind and mode.
CanvasTutorial& BuildCanvasTutorial();
// The double-cross page: how dots, lines and the whole-board sweep score.
CanvasTutorial& BuildCanvasTutorialDoubleCross();
// The game screen's double-cross rules button, under the top panel's pause button; built inactive (the
// game controller shows it in the double-cross mode). Clicks call onClick.
engine::Ref<engine::GameObject> BuildButtonRulesDoubleCross(std::function<void()> onClick);
// Registers both templates under their names.
void RegisterRulesPopups();

}  // namespace blockhat
