// Keeps the game's window (the page's canvas) as large as the browser's view, at the device's pixel
// ratio, so a phone shows the game full screen and sharp; rotating or resizing is followed.
#pragma once

struct SDL_Window;

namespace engine::web {

class BrowserCanvas {
  public:
    explicit BrowserCanvas(SDL_Window* window) : window_(window) {}

    // Resizes the window when the view's size or pixel ratio has changed since the last call (SDL then
    // reports the new size to the game like a desktop window's).
    void FitToPage();

  private:
    SDL_Window* window_;  // owned by the front end
    int width_ = 0;
    int height_ = 0;
    double pixelRatio_ = 0.0;
};

}  // namespace engine::web
