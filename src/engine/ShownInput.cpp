// Outside input quoted in a message: cut to a bounded length, control bytes escaped.
#include "engine/ShownInput.h"

#include <fmt/format.h>

namespace engine {

std::string ShownInput(std::string_view input, std::size_t limit) {
    const std::string_view shown = input.substr(0, limit);
    std::string text;
    text.reserve(shown.size() + 16);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            text += fmt::format("\\x{:02x}", byte);
        } else {
            text += c;
        }
    }
    if (input.size() > shown.size()) text += fmt::format("... ({} bytes)", input.size());
    return text;
}

}  // namespace engine
