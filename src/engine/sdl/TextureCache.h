// GPU textures made from the registry's sprites, by resource path: in the window's own pixel format, at
// halved sizes for scaled draws, and at the exact pixel size a sprite keeps being drawn at.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class ResourceRegistry;

class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;       // owned by the cache
        const SpriteShape* sprite = nullptr;  // the registry's sprite (size, border)
        bool opaque = false;                  // every pixel of the texture has full alpha
    };

    // The edges of a nine-slice picture made at its drawn size, in drawn pixels (all 0 for a whole picture).
    struct Slices {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        friend auto operator<=>(const Slices&, const Slices&) = default;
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

    // The sprite resized once, with a good filter, to width x height pixels (and, with slices, its nine
    // pieces laid out at that size), so that drawing it is a copy pixel for pixel. It is made at once,
    // unless the sprite was asked for at another new size in the previous frame: then its size is
    // changing every frame (a growing piece, a sliding pop-up), a texture is made only for a size asked
    // for in two frames running (or at once with `now`), and until then this answers an empty entry and
    // the caller scales from Find. Textures not drawn for a while are released (EndFrame).
    [[nodiscard]] Entry FindSized(std::string_view path, bool grey, int width, int height, Slices slices,
                                  bool now = false);

    // A texture a draw is about to ask FindSized for.
    struct SizedRequest {
        std::string_view path;
        bool grey = false;
        int width = 0;
        int height = 0;
        Slices slices;
        bool now = false;
    };
    // Makes, all at once on worker threads, what this frame's draws will need and is not made yet: the
    // pictures of the sized textures FindSized would make now, and the sprites drawn scaled (`whole`).
    void Prepare(const std::vector<std::string_view>& whole, const std::vector<SizedRequest>& sized);

    // Whether a sized texture is drawn straight by the sprite's maker at its size (not from its pixels).
    [[nodiscard]] bool DrawnStraight(const SizedRequest& request);
    // Has the registry make the pixels of these sprites, several at once on worker threads.
    void MakePixels(const std::vector<std::string_view>& paths);
    [[nodiscard]] bool OpacityKnown(std::string_view path) const { return opaque_.contains(path); }

    // The registry's sprite at path without its pixels (nullptr when there is none), and whether all its
    // pixels are opaque.
    [[nodiscard]] const SpriteShape* SpriteAt(std::string_view path);
    [[nodiscard]] bool SpriteOpaque(std::string_view path);

    // A 1 x 1 white texture for solid rectangles.
    [[nodiscard]] SDL_Texture* white();

    // The pixel format textures are made in: the window's channel order, with alpha.
    [[nodiscard]] std::uint32_t pixelFormat() const { return format_; }

    // Call once a frame: textures not drawn for a while are released, the oldest sized ones also while
    // they hold more than kSizedBytes, and so are the registry's pixels of sprites no texture was made
    // from for a while (they are made again when a texture needs them).
    void EndFrame();
    // Frames a texture, or a sprite's pixels, may go unused before they are released (two seconds at 60
    // frames a second).
    static constexpr std::uint64_t kKeepFrames = 120;
    // The pixels the sized textures may hold before the least recently drawn go (those drawn in the
    // last frame stay).
    static constexpr std::size_t kSizedBytes = std::size_t{32} << 20;

    [[nodiscard]] std::size_t size() const { return textures_.size() + sized_.size(); }
    [[nodiscard]] std::size_t sizedCount() const { return sized_.size(); }
    [[nodiscard]] std::size_t sizedBytes() const { return sizedBytes_; }
    // The sprites whose pixels the registry holds for this cache.
    [[nodiscard]] std::size_t spritesWithPixels() const { return pixelsUsed_.size(); }
    // Drops every texture (the registry changed, or the renderer is going away).
    void Clear();

  private:
    using TexturePtr = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;
    struct Owned {
        TexturePtr texture;
        const SpriteShape* sprite;
        bool opaque;
        std::uint64_t lastUsed = 0;
    };
    using SizedKey = std::tuple<std::string, bool, int, int, Slices>;
    struct Sized {
        TexturePtr texture;
        const SpriteShape* sprite;
        bool opaque;
        std::uint64_t lastUsed;
        std::size_t bytes;
    };
    // Forgets everything made from an older registry.
    void FollowRegistry();
    // A texture of the picture (its pixels are reordered for the texture on the way).
    [[nodiscard]] Owned Make(Image picture, std::string_view path, const SpriteShape* sprite);
    // The registry's sprite with its pixels (made again if they were released), noted as used this frame.
    [[nodiscard]] const Sprite* Pixels(std::string_view path);
    // True when a sized texture of path would wait (its size changed in the previous frame too).
    [[nodiscard]] bool Resizing(std::string_view path, bool grey) const;
    // The picture of a sized texture drawn straight by the sprite's maker at that size, when it can
    // (a whole picture of its proportions, no bigger than its own give or take two pixels); empty otherwise.
    [[nodiscard]] std::function<Image()> DirectRecipe(std::string_view path, bool grey, int width, int height,
                                                      Slices slices);

    SDL_Renderer* renderer_;
    ResourceRegistry& registry_;
    std::uint32_t format_;
    unsigned generation_;
    std::uint64_t frame_ = 0;
    std::map<std::string, Owned, std::less<>> textures_;
    std::map<SizedKey, Sized> sized_;
    // Sizes asked for once, with the frame they were asked in, waiting to be asked again.
    std::map<SizedKey, std::uint64_t> asked_;
    // The last frame each sprite (and its grey look) was asked for at a size it had no texture of.
    std::map<std::string, std::uint64_t, std::less<>> missed_;
    std::map<std::string, bool, std::less<>> opaque_;
    std::map<std::string, const SpriteShape*, std::less<>> sprites_;
    // Pictures Prepare made for this frame's FindSized calls.
    std::map<SizedKey, Image> prepared_;
    // The last frame the registry's pixels of each sprite were used to make a texture.
    std::map<std::string, std::uint64_t, std::less<>> pixelsUsed_;
    std::size_t sizedBytes_ = 0;
    bool madeTogether_ = false;  // sprites were made on worker threads this frame
    TexturePtr white_;
};

}  // namespace engine
