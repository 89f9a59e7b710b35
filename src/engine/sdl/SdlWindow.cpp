// The game's window and its renderer: portrait, resizable, high-DPI aware, accelerated when possible.
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/sdl/WindowFit.h"

#include <algorithm>

namespace engine {

void SdlWindow::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void SdlWindow::RendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

std::optional<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, std::string& error) {
    SdlWindow result;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // A size larger than the screen (--size 1080x1920 on a laptop) would open with its top and title bar
    // off the screen: the window is fitted to the display's usable area, keeping its shape. The frame's
    // size is only known once the window exists, so a typical title bar is allowed for first and the
    // window is fitted again with its real borders.
    constexpr int kTypicalTitleBar = 32;
    SDL_Rect usable{};
    const bool haveUsable =
        options.fitToScreen && !options.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const WindowArea area{usable.x, usable.y, usable.w, usable.h};
    WindowArea placed = haveUsable ? FitWindow(options.width, options.height, area, kTypicalTitleBar, 0)
                                   : WindowArea{0, 0, options.width, options.height};
    result.window_.reset(
        SDL_CreateWindow(options.title.c_str(), haveUsable ? placed.x : SDL_WINDOWPOS_CENTERED,
                         haveUsable ? placed.y : SDL_WINDOWPOS_CENTERED, placed.width, placed.height, flags));
    if (!result.window_) {
        error = fmt::format("the window could not be opened: {}", SDL_GetError());
        return std::nullopt;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (haveUsable && SDL_GetWindowBordersSize(result.window_.get(), &top, &left, &bottom, &right) == 0) {
        const WindowArea refit =
            FitWindow(options.width, options.height, area, top, std::max({left, right, bottom}));
        if (!(refit == placed)) {
            placed = refit;
            SDL_SetWindowSize(result.window_.get(), placed.width, placed.height);
            SDL_SetWindowPosition(result.window_.get(), placed.x, placed.y);
        }
    }
    if (haveUsable && (placed.width != options.width || placed.height != options.height))
        Log::Info(fmt::format("the window is {}x{} to fit the screen ({}x{} asked for)", placed.width,
                              placed.height, options.width, options.height));
    // Keeps the window from shrinking to nothing; a phone-shaped minimum.
    SDL_SetWindowMinimumSize(result.window_.get(), 90, 160);

    const Uint32 vsync = options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    if (!options.software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        result.renderer_.reset(
            SDL_CreateRenderer(result.window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
        if (!result.renderer_) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
            result.renderer_.reset(
                SDL_CreateRenderer(result.window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
        }
        if (!result.renderer_)
            Log::Info(fmt::format("no accelerated renderer ({}); drawing in software", SDL_GetError()));
    }
    if (!result.renderer_) {
        result.renderer_.reset(SDL_CreateRenderer(result.window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!result.renderer_) {
        error = fmt::format("no renderer could be created: {}", SDL_GetError());
        return std::nullopt;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(result.renderer_.get(), &info) == 0) {
        result.rendererName_ = info.name ? info.name : "unknown";
        result.accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    SDL_SetRenderDrawBlendMode(result.renderer_.get(), SDL_BLENDMODE_BLEND);
    Log::Info(fmt::format("renderer: {} ({})", result.rendererName_,
                          result.accelerated_ ? "accelerated" : "software"));
    return result;
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return h;
}

int SdlWindow::pointWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return w;
}

int SdlWindow::pointHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return h;
}

}  // namespace engine
