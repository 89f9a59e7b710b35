// The pop-ups open over the game or the menu (every pop-up frame but the game screen's and the main
// menu's own canvases).
#pragma once

#include <vector>

namespace blockhat {
class CanvasGame;
}

namespace blockhat::autoplay {

// In hierarchy order: the last one is drawn on top.
[[nodiscard]] std::vector<CanvasGame*> OpenPopups();

}  // namespace blockhat::autoplay
