// The size of the drawing surface in pixels, as the front end last reported it.
#pragma once

namespace engine {

// Screen pixels: x from the left, y from the bottom (the convention touches use). The front end calls
// SetSize whenever the window's drawable size changes; headless runs keep the 540x960 portrait default.
class Screen {
  public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    static void SetSize(int widthPixels, int heightPixels);
};

}  // namespace engine
