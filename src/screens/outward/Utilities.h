// Small helpers many screens use: colours from text, device checks, the camera's box, hex matrix cells
// and count-up texts.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "hex/coords/Hex.h"
#include "persistence/Array2D.h"

namespace blockhat {

// A rectangle in world units: its centre and size.
struct Bounds2D {
    engine::Vec2 center;
    engine::Vec2 size;
};

class Utilities {
  public:
    // Screen size in pixels and density, and whether this is a phone platform; the desktop build
    // passes its own values, so IsTablet answers false there.
    struct Device {
        int widthPixels = 0;
        int heightPixels = 0;
        float dpi = 0.0f;
        bool isPhonePlatform = false;
    };
    [[nodiscard]] static bool IsTablet(const Device& device);
    [[nodiscard]] static bool IsTablet();

    // Whether the platform can launch the app of a package. The desktop has no package manager: false
    // (written to the debug log).
    [[nodiscard]] static bool IsAppInstalled(std::string_view packageId);

    // "#RRGGBB", "RRGGBB", "0xRRGGBB" or with "AA" last; anything unreadable gives nothing.
    [[nodiscard]] static std::optional<engine::Color> hexToColor(std::string_view text);
    [[nodiscard]] static engine::Color getColorFromRGB(int red, int green, int blue);
    [[nodiscard]] static engine::Color getLighterColor(engine::Color colour);

    // The box the main camera sees; a zero box without a camera.
    [[nodiscard]] static Bounds2D OrthographicBounds();

    // The cell of hex h in a (2N + 1)-square hex matrix: [N + s, N + q + min(0, s)].
    template <class T>
    [[nodiscard]] static std::optional<T> GetHexMatrixValue(const Array2D<T>& matrix, int n, Hex h) {
        const int x = n + h.s, y = n + h.q + std::min(0, h.s);
        if (!matrix.Contains(x, y)) return std::nullopt;
        return matrix(x, y);
    }
    template <class T>
    static bool SetHexMatrixValue(Array2D<T>& matrix, int n, Hex h, const T& value) {
        const int x = n + h.s, y = n + h.q + std::min(0, h.s);
        if (!matrix.Contains(x, y)) return false;
        matrix(x, y) = value;
        return true;
    }

    // The integer a count-up shows at `elapsed` seconds of `duration` (to once elapsed reaches duration).
    [[nodiscard]] static int CountUpValue(int from, int to, float elapsed, float duration);
    // Counts the text up from `from` to `to` over `duration` seconds of game time, one value a frame.
    static engine::Coroutine CoroutineIncreasePoint(engine::Ref<engine::ui::Text> text, float duration,
                                                    int from, int to);
};

}  // namespace blockhat
