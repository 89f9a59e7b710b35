// Opens and closes the game controllers SDL reports.
#include "engine/sdl/SdlGamepads.h"

#include "engine/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace engine {

void SdlGamepads::Closer::operator()(_SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

bool SdlGamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device `which` is its device index.
            const int index = event.cdevice.which;
            SDL_GameController* controller = SDL_GameControllerOpen(index);
            if (controller == nullptr) {
                Log::Info(fmt::format("a game controller could not be opened: {}", SDL_GetError()));
                return true;
            }
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            const char* name = SDL_GameControllerName(controller);
            open_[id] = std::unique_ptr<_SDL_GameController, Closer>(controller);
            Log::Info(fmt::format("game controller connected: {}", name != nullptr ? name : "(unnamed)"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removed device `which` is its joystick instance id.
            if (open_.erase(event.cdevice.which) > 0) Log::Info("game controller disconnected");
            return true;
        default:
            return false;
    }
}

}  // namespace engine
