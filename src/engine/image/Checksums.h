// The two checksums PNG files carry: CRC-32 (chunks) and Adler-32 (the zlib stream).
#pragma once

#include <cstdint>
#include <span>

namespace engine {

// CRC-32 as PNG and zip use it (polynomial 0xEDB88320, reflected). Pass a previous result as crc to
// continue a running checksum over several pieces.
[[nodiscard]] std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// Adler-32 as zlib streams end with it; start with 1 and pass the previous result to continue.
[[nodiscard]] std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

}  // namespace engine
