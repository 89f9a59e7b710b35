// The address service's platform side: the system's handler of an address (browser, mail, store).
#include "app/SdlUrlOpener.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/Log.h"

namespace blockhat {

bool SdlUrlOpener::OpenAllowed(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    engine::Log::Warning(fmt::format("the system could not open {}: {}", address, SDL_GetError()));
    return false;
}

}  // namespace blockhat
