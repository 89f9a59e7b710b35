// Lays out the mode selection (both panels of mode rows, tabs, arrows) and registers its template.
#pragma once

namespace blockhat {

class CanvasSelectMode2In1;

// Builds the selection with that board kind in front and opens it.
CanvasSelectMode2In1& BuildCanvasSelectMode2In1(bool hex);

// Registers "CanvasSelectMode2In1" (square in front) with PrefabsManager.
void RegisterSelectModeTemplate();

}  // namespace blockhat
