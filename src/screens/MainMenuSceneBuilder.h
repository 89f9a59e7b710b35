// The "MainMenuScene" builder: title, board kind switch and the mode cards, laid out for a portrait phone.
#pragma once

namespace blockhat {

class MainMenuScreen;

// Builds the menu scene (camera, background, the menu canvas, the scene fade) and answers its screen.
MainMenuScreen& BuildMainMenuScene();

// Registers BuildMainMenuScene as "MainMenuScene" with the scene manager.
void RegisterMainMenuScene();

}  // namespace blockhat
