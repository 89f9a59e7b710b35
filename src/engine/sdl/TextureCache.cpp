// GPU textures made from the registry's sprites, by resource path: in the window's own pixel format, at
// halved sizes for scaled draws, and at the exact pixel size a sprite keeps being drawn at.
#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/image/Resample.h"
#include "engine/render/ResourceRegistry.h"

namespace engine {
namespace {

// Frames a sized texture may go undrawn before it is released (two seconds at 60 frames a second).
constexpr std::uint64_t kKeepFrames = 120;

void DestroyTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

// The format with the window's channel order and an alpha channel, when the renderer takes it: blits
// between equal orders are SDL's fast path, other orders are converted pixel by pixel on every draw.
std::uint32_t TextureFormatFor(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    std::uint32_t wanted =
        window ? SDL_GetWindowPixelFormat(window) : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    switch (wanted) {
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_XBGR8888:
            wanted = SDL_PIXELFORMAT_ABGR8888;
            break;
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_RGBX8888:
            wanted = SDL_PIXELFORMAT_RGBA8888;
            break;
        case SDL_PIXELFORMAT_BGRA8888:
        case SDL_PIXELFORMAT_BGRX8888:
            wanted = SDL_PIXELFORMAT_BGRA8888;
            break;
        default:
            wanted = SDL_PIXELFORMAT_ARGB8888;
            break;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0) return wanted;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == wanted) return wanted;
    return SDL_PIXELFORMAT_ARGB8888;
}

bool IsOpaque(const Image& image) {
    const std::uint8_t* p = image.data();
    const std::size_t count =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    for (std::size_t i = 0; i < count; ++i)
        if (p[i * 4 + 3] != 255) return false;
    return true;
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

// A nine-slice picture laid out at width x height: corners resized by the same factor as the drawn
// border, edges stretched one way, the middle both ways, each piece resized on its own.
Image SlicedAt(const Image& picture, const SliceBorder& border, int width, int height,
               const TextureCache::Slices& slices) {
    const int sx[4] = {0, border.left, picture.width() - border.right, picture.width()};
    const int sy[4] = {0, border.top, picture.height() - border.bottom, picture.height()};
    const int dx[4] = {0, slices.left, width - slices.right, width};
    const int dy[4] = {0, slices.top, height - slices.bottom, height};
    Image out(width, height);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int w = dx[col + 1] - dx[col], h = dy[row + 1] - dy[row];
            if (w <= 0 || h <= 0 || sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row]) continue;
            if (dx[col] < 0 || dx[col + 1] > width || dy[row] < 0 || dy[row + 1] > height) continue;
            const Image piece = ResizeSmooth(
                Crop(picture, sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]), w, h);
            const auto rowBytes = static_cast<std::size_t>(piece.pitch());
            for (int y = 0; y < piece.height(); ++y)
                std::memcpy(
                    out.data() +
                        static_cast<std::size_t>(dy[row] + y) * static_cast<std::size_t>(out.pitch()) +
                        static_cast<std::size_t>(dx[col]) * 4,
                    piece.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        }
    }
    return out;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ResourceRegistry& registry)
    : renderer_(renderer),
      registry_(registry),
      format_(TextureFormatFor(renderer)),
      generation_(registry.generation()),
      white_(nullptr, DestroyTexture) {}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    textures_.clear();
    sized_.clear();
    asked_.clear();
    missed_.clear();
    opaque_.clear();
    sprites_.clear();
    white_.reset();
}

TextureCache::Owned TextureCache::Make(const Image& picture, std::string_view path, const Sprite* sprite) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, picture.width(), picture.height());
    if (texture) {
        std::vector<std::uint8_t> converted(picture.bytes().size());
        if (SDL_ConvertPixels(picture.width(), picture.height(), SDL_PIXELFORMAT_RGBA32, picture.data(),
                              picture.pitch(), format_, converted.data(), picture.pitch()) == 0) {
            SDL_UpdateTexture(texture, nullptr, converted.data(), picture.pitch());
        } else {
            SDL_UpdateTexture(texture, nullptr, picture.data(), picture.pitch());
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        Log::Error(fmt::format("could not make a texture for '{}': {}", path, SDL_GetError()));
    }
    return Owned{{texture, DestroyTexture}, sprite, IsOpaque(picture)};
}

SDL_Texture* TextureCache::white() {
    if (!white_) white_ = std::move(Make(Image(1, 1, Rgba8(255, 255, 255, 255)), "white", nullptr).texture);
    return white_.get();
}

