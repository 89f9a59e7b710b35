// Where a window of a requested size goes on a display: inside the display's usable area (without task
// bars and docks), with room for its title bar, keeping the requested shape.
#pragma once

namespace engine {

struct WindowArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowArea&, const WindowArea&) = default;
};

// The requested size when it fits; otherwise scaled down (same width to height ratio) until the window and
// its frame (title bar above, the other borders around) fit the usable area. Centred in that area, the top
// of the frame never above it. An empty usable area leaves the request as it is, centred on the origin.
[[nodiscard]] WindowArea FitWindow(int requestedWidth, int requestedHeight, WindowArea usable, int titleBar,
                                   int border);

}  // namespace engine
