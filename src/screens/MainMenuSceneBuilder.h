// The "MainMenuScene" builder: the menu laid out for a portrait phone, and the menu's pop-ups.
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace blockhat {

class CanvasMainMenu;

// Builds the menu scene (camera, background, the menu canvas with its slots, the scene fade) and answers
// the menu.
CanvasMainMenu& BuildMainMenuScene();

// Builds the menu's settings pop-up ("CanvasMainMenuPopUp").
engine::Ref<engine::GameObject> BuildCanvasMainMenuPopUp();

// Registers BuildMainMenuScene as "MainMenuScene", and the menu's pop-ups with PrefabsManager.
void RegisterMainMenuScene();

}  // namespace blockhat
