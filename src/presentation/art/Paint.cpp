// Parsing of hex colour texts and the grey conversion.
#include "presentation/art/Paint.h"

namespace blockhat::art {
namespace {

// Reads hex colours one digit pair at a time and greys colours by weighted brightness; unreadable
// digits count as 0 instead of raising an error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

Rgbaf FromHex(std::string_view hex, float alpha) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    auto channel = [&](std::size_t i) {
        // An incomplete pair gives 0, so "ff8" yields full red without green or blue.
        if (hex.size() < i + 2) return 0.0f;
        return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), alpha};
}

Rgbaf Greyscale(Rgbaf c, float amount) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return Mix(c, {y, y, y, c.a}, amount);
}

}  // namespace blockhat::art
