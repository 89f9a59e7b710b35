// Breaks a text into lines of at most a number of characters at its spaces, for labels that do not wrap.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blockhat {

// Existing line breaks are kept; a word longer than the limit stays whole on its own line.
[[nodiscard]] std::string WrapWords(std::string_view text, std::size_t maxChars);

}  // namespace blockhat
