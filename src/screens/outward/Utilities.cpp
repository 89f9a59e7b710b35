/*
 * Stateless helpers for colours, device checks, the camera's view and counting texts. Text colours
 * pass through HexByte digit pair by digit pair and are scaled from 0-255 to 0-1 by Channel.
 * CoroutineIncreasePoint asks CountUpValue for the number of each frame, which keeps the
 * arithmetic apart from the timing.
 */
#include "screens/outward/Utilities.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace blockhat {
namespace {

// Reads the digits from the left, multiplying by 16 each time: "80" gives 8 * 16 + 0 = 128. One
// character that is not a hex digit refuses the pair.
std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    for (const char c : two) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

float Channel(int value) {
    return static_cast<float>(value) / 255.0f;
}

}  // namespace

bool Utilities::IsTablet(const Device& d) {
    // The density check also protects the divisions below from a zero dpi.
    if (std::max(d.widthPixels, d.heightPixels) < 800 || !d.isPhonePlatform || d.dpi <= 0.0f) return false;
    const float w = static_cast<float>(d.widthPixels) / d.dpi, h = static_cast<float>(d.heightPixels) / d.dpi;
    // The diagonal in inches decides: 2048 x 1536 at 264 dpi is about 9.7 and a tablet, 1920 x
    // 1080 at 400 dpi is about 5.5 and not.
    return std::sqrt(w * w + h * h) >= 6.5f;
}

bool Utilities::IsTablet() {
    // The false platform flag settles the answer whatever the screen size; the 96 dpi has no
    // influence on it.
    return IsTablet(Device{engine::Screen::width(), engine::Screen::height(), 96.0f, false});
}

bool Utilities::IsAppInstalled(std::string_view packageId) {
    engine::Log::Info(
        fmt::format("no package manager on this platform: '{}' counts as not installed", packageId));
    return false;
}

std::optional<engine::Color> Utilities::hexToColor(std::string_view text) {
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#') continue;
        // Steps over both characters of a "0x" so that its zero is not counted as a colour digit.
        // A zero followed by anything else is kept.
        if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            ++i;
            continue;
        }
        digits += text[i];
    }
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "FF8000" becomes 1, about 0.502, 0
    // and 1. Eight digits overwrite it in the fourth round.
    int parts[4] = {0, 0, 0, 255};
    for (std::size_t p = 0; p < digits.size() / 2; ++p) {
        const auto byte = HexByte(std::string_view(digits).substr(p * 2, 2));
        if (!byte) return std::nullopt;
        parts[p] = *byte;
    }
    return engine::Color{Channel(parts[0]), Channel(parts[1]), Channel(parts[2]), Channel(parts[3])};
}

// Values are not clamped: the caller keeps them within 0-255, as 510 would give a channel of 2.0.
engine::Color Utilities::getColorFromRGB(int red, int green, int blue) {
    return engine::Color{Channel(red), Channel(green), Channel(blue), 1.0f};
}

engine::Color Utilities::getLighterColor(engine::Color colour) {
    // Red, green and blue stay as they are; the colour gets lighter by an alpha of 0.2, which
    // replaces the alpha passed in.
    return engine::Color{colour.r, colour.g, colour.b, 0.2f};
}

Bounds2D Utilities::OrthographicBounds() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return {};
    const engine::Vec3 at = camera->gameObject().transform().position();
    // The screen's current shape is preferred; the camera's own aspect is used only when the
    // height is not positive, which avoids dividing by zero.
    const float screenAspect = engine::Screen::height() > 0 ? static_cast<float>(engine::Screen::width()) /
                                                                  static_cast<float>(engine::Screen::height())
                                                            : camera->aspect;
    // orthographicSize is half the visible height: size 5 on a 1080 x 1920 screen gives a box 10
    // high and 5.625 wide.
    return Bounds2D{{at.x, at.y},
                    {screenAspect * 2.0f * camera->orthographicSize, 2.0f * camera->orthographicSize}};
}

int Utilities::CountUpValue(int from, int to, float elapsed, float duration) {
    // A zero or negative duration ends at once at `to`, before it could be used as a divisor.
    if (duration <= 0.0f || elapsed >= duration) return to;
    // Rounds to the nearest integer, halves away from zero: from 0 to 10, at 0.5 s of 2 s, 2.5
    // shows as 3.
    return static_cast<int>(std::lround(from + static_cast<double>(to - from) * elapsed / duration));
}

engine::Coroutine Utilities::CoroutineIncreasePoint(engine::Ref<engine::ui::Text> text, float duration,
                                                    int from, int to) {
    float elapsed = 0.0f;
    while (true) {
        // Looked up again each frame because the text may be destroyed during the wait; the count
        // then simply stops.
        engine::ui::Text* shown = text.get();
        if (shown == nullptr) co_return;
        const int value = CountUpValue(from, to, elapsed, duration);
        shown->text = fmt::format("{}", value);
        // Tested after the text is written, so the final value is on screen before the coroutine
        // ends. A zero duration writes `to` once and waits for no frame.
        if (elapsed >= duration) co_return;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

}  // namespace blockhat
