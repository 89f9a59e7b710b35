// GPU textures made once from the registry's sprites, by resource path (and a grey variant on demand).
#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"

namespace engine {
namespace {

void DestroyTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

// The same picture in grey: luminance kept, colour removed, alpha unchanged.
Image Desaturated(const Image& image) {
    Image grey = image;
    std::uint8_t* p = grey.data();
    const std::size_t count =
        static_cast<std::size_t>(grey.width()) * static_cast<std::size_t>(grey.height());
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        const auto luma = static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
        p[0] = p[1] = p[2] = luma;
    }
    return grey;
}

// Half the size, each pixel the average of (up to) four, weighted by alpha so edges do not darken.
Image Halved(const Image& image) {
    const int w = std::max(1, image.width() / 2), h = std::max(1, image.height() / 2);
    Image half(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const Rgba8 p = image.Get(std::min(2 * x + dx, image.width() - 1),
                                              std::min(2 * y + dy, image.height() - 1));
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            }
            const auto channel = [a](int sum) { return static_cast<std::uint8_t>(a > 0 ? sum / a : 0); };
            half.Set(x, y, Rgba8(channel(r), channel(g), channel(b), static_cast<std::uint8_t>(a / 4)));
        }
    }
    return half;
}

SDL_Texture* Upload(SDL_Renderer* renderer, const Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width(), image.height());
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.data(), image.pitch());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ResourceRegistry& registry)
    : renderer_(renderer),
      registry_(registry),
      generation_(registry.generation()),
      white_(nullptr, DestroyTexture) {}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    textures_.clear();
    white_.reset();
}

SDL_Texture* TextureCache::white() {
    if (!white_) white_.reset(Upload(renderer_, Image(1, 1, Rgba8(255, 255, 255, 255))));
    return white_.get();
}

TextureCache::Entry TextureCache::Find(std::string_view path, bool grey, int level) {
    if (registry_.generation() != generation_) {
        textures_.clear();
        generation_ = registry_.generation();
    }
    level = std::clamp(level, 0, kMaxLevel);
    const std::string key = fmt::format("{}{}:{}", grey ? "grey" : "", level, path);
    if (const auto it = textures_.find(key); it != textures_.end())
        return {it->second.texture.get(), it->second.sprite};
    const Sprite* sprite = registry_.FindSprite(path);
    SDL_Texture* texture = nullptr;
    if (sprite) {
        Image picture = grey ? Desaturated(sprite->image) : sprite->image;
        for (int k = 0; k < level && (picture.width() > 1 || picture.height() > 1); ++k)
            picture = Halved(picture);
        texture = Upload(renderer_, picture);
        if (!texture) Log::Error(fmt::format("could not make a texture for '{}': {}", path, SDL_GetError()));
    } else {
        Log::Warning(fmt::format("no sprite at '{}'", path));
    }
    // Missing sprites are remembered too, so the warning comes once and the lookup stays cheap.
    auto& owned = textures_.emplace(key, Owned{{texture, DestroyTexture}, sprite}).first->second;
    return {owned.texture.get(), owned.sprite};
}

}  // namespace engine
