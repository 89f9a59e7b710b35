// A sample scene shown until the game's own scenes are registered: a board, a tray of draggable pieces,
// a score and a few animations, all made from the engine's drawing model.
#pragma once

namespace blockhat {

// Registers the scene builder under the name "DemoScene".
void RegisterDemoScene();

}  // namespace blockhat