void TextureCache::FollowRegistry() {
    if (registry_.generation() == generation_) return;
    textures_.clear();
    sized_.clear();
    asked_.clear();
    missed_.clear();
    opaque_.clear();
    sprites_.clear();
    generation_ = registry_.generation();
}

void TextureCache::PrepareSprites(const std::vector<DrawItem>& items) {
    FollowRegistry();
    std::vector<std::string> unseen;
    for (const DrawItem& item : items) {
        if (item.kind != DrawItem::Kind::Sprite || sprites_.contains(item.sprite)) continue;
        if (std::find(unseen.begin(), unseen.end(), item.sprite) == unseen.end())
            unseen.push_back(item.sprite);
    }
    if (unseen.size() > 1) registry_.MakeSprites(unseen);
}

const Sprite* TextureCache::SpriteAt(std::string_view path) {
    FollowRegistry();
    if (const auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    return sprites_.emplace(std::string(path), registry_.FindSprite(path)).first->second;
}

bool TextureCache::SpriteOpaque(std::string_view path) {
    FollowRegistry();
    if (const auto it = opaque_.find(path); it != opaque_.end()) return it->second;
    const Sprite* sprite = SpriteAt(path);
    const bool opaque = sprite && !sprite->image.empty() && IsOpaque(sprite->image);
    opaque_.emplace(std::string(path), opaque);
    return opaque;
}

TextureCache::Entry TextureCache::Find(std::string_view path, bool grey, int level) {
    FollowRegistry();
    level = std::clamp(level, 0, kMaxLevel);
    const std::string key = fmt::format("{}{}:{}", grey ? "grey" : "", level, path);
    if (const auto it = textures_.find(key); it != textures_.end())
        return {it->second.texture.get(), it->second.sprite, it->second.opaque};
    const Sprite* sprite = registry_.FindSprite(path);
    Owned owned{{nullptr, DestroyTexture}, sprite, false};
    if (sprite) {
        Image picture = grey ? Desaturated(sprite->image) : sprite->image;
        for (int k = 0; k < level && (picture.width() > 1 || picture.height() > 1); ++k)
            picture = Halved(picture);
        owned = Make(picture, path, sprite);
    } else {
        Log::Warning(fmt::format("no sprite at '{}'", path));
    }
    // Missing sprites are remembered too, so the warning comes once and the lookup stays cheap.
    const Owned& kept = textures_.emplace(key, std::move(owned)).first->second;
    return {kept.texture.get(), kept.sprite, kept.opaque};
}

TextureCache::Entry TextureCache::FindSized(std::string_view path, bool grey, int width, int height,
                                            Slices slices, bool now) {
    FollowRegistry();
    if (width <= 0 || height <= 0) return {};
    SizedKey key{std::string(path), grey, width, height, slices};
    if (const auto it = sized_.find(key); it != sized_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.texture.get(), it->second.sprite, it->second.opaque};
    }
    // A sprite that was asked for at a new size in the previous frame too is changing size (a growing
    // piece, a sliding pop-up): its sizes are made only once one is asked for in two frames running, and
    // until then the caller scales. Otherwise the texture is made at once.
    const std::string pathKey = fmt::format("{}:{}", grey ? "grey" : "", path);
    const auto [missed, firstMiss] = missed_.try_emplace(pathKey, frame_);
    const bool resizing = !firstMiss && missed->second + 1 == frame_;
    if (missed->second != frame_) missed->second = frame_;
    if (resizing && !now) {
        const auto [asked, first] = asked_.try_emplace(key, frame_);
        if (first || asked->second + 1 != frame_) {
            asked->second = frame_;
            return {};
        }
        asked_.erase(asked);
    }
    const Sprite* sprite = registry_.FindSprite(path);
    if (!sprite || sprite->image.empty()) return {};
    const Image source = grey ? Desaturated(sprite->image) : sprite->image;
    const bool sliced = slices != Slices{};
    const Image picture = sliced ? SlicedAt(source, sprite->info.border, width, height, slices)
                                 : ResizeSmooth(source, width, height);
    Owned made = Make(picture, path, sprite);
    const Sized& kept =
        sized_.emplace(std::move(key), Sized{std::move(made.texture), sprite, made.opaque, frame_})
            .first->second;
    return {kept.texture.get(), kept.sprite, kept.opaque};
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = sized_.begin(); it != sized_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? sized_.erase(it) : std::next(it);
    for (auto it = asked_.begin(); it != asked_.end();)
        it = frame_ - it->second > 1 ? asked_.erase(it) : std::next(it);
    for (auto it = missed_.begin(); it != missed_.end();)
        it = frame_ - it->second > 1 ? missed_.erase(it) : std::next(it);
}

}  // namespace engine
