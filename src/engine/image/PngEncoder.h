// Writes images as PNG files (8-bit RGBA), compressed with our own deflate coder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/Deflate.h"
#include "engine/image/Image.h"

namespace engine {

// The whole PNG file in memory: signature, IHDR, one IDAT, IEND. Each row gets the PNG filter
// (none, sub, up, average or Paeth) that makes its bytes smallest, which helps the compressor.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const Image& image,
                                                  DeflateMode mode = DeflateMode::FixedHuffman);

// Encodes and writes atomically; false (and a log line) when the file cannot be written.
[[nodiscard]] bool WritePng(const Image& image, const std::string& path);

}  // namespace engine
