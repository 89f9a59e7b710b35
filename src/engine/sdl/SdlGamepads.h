// The game controllers plugged in: each one SDL reports is opened, so that its buttons send events, and
// closed when it is unplugged or when this object goes.
#pragma once

#include <cstddef>
#include <map>
#include <memory>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlGamepads {
  public:
    // Opens the controller of a device-added event and closes the one of a device-removed event; answers
    // whether the event was one of these (other events are left alone).
    bool Handle(const SDL_Event& event);
    // Controllers open now.
    [[nodiscard]] std::size_t count() const { return open_.size(); }

  private:
    struct Closer {
        void operator()(_SDL_GameController* controller) const;
    };
    // By joystick instance id (what a removed event names).
    std::map<int, std::unique_ptr<_SDL_GameController, Closer>> open_;
};

}  // namespace engine
