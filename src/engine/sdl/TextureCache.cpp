// GPU textures made from the registry's sprites, by resource path: in the window's own pixel format, at
// halved sizes for scaled draws, and at the exact pixel size a sprite keeps being drawn at.
#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <fmt/format.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/image/Resample.h"
#include "engine/render/ResourceRegistry.h"

namespace engine {
namespace {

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

// The sprite's picture at width x height (sliced, or resized whole), in grey when asked.
Image PictureAt(const Sprite& sprite, bool grey, int width, int height, const TextureCache::Slices& slices) {
    const Image source = grey ? Desaturated(sprite.image) : sprite.image;
    return slices != TextureCache::Slices{} ? SlicedAt(source, sprite.info.border, width, height, slices)
                                            : ResizeSmooth(source, width, height);
}

// Pictures made on worker threads are freed into those threads' malloc arenas, and whole free pages
// inside a heap stay resident: glibc gives them back to the system only when asked.
void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Runs the jobs, several at once on worker threads (the calling thread works too).
void RunTogether(const std::vector<std::function<void()>>& jobs) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
#ifdef __EMSCRIPTEN__
    const std::size_t helpers = 0;  // a page without shared memory has no threads
#else
    const std::size_t helpers = std::min<std::size_t>(
        {jobs.size() > 0 ? jobs.size() - 1 : 0, std::max(1u, std::thread::hardware_concurrency()) - 1, 7});
#endif
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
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
    prepared_.clear();
    pixelsUsed_.clear();
    sizedBytes_ = 0;
    white_.reset();
}

TextureCache::Owned TextureCache::Make(Image picture, std::string_view path, const SpriteShape* sprite) {
    const bool opaque = IsOpaque(picture);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, picture.width(), picture.height());
    if (texture) {
        // The window's usual orders are RGBA's bytes as they are or with red and blue swapped: the
        // picture is turned in place, without a second copy of its pixels.
        std::uint8_t* p = picture.data();
        const std::size_t bytes = picture.bytes().size();
        if (format_ == SDL_PIXELFORMAT_BGRA32) {
            for (std::size_t i = 0; i < bytes; i += 4) std::swap(p[i], p[i + 2]);
        } else if (format_ != SDL_PIXELFORMAT_RGBA32) {
            std::vector<std::uint8_t> converted(bytes);
            if (SDL_ConvertPixels(picture.width(), picture.height(), SDL_PIXELFORMAT_RGBA32, p,
                                  picture.pitch(), format_, converted.data(), picture.pitch()) == 0)
                std::memcpy(p, converted.data(), bytes);
        }
        SDL_UpdateTexture(texture, nullptr, p, picture.pitch());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        Log::Error(fmt::format("could not make a texture for '{}': {}", path, SDL_GetError()));
    }
    return Owned{{texture, DestroyTexture}, sprite, opaque, frame_};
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
    prepared_.clear();
    pixelsUsed_.clear();
    sizedBytes_ = 0;
    generation_ = registry_.generation();
}

const Sprite* TextureCache::Pixels(std::string_view path) {
    const Sprite* sprite = registry_.FindSprite(path);
    if (!sprite || sprite->image.empty()) return nullptr;
    if (const auto it = pixelsUsed_.find(path); it != pixelsUsed_.end()) {
        it->second = frame_;
    } else {
        pixelsUsed_.emplace(std::string(path), frame_);
    }
    return sprite;
}

bool TextureCache::Resizing(std::string_view path, bool grey) const {
    const auto missed = missed_.find(fmt::format("{}:{}", grey ? "grey" : "", path));
    return missed != missed_.end() && missed->second + 1 == frame_;
}

std::function<Image()> TextureCache::DirectRecipe(std::string_view path, bool grey, int width, int height,
                                                  Slices slices) {
    if (slices != Slices{}) return {};
    const SpriteShape* shape = SpriteAt(path);
    if (!shape || shape->width <= 0 || shape->height <= 0) return {};
    // Drawn larger, the sprite's own pixels are resized: a backdrop needs them anyway (its opacity is
    // judged from them before anything is made), and most art costs more to draw than to resize.
    if (width > shape->width + 2 || height > shape->height + 2) return {};
    // A maker lays its picture out for the sprite's own proportions: drawn stretched, the picture is
    // its own pixels resized (rounded corners squeezed, not redrawn rounder).
    const double across = static_cast<double>(width) / shape->width;
    if (std::abs(across * shape->height - height) > 2.0) return {};
    std::function<Image()> recipe = registry_.SpriteRecipeAt(path, width, height);
    if (!recipe || !grey) return recipe;
    return [recipe = std::move(recipe)] { return Desaturated(recipe()); };
}

bool TextureCache::DrawnStraight(const SizedRequest& r) {
    FollowRegistry();
    return static_cast<bool>(DirectRecipe(r.path, r.grey, r.width, r.height, r.slices));
}

void TextureCache::MakePixels(const std::vector<std::string_view>& paths) {
    FollowRegistry();
    std::vector<std::string> todo;
    for (std::string_view path : paths)
        if (std::find(todo.begin(), todo.end(), path) == todo.end()) todo.emplace_back(path);
    registry_.MakeSprites(todo);
    madeTogether_ = true;
    for (const std::string& path : todo)
        if (SpriteAt(path)) (void)Pixels(path);  // noted, so they are let go once unused
}

