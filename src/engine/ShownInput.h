// Outside input quoted in a message: cut to a bounded length, control bytes escaped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How many bytes of an input a message quotes by default.
inline constexpr std::size_t kShownInputBytes = 64;

// The first `limit` bytes of input with every control byte (and DEL) written as \xNN, followed by
// "... (N bytes)" when the input was longer. A message quoting a script word, an option value or a
// file's contents stays one short line however long or strange the input is.
[[nodiscard]] std::string ShownInput(std::string_view input, std::size_t limit = kShownInputBytes);

}  // namespace engine
