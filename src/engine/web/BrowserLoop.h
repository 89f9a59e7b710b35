// The game's frame loop in a browser page: the browser calls one frame per display refresh.
#pragma once

#include <functional>

struct SDL_Window;

namespace engine::web {

// Hands the frames to the browser: `frame` runs once per animation frame (it answers false when the
// game has ended, which stops the loop), and before each the window is fitted to the page. Returns at
// once; `frame` and what it holds live on after, until the tab closes.
void RunInBrowser(SDL_Window* window, std::function<bool()> frame);

}  // namespace engine::web
