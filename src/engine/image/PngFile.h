// PNG files in and out of the engine's RGBA images, through libpng (with zlib).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/image/Image.h"

namespace engine {

// Pictures larger than this on either side are refused when read: a damaged or hostile header
// must not make us allocate gigabytes.
inline constexpr int kMaxPngSide = 8192;

struct PngError {
    std::string message;
};

// The whole PNG file in memory, 8-bit RGBA, with libpng's default filtering and compression.
// An empty image gives an empty vector (PNG has no zero-sized pictures).
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const Image& image);

// Decodes any PNG (palette, grey, 16-bit, interlaced, with or without alpha) to 8-bit RGBA.
// A truncated or damaged file, a wrong signature, or a side above kMaxPngSide gives a PngError
// saying what is wrong instead of a picture.
[[nodiscard]] std::variant<Image, PngError> DecodePng(std::span<const std::uint8_t> bytes);

// True when bytes start with the 8-byte PNG signature.
[[nodiscard]] bool HasPngSignature(std::span<const std::uint8_t> bytes);

// Encodes and writes atomically; false (and a log line) when the file cannot be written.
[[nodiscard]] bool WritePng(const Image& image, const std::string& path);

// Reads and decodes a file; a PngError (also for a missing file) when that is not possible.
[[nodiscard]] std::variant<Image, PngError> ReadPng(const std::string& path);

}  // namespace engine
