// Keeps the game's window (the page's canvas) as large as the browser's view, at the device's pixel ratio.
#include "engine/web/BrowserCanvas.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine::web {
namespace {

// The size of the page's view in CSS pixels.
EM_JS(int, ViewWidth, (), { return window.innerWidth | 0; });
EM_JS(int, ViewHeight, (), { return window.innerHeight | 0; });

}  // namespace

void BrowserCanvas::FitToPage() {
    const int width = ViewWidth();
    const int height = ViewHeight();
    const double ratio = emscripten_get_device_pixel_ratio();
    if (width <= 0 || height <= 0) return;
    if (width == width_ && height == height_ && ratio == pixelRatio_) return;
    width_ = width;
    height_ = height;
    pixelRatio_ = ratio;
    // A high-DPI window gets a canvas of width x ratio pixels shown at width CSS pixels.
    SDL_SetWindowSize(window_, width, height);
}

}  // namespace engine::web
