// Reading PNG and WAV files into the engine's value types, and writing frames and images as PNG.
#include "engine/sdl/MediaFiles.h"

#include <SDL.h>
#ifdef BLOCKHAT_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif
#include <fmt/format.h>

#include <cstring>
#include <memory>

#include "engine/Log.h"
#include "engine/image/PngFile.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

#ifdef BLOCKHAT_HAVE_SDL_IMAGE
// Copies a surface in SDL_PIXELFORMAT_RGBA32 (bytes R, G, B, A) into an image, row by row.
Image ToImage(SDL_Surface* rgba) {
    Image image(rgba->w, rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.data() + static_cast<std::ptrdiff_t>(y) * image.pitch(),
                    source + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(image.pitch()));
    }
    return image;
}
#endif

}  // namespace

std::optional<Image> LoadImageFile(const std::filesystem::path& file) {
    // PNG goes through libpng, which says exactly what is wrong with a damaged file; other formats
    // are left to SDL_image.
    if (const auto bytes = ReadFileBytes(file.string()); bytes && HasPngSignature(*bytes)) {
        auto decoded = DecodePng(*bytes);
        if (auto* error = std::get_if<PngError>(&decoded)) {
            Log::Warning(fmt::format("could not read the image '{}': {}", file.string(), error->message));
            return std::nullopt;
        }
        return std::get<Image>(std::move(decoded));
    }
#ifdef BLOCKHAT_HAVE_SDL_IMAGE
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) {
        Log::Warning(fmt::format("could not read the image '{}': {}", file.string(), IMG_GetError()));
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        Log::Warning(fmt::format("could not convert the image '{}': {}", file.string(), SDL_GetError()));
        return std::nullopt;
    }
    return ToImage(rgba.get());
#else
    Log::Warning(
        fmt::format("could not read the image '{}': this build reads PNG files only", file.string()));
    return std::nullopt;
#endif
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