void TextureCache::Prepare(const std::vector<std::string_view>& whole,
                           const std::vector<SizedRequest>& sized) {
    FollowRegistry();
    std::vector<std::string> needPixels;
    const auto needs = [&](std::string_view path) {
        if (std::find(needPixels.begin(), needPixels.end(), path) == needPixels.end())
            needPixels.emplace_back(path);
    };
    for (std::string_view path : whole)
        if (!sprites_.contains(path)) needs(path);
    // The sized pictures FindSized would make this frame: drawn straight at their size, or from the pixels.
    struct Job {
        SizedKey key;
        std::function<Image()> recipe;
    };
    std::vector<Job> jobs;
    for (const SizedRequest& r : sized) {
        if (r.width <= 0 || r.height <= 0 || (!r.now && Resizing(r.path, r.grey))) continue;
        SizedKey key{std::string(r.path), r.grey, r.width, r.height, r.slices};
        if (sized_.contains(key) || prepared_.contains(key) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; }))
            continue;
        std::function<Image()> recipe = DirectRecipe(r.path, r.grey, r.width, r.height, r.slices);
        if (!recipe) needs(r.path);
        jobs.push_back({std::move(key), std::move(recipe)});
    }
    if (needPixels.size() > 1) {
        registry_.MakeSprites(needPixels);
        madeTogether_ = true;
    }
    // Seen now, so a sprite drawn whole is asked for once, not again each time its pixels were let go.
    for (std::string_view path : whole) (void)SpriteAt(path);
    for (Job& job : jobs) {
        if (job.recipe) continue;
        const Sprite* sprite = Pixels(std::get<0>(job.key));
        if (!sprite) continue;
        job.recipe = [sprite, key = job.key] {
            return PictureAt(*sprite, std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key));
        };
    }
    std::erase_if(jobs, [](const Job& job) { return !job.recipe; });
    if (jobs.size() < 2) return;  // one is made as quickly where it is needed
    std::vector<Image> pictures(jobs.size());
    std::vector<std::function<void()>> work;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        work.emplace_back([&, i] { pictures[i] = jobs[i].recipe(); });
    RunTogether(work);
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (!pictures[i].empty()) prepared_.emplace(std::move(jobs[i].key), std::move(pictures[i]));
}

const SpriteShape* TextureCache::SpriteAt(std::string_view path) {
    FollowRegistry();
    if (const auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    return sprites_.emplace(std::string(path), registry_.FindSpriteShape(path)).first->second;
}

bool TextureCache::SpriteOpaque(std::string_view path) {
    FollowRegistry();
    if (const auto it = opaque_.find(path); it != opaque_.end()) return it->second;
    const Sprite* sprite = SpriteAt(path) ? Pixels(path) : nullptr;
    const bool opaque = sprite && IsOpaque(sprite->image);
    opaque_.emplace(std::string(path), opaque);
    return opaque;
}

TextureCache::Entry TextureCache::Find(std::string_view path, bool grey, int level) {
    FollowRegistry();
    level = std::clamp(level, 0, kMaxLevel);
    const std::string key = fmt::format("{}{}:{}", grey ? "grey" : "", level, path);
    if (const auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.texture.get(), it->second.sprite, it->second.opaque};
    }
    const SpriteShape* shape = SpriteAt(path);
    const Sprite* sprite = shape ? Pixels(path) : nullptr;
    Owned owned{{nullptr, DestroyTexture}, shape, false, frame_};
    if (sprite) {
        Image picture = grey ? Desaturated(sprite->image) : sprite->image;
        for (int k = 0; k < level && (picture.width() > 1 || picture.height() > 1); ++k)
            picture = Halved(picture);
        owned = Make(std::move(picture), path, shape);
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
    const SpriteShape* shape = SpriteAt(path);
    if (!shape) return {};
    Image picture;
    if (auto prepared = prepared_.find(key); prepared != prepared_.end()) {
        picture = std::move(prepared->second);
        prepared_.erase(prepared);
    } else if (std::function<Image()> recipe = DirectRecipe(path, grey, width, height, slices)) {
        picture = recipe();
    } else if (const Sprite* sprite = Pixels(path)) {
        picture = PictureAt(*sprite, grey, width, height, slices);
    }
    if (picture.empty()) return {};
    const std::size_t bytes = picture.bytes().size();
    Owned made = Make(std::move(picture), path, shape);
    sizedBytes_ += bytes;
    const Sized& kept =
        sized_.emplace(std::move(key), Sized{std::move(made.texture), shape, made.opaque, frame_, bytes})
            .first->second;
    return {kept.texture.get(), kept.sprite, kept.opaque};
}

void TextureCache::EndFrame() {
    ++frame_;
    // Memory is given back after a frame that let pictures or textures go.
    bool released = !prepared_.empty() || madeTogether_;
    madeTogether_ = false;
    prepared_.clear();
    const auto drop = [this, &released](auto it) {
        sizedBytes_ -= it->second.bytes;
        released = true;
        return sized_.erase(it);
    };
    for (auto it = sized_.begin(); it != sized_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? drop(it) : std::next(it);
    // Over the budget, the least recently drawn go first; what the last frame drew stays.
    while (sizedBytes_ > kSizedBytes) {
        const auto oldest = std::min_element(sized_.begin(), sized_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        if (oldest == sized_.end() || oldest->second.lastUsed + 1 >= frame_) break;
        drop(oldest);
    }
    // Textures of missing sprites stay, so that each is reported once.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture && frame_ - it->second.lastUsed > kKeepFrames) {
            it = textures_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    for (auto it = pixelsUsed_.begin(); it != pixelsUsed_.end();) {
        if (frame_ - it->second > kKeepFrames) {
            registry_.ReleasePixels(it->first);
            released = true;
            it = pixelsUsed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = asked_.begin(); it != asked_.end();)
        it = frame_ - it->second > 1 ? asked_.erase(it) : std::next(it);
    for (auto it = missed_.begin(); it != missed_.end();)
        it = frame_ - it->second > 1 ? missed_.erase(it) : std::next(it);
    if (released) GiveBackFreedMemory();
}

}  // namespace engine
