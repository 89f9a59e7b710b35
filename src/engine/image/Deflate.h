// A small zlib-stream compressor of our own: LZ77 matches coded with the fixed Huffman tables of
// deflate (RFC 1950/1951), or plain stored blocks. Enough to keep sprite and screenshot PNGs small.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class DeflateMode {
    Stored,       // no compression: stored blocks of at most 65535 bytes
    FixedHuffman  // LZ77 over a 32 KiB window with the fixed Huffman codes
};

// Returns a complete zlib stream (2-byte header, deflate data, Adler-32 of the input).
[[nodiscard]] std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> input,
                                                     DeflateMode mode = DeflateMode::FixedHuffman);

}  // namespace engine
