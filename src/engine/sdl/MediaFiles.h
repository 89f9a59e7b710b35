// Reading PNG and WAV files into the engine's value types, and writing frames and images as PNG.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/image/Image.h"
#include "engine/render/SoundClip.h"

struct SDL_Renderer;

namespace engine {

// A PNG file as straight-alpha RGBA; nothing (logged with the reason) when it is missing, not a
// regular file, not a PNG or damaged.
[[nodiscard]] std::optional<Image> LoadImageFile(const std::filesystem::path& file);

// A WAV file converted to 16-bit samples at its own rate and channel count; nothing (logged) when unreadable.
[[nodiscard]] std::optional<SoundClip> LoadWavFile(const std::filesystem::path& file);

// What the renderer has drawn so far in this frame (its whole output), as an image.
[[nodiscard]] std::optional<Image> ReadRenderedPixels(SDL_Renderer* renderer);

// Writes an image as PNG; answers false (logged) on failure. The file is written atomically.
[[nodiscard]] bool SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
