// Reading PNG and WAV files into the engine's value types, and writing frames and images as PNG.
#include "engine/sdl/MediaFiles.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/image/PngFile.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// An override file larger than this is refused before it is read: a PNG of the largest side the
// decoder accepts is far smaller, and a stray huge file must not fill memory.
constexpr std::size_t kMaxImageFileBytes = 64u << 20;

}  // namespace

std::optional<Image> LoadImageFile(const std::filesystem::path& file) {
    // Every platform reads pictures through libpng, which says exactly what is wrong with a damaged
    // file. The file is read without blocking, so a FIFO or a device in the folder is refused too.
    std::string whyNot;
    const auto bytes = ReadRegularFile(file.string(), kMaxImageFileBytes, whyNot);
    if (!bytes) {
        Log::Warning(fmt::format("could not read the image '{}': {}", file.string(), whyNot));
        return std::nullopt;
    }
    auto decoded = DecodePng(*bytes);
    if (auto* error = std::get_if<PngError>(&decoded)) {
        Log::Warning(fmt::format("could not read the image '{}': {}", file.string(), error->message));
        return std::nullopt;
    }
    return std::get<Image>(std::move(decoded));
}

std::optional<SoundClip> LoadWavFile(const std::filesystem::path& file) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
        Log::Warning(fmt::format("could not read the sound '{}': {}", file.string(), SDL_GetError()));
        return std::nullopt;
    }
    const std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buffer, [](Uint8* b) { SDL_FreeWAV(b); });
    SDL_AudioCVT convert{};
    const int built = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                        spec.channels, spec.freq);
    if (built < 0) {
        Log::Warning(fmt::format("could not convert the sound '{}': {}", file.string(), SDL_GetError()));
        return std::nullopt;
    }
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                             static_cast<std::size_t>(std::max(1, convert.len_mult)));
    std::memcpy(bytes.data(), buffer, length);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&convert) != 0) {
        Log::Warning(fmt::format("could not convert the sound '{}': {}", file.string(), SDL_GetError()));
        return std::nullopt;
    }
    const std::size_t outBytes = built == 1 ? static_cast<std::size_t>(convert.len_cvt) : length;
    SoundClip clip;
    clip.sampleRate = spec.freq;
    clip.channels = spec.channels;
    clip.samples.resize(outBytes / sizeof(std::int16_t));
    std::memcpy(clip.samples.data(), bytes.data(), clip.samples.size() * sizeof(std::int16_t));
    if (!clip.valid()) {
        Log::Warning(fmt::format("the sound '{}' holds no samples", file.string()));
        return std::nullopt;
    }
    return clip;
}

std::optional<Image> ReadRenderedPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    Image image(w, h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch()) != 0) {
        Log::Warning(fmt::format("could not read the frame's pixels: {}", SDL_GetError()));
        return std::nullopt;
    }
    return image;
}

bool SavePng(const Image& image, const std::filesystem::path& file) {
    if (image.empty()) return false;
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    return WritePng(image, file.string());
}

}  // namespace engine
