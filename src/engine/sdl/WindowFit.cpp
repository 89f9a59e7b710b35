// Fits a requested window into a display's usable area.
#include "engine/sdl/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowArea FitWindow(int requestedWidth, int requestedHeight, WindowArea usable, int titleBar, int border) {
    const int w0 = std::max(requestedWidth, 1);
    const int h0 = std::max(requestedHeight, 1);
    if (usable.width <= 0 || usable.height <= 0) return {0, 0, w0, h0};
    const int roomW = std::max(usable.width - 2 * border, 1);
    const int roomH = std::max(usable.height - titleBar - border, 1);
    const double k = std::min({1.0, static_cast<double>(roomW) / w0, static_cast<double>(roomH) / h0});
    const int w = std::max(1, static_cast<int>(std::floor(w0 * k)));
    const int h = std::max(1, static_cast<int>(std::floor(h0 * k)));
    // The client area's corner: centred, with the frame kept inside the usable area.
    const int x = usable.x + border + (roomW - w) / 2;
    const int y = usable.y + titleBar + (roomH - h) / 2;
    return {x, y, w, h};
}

}  // namespace engine
