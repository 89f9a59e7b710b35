// Starts and stops SDL, its font library and its audio for the lifetime of one object.
#include "engine/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/Log.h"

namespace engine {
std::optional<SdlContext> SdlContext::Start(const SdlContextOptions& options, std::string& error) {
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // The offscreen window's pixels stay in memory; presenting them through GL would load the GL
        // driver for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Linear filtering keeps scaled sprites and texts smooth at every window size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A mouse click is the touch; SDL must not invent a second touch from it or mouse events from fingers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("SDL could not start its video: {}", SDL_GetError());
        return std::nullopt;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        Log::Info(fmt::format("no game controllers or haptics: {}", SDL_GetError()));
    }
    if (TTF_Init() != 0) {
        error = fmt::format("SDL_ttf could not start: {}", TTF_GetError());
        SDL_Quit();
        return std::nullopt;
    }
    SdlContext context;
    context.owns_ = true;
    context.headless_ = options.headless;
    if (options.audio) {
        // The device itself is opened by SdlAudio, whose mixer fills it.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(fmt::format("no audio: {}", SDL_GetError()));
        } else {
            context.audioOpen_ = true;
        }
    }
    return context;
}

SdlContext::SdlContext(SdlContext&& other) noexcept
    : owns_(other.owns_), audioOpen_(other.audioOpen_), headless_(other.headless_) {
    other.owns_ = false;
    other.audioOpen_ = false;
}

SdlContext::~SdlContext() {
    if (!owns_) return;
    if (audioOpen_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    TTF_Quit();
    SDL_Quit();
}

}  // namespace engine
