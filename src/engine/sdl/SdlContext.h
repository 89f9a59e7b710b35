// Starts and stops SDL, its image and font libraries and its audio for the lifetime of one object.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct SdlContextOptions {
    bool headless = false;  // offscreen video and dummy audio drivers, no window on screen
    bool audio = true;      // start the audio subsystem (a missing device is logged, not fatal)
};

// Owns the initialisation of SDL, SDL_ttf and (when wanted) SDL's audio.
// Only one may live.
class SdlContext {
  public:
    // Nothing (with the reason in error) when SDL's video could not start.
    [[nodiscard]] static std::optional<SdlContext> Start(const SdlContextOptions& options,
                                                         std::string& error);

    SdlContext(SdlContext&& other) noexcept;
    SdlContext& operator=(SdlContext&&) = delete;
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;
    ~SdlContext();

    // SDL's audio started: SdlAudio may open a device.
    [[nodiscard]] bool audioOpen() const { return audioOpen_; }
    [[nodiscard]] bool headless() const { return headless_; }

  private:
    SdlContext() = default;
    bool owns_ = false;
    bool audioOpen_ = false;
    bool headless_ = false;
};

}  // namespace engine
