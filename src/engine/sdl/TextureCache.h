// GPU textures made once from the registry's sprites, by resource path (and a grey variant on demand).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ResourceRegistry;
struct Sprite;

class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // owned by the cache
        const Sprite* sprite = nullptr;  // the registry's sprite (size, border)
    };

    TextureCache(SDL_Renderer* renderer, ResourceRegistry& registry);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a sprite path (grey: desaturated), made on first use; an empty entry when the
    // sprite does not exist (reported once per path). Level k is the picture halved k times (each pixel
    // the average of four), for sprites drawn much smaller than their pixels: drawing from it keeps them
    // smooth instead of speckled, and costs less.
    [[nodiscard]] Entry Find(std::string_view path, bool grey = false, int level = 0);
    static constexpr int kMaxLevel = 4;
    // A 1 x 1 white texture for solid rectangles.
    [[nodiscard]] SDL_Texture* white();

    [[nodiscard]] std::size_t size() const { return textures_.size(); }
    // Drops every texture (the registry changed, or the renderer is going away).
    void Clear();

  private:
    struct Owned {
        std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture;
        const Sprite* sprite;
    };
    SDL_Renderer* renderer_;
    ResourceRegistry& registry_;
    unsigned generation_;
    std::map<std::string, Owned, std::less<>> textures_;
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> white_;
};

}  // namespace engine
