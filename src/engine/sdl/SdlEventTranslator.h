// Turns SDL events into the engine's input events and the app's pause, resume and quit signals.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Input.h"

union SDL_Event;

namespace engine {

enum class AppSignal { Pause, Resume, Quit };

// Sizes needed to turn event coordinates into screen pixels (origin bottom-left).
struct SurfaceSize {
    int pointWidth = 540;  // window size in screen points (mouse coordinates)
    int pointHeight = 960;
    int pixelWidth = 540;  // drawable size in pixels
    int pixelHeight = 960;
};

struct TranslatedEvent {
    std::vector<InputEvent> input;
    std::optional<AppSignal> signal;
};

// The left mouse button is the touch; fingers are touches too (the input model keeps one device at a
// time), and of several fingers on the screen only the first one down is followed until it lifts, as on a
// phone; mouse events SDL makes up from fingers are ignored. Escape (and Android's back key) is the back
// key; a held key's repeats are dropped (the game repeats a held arrow on its own clock). A game
// controller's buttons are the same keys (d-pad = arrows, A = Enter, B = Escape, shoulders = Shift+Tab and
// Tab, X = R, Y = H); SdlGamepads opens the controllers. Minimising or losing focus pauses once (cancelling a
// held touch), restoring or regaining focus resumes once; the window's close button or the OS asks to quit.
class SdlEventTranslator {
  public:
    [[nodiscard]] TranslatedEvent Translate(const SDL_Event& event, const SurfaceSize& size);
    [[nodiscard]] bool paused() const { return paused_; }

    // Screen pixels (origin bottom-left) of a point in window points (origin top-left).
    [[nodiscard]] static Vec2 PointsToScreen(float x, float y, const SurfaceSize& size);

  private:
    bool paused_ = false;
    int minimised_ = 0;
    std::optional<std::int64_t> finger_;  // the finger being followed (SDL_FingerID)
};

}  // namespace engine
