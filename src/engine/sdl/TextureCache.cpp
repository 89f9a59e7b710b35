// GPU textures made once from the registry's sprites, by resource path (and a grey variant on demand).
#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <fmt/format.h>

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

TextureCache::Entry TextureCache::Find(std::string_view path, bool grey) {
    if (registry_.generation() != generation_) {
        textures_.clear();
        generation_ = registry_.generation();
    }
    const std::string key = grey ? fmt::format("grey:{}", path) : std::string(path);
    if (const auto it = textures_.find(key); it != textures_.end())
        return {it->second.texture.get(), it->second.sprite};
    const Sprite* sprite = registry_.FindSprite(path);
    SDL_Texture* texture = nullptr;
    if (sprite) {
        texture = grey ? Upload(renderer_, Desaturated(sprite->image)) : Upload(renderer_, sprite->image);
        if (!texture) Log::Error(fmt::format("could not make a texture for '{}': {}", path, SDL_GetError()));
    } else {
        Log::Warning(fmt::format("no sprite at '{}'", path));
    }
    // Missing sprites are remembered too, so the warning comes once and the lookup stays cheap.
    auto& owned = textures_.emplace(key, Owned{{texture, DestroyTexture}, sprite}).first->second;
    return {owned.texture.get(), owned.sprite};
}

}  // namespace engine
