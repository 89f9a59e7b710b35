// The one place every sprite, sound clip and font is reached through, by its resource path.
#include "engine/render/ResourceRegistry.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <thread>

#include "engine/Log.h"

namespace engine {
namespace {

// Turns resource paths into sprites and clips by running a stored maker or decoding an override
// file on first lookup, then keeping the result in a map entry per path. A lookup tries the kept
// result, then goes through OverrideFile, EntryFor and Make, and either stores what came out or
// marks the entry failed until it is registered anew or the assets folder is set. Registering a
// sprite raises generation_, registering a clip does not. No lock guards the maps, so work meant
// for other threads leaves as recipes that own copies of what they need.
bool IsEmpty(const Image& image) {
    return image.empty();
}
bool IsEmpty(const SoundClip& clip) {
    return !clip.valid();
}

// Looks up (or, for an override-only path, creates) the entry of path. Answers the entry to make, or
// nullptr when there is nothing at path.
template <class Map>
typename Map::mapped_type* EntryFor(Map& map, std::string_view path, bool hasFile) {
    auto it = map.find(path);
    if (it == map.end()) {
        if (!hasFile) return nullptr;
        // An entry added here has no maker, which is how ForgetMade later tells an override-only
        // path from a registered one.
        it = map.emplace(std::string(path), typename Map::mapped_type{}).first;
    }
    return &it->second;
}

// Makes a resource: the override file first, then the maker. Answers nothing when neither gives one.
template <class T, class Loader, class Maker>
std::optional<T> Make(std::string_view path, const std::optional<std::filesystem::path>& file,
                      const Loader& loader, const Maker& maker, std::string_view kind) {
    if (file && loader) {
        // A file that decodes to an empty resource counts as unreadable and falls through to the
        // maker. With a file but no loader, this step is skipped without a warning.
        if (auto loaded = loader(*file); loaded && !IsEmpty(*loaded)) return loaded;
        Log::Warning(
            fmt::format("could not read the {} override '{}'; using the built-in one", kind, file->string()));
    }
    if (maker) {
        T made = maker();
        if (!IsEmpty(made)) return made;
        Log::Error(fmt::format("the {} '{}' could not be made", kind, path));
    }
    return std::nullopt;
}

}  // namespace

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Segments are compared whole, so "a/../b" is refused at its second segment while "a..b"
    // passes. After a trailing separator start equals the size, where substr still gives an empty
    // piece; one step further it would throw, hence the bound.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

ResourceRegistry& ResourceRegistry::Shared() {
    static ResourceRegistry registry;
    return registry;
}

void ResourceRegistry::RegisterSprite(std::string path, ImageMaker maker, SpriteInfo info) {
    assert(maker && "RegisterSprite needs a maker");
    auto& entry = sprites_[std::move(path)];
    // Resetting the whole entry also drops a made sprite and an earlier failure, so pointers
    // FindSprite gave out for this path end here.
    entry = {};
    entry.maker = std::move(maker);
    entry.info = info;
    ++generation_;
}

void ResourceRegistry::RegisterSprite(std::string path, SizedImageMaker maker, int width, int height,
                                      SpriteInfo info, bool drawsScaled) {
    assert(maker && "RegisterSprite needs a maker");
    // The inner registration resets the entry, so the sized fields can be filled in only after it.
    // The closure takes its own copy of maker because the original is moved into sizedMaker below.
    RegisterSprite(path, ImageMaker([maker, width, height] { return maker(width, height); }), info);
    SpriteEntry& entry = sprites_.find(path)->second;
    entry.sizedMaker = std::move(maker);
    entry.declared = SpriteShape{width, height, info};
    entry.drawsScaled = drawsScaled;
    // Without an override file the size is known before anything is drawn. With one it stays
    // unset, since the file may have other dimensions, and FindSpriteShape then has to go through
    // FindSprite.
    if (!OverrideFile(path, ".png")) entry.shape = entry.declared;
}

bool ResourceRegistry::HasPixels(const SpriteEntry& entry) {
    // A made picture is never empty (an empty one counts as failed), so an empty one was let go.
    return entry.made && !entry.made->image.empty();
}

const Sprite& ResourceRegistry::Keep(SpriteEntry& entry, Image image) {
    // Measured before image is moved from on the next line. The picture's real size replaces a
    // declared one.
    entry.shape = SpriteShape{image.width(), image.height(), entry.info};
    entry.made = Sprite{std::move(image), entry.info};
    return *entry.made;
}

void ResourceRegistry::RegisterSprite(std::string path, Image image, SpriteInfo info) {
    RegisterSprite(std::move(path), ImageMaker([image = std::move(image)] { return image; }), info);
}

void ResourceRegistry::RegisterClip(std::string path, ClipMaker maker) {
    assert(maker && "RegisterClip needs a maker");
    auto& entry = clips_[std::move(path)];
    entry = {};
    entry.maker = std::move(maker);
}

void ResourceRegistry::RegisterClip(std::string path, SoundClip clip) {
    RegisterClip(std::move(path), ClipMaker([clip = std::move(clip)] { return clip; }));
}

void ResourceRegistry::SetAssetsFolder(std::filesystem::path folder, ImageFileLoader imageLoader,
                                       ClipFileLoader clipLoader) {
    assetsFolder_ = std::move(folder);
    imageLoader_ = std::move(imageLoader);
    clipLoader_ = std::move(clipLoader);
    // Comes last because ForgetMade looks for override files in the new folder to decide which
    // declared shapes still hold.
    ForgetMade();
}

void ResourceRegistry::ForgetMade() {
    // Entries that only existed because of an override file go; registered makers stay.
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (!it->second.maker) {
            it = sprites_.erase(it);
        } else {
            SpriteEntry& entry = it->second;
            entry.made.reset();
            // A sized maker's shape holds unless an override file now stands in its place.
            entry.shape.reset();
            if (entry.declared && !OverrideFile(it->first, ".png")) entry.shape = entry.declared;
            entry.failed = false;
            ++it;
        }
    }
    for (auto it = clips_.begin(); it != clips_.end();) {
        if (!it->second.maker) {
            it = clips_.erase(it);
        } else {
            it->second.made.reset();
            it->second.failed = false;
            ++it;
        }
    }
    ++generation_;
}

std::optional<std::filesystem::path> ResourceRegistry::OverrideFile(std::string_view path,
                                                                    std::string_view extension) const {
    if (assetsFolder_.empty() || !IsSafeResourcePath(path)) return std::nullopt;
    std::filesystem::path file =
        assetsFolder_ / std::filesystem::path(std::string(path) + std::string(extension));
    // With an error_code, a file system error reads as no file instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

bool ResourceRegistry::HasSprite(std::string_view path) const {
    if (const auto it = sprites_.find(path); it != sprites_.end() && !it->second.failed) return true;
    return OverrideFile(path, ".png").has_value();
}

bool ResourceRegistry::HasClip(std::string_view path) const {
    if (const auto it = clips_.find(path); it != clips_.end() && !it->second.failed) return true;
    return OverrideFile(path, ".wav").has_value();
}

const Sprite* ResourceRegistry::FindSprite(std::string_view path) {
    // A kept sprite is answered without touching the file system. Released pixels fail this test,
    // so the steps below make them again inside the same Sprite object.
    if (const auto it = sprites_.find(path); it != sprites_.end() && HasPixels(it->second))
        return &*it->second.made;
    const auto file = OverrideFile(path, ".png");
    SpriteEntry* entry = EntryFor(sprites_, path, file.has_value());
    if (!entry || entry->failed) return nullptr;
    if (auto image = Make<Image>(path, file, imageLoader_, entry->maker, "sprite"))
        return &Keep(*entry, std::move(*image));
    // Remembered so that later calls stop at the check above instead of running the maker and
    // logging again.
    entry->failed = true;
    return nullptr;
}

const SpriteShape* ResourceRegistry::FindSpriteShape(std::string_view path) {
    if (const auto it = sprites_.find(path); it != sprites_.end() && it->second.shape && !it->second.failed)
        return &*it->second.shape;
    if (!FindSprite(path)) return nullptr;
    // Both ways FindSprite can succeed have been through Keep, which sets shape, so there is an
    // entry and a shape to point at.
    return &*sprites_.find(path)->second.shape;
}

void ResourceRegistry::ReleasePixels(std::string_view path) {
    const auto it = sprites_.find(path);
    if (it == sprites_.end() || !HasPixels(it->second)) return;
    // A picture handed in as it is (no maker, no file) could not be made again.
    if (!it->second.maker && !OverrideFile(path, ".png")) return;
    // The sprite stays where it is (pointers to it hold), with no pixels until it is made again.
    it->second.made->image = Image();
}

std::function<Image()> ResourceRegistry::SpriteRecipeAt(std::string_view path, int width, int height) const {
    const auto it = sprites_.find(path);
    if (it == sprites_.end() || !it->second.sizedMaker || it->second.failed || width <= 0 || height <= 0)
        return {};
    const SpriteShape& natural = *it->second.declared;
    // For a 100x40 panel that does not scale, 102x38 still gets a recipe and 103x40 does not.
    if (!it->second.drawsScaled &&
        (std::abs(width - natural.width) > 2 || std::abs(height - natural.height) > 2))
        return {};
    if (OverrideFile(path, ".png")) return {};
    // Captured by value, so the recipe keeps working if the entry is replaced or cleared
    // meanwhile.
    return [maker = it->second.sizedMaker, width, height] { return maker(width, height); };
}

const SoundClip* ResourceRegistry::FindClip(std::string_view path) {
    if (const auto it = clips_.find(path); it != clips_.end() && it->second.made) return &*it->second.made;
    const auto file = OverrideFile(path, ".wav");
    ClipEntry* entry = EntryFor(clips_, path, file.has_value());
    if (!entry || entry->failed) return nullptr;
    if (auto clip = Make<SoundClip>(path, file, clipLoader_, entry->maker, "sound clip")) {
        entry->made = std::move(*clip);
        return &*entry->made;
    }
    entry->failed = true;
    return nullptr;
}

void ResourceRegistry::MakeSprites(const std::vector<std::string>& paths) {
    std::vector<SpriteEntry*> todo;
    for (const std::string& path : paths) {
        const auto it = sprites_.find(path);
        if (it == sprites_.end() || HasPixels(it->second) || it->second.failed || !it->second.maker) continue;
        if (OverrideFile(path, ".png")) continue;
        // A path listed twice gets one slot, so its maker does not run on two threads at once.
        if (std::find(todo.begin(), todo.end(), &it->second) == todo.end()) todo.push_back(&it->second);
    }
    if (todo.size() < 2) return;  // one is made as quickly where it is needed
    std::vector<Image> made(todo.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // next++ gives each index to one thread, which writes only that slot of made. The vector
        // already has its full size, so the slots need no lock.
        for (std::size_t i = next++; i < todo.size(); i = next++) made[i] = todo[i]->maker();
    };
#ifdef __EMSCRIPTEN__
    const std::size_t helpers = 0;  // a page without shared memory has no threads
#else
    // The calling thread works too, so one is taken off both sides: three sprites on eight
    // hardware threads give min(2, 7) = 2 helpers. hardware_concurrency may answer 0, and max
    // keeps the subtraction from wrapping.
    const std::size_t helpers =
        std::min<std::size_t>(todo.size() - 1, std::max(1u, std::thread::hardware_concurrency()) - 1);
#endif
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::min<std::size_t>(helpers, 7); ++t) threads.emplace_back(work);
    work();
    // Entries are changed only once the helpers have finished, and on the calling thread alone.
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < todo.size(); ++i) {
        // An empty picture is left to FindSprite, which reports it.
        if (!made[i].empty()) Keep(*todo[i], std::move(made[i]));
    }
}

std::function<std::optional<SoundClip>()> ResourceRegistry::ClipRecipe(std::string_view path) const {
    const auto it = clips_.find(path);
    if (it != clips_.end() && it->second.made) return [clip = *it->second.made] { return clip; };
    const auto file = OverrideFile(path, ".wav");
    // A clip that failed before still gets a recipe when a file is there, since Make starts with
    // the file.
    if (!file && (it == clips_.end() || !it->second.maker || it->second.failed)) return {};
    ClipMaker maker = it != clips_.end() ? it->second.maker : ClipMaker();
    // The path is copied into a string because the view may not outlive this call. What the recipe
    // makes is not stored in the entry, so a later FindClip makes the clip itself.
    return [name = std::string(path), file, loader = clipLoader_, maker = std::move(maker)] {
        return Make<SoundClip>(name, file, loader, maker, "sound clip");
    };
}

std::vector<std::string> ResourceRegistry::SpritePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : sprites_) {
        if (entry.maker) paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> ResourceRegistry::ClipPaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : clips_) {
        if (entry.maker) paths.push_back(path);
    }
    return paths;
}

void ResourceRegistry::SetFontPath(std::string name, std::filesystem::path path) {
    fonts_[std::move(name)] = std::move(path);
}

std::optional<std::filesystem::path> ResourceRegistry::FontPath(std::string_view name) const {
    if (const auto it = fonts_.find(name); it != fonts_.end()) return it->second;
    if (!name.empty()) {
        if (const auto fallback = fonts_.find(""); fallback != fonts_.end()) return fallback->second;
    }
    return std::nullopt;
}

void ResourceRegistry::Clear() {
    sprites_.clear();
    clips_.clear();
    fonts_.clear();
    assetsFolder_.clear();
    imageLoader_ = {};
    clipLoader_ = {};
    // Counted on rather than set back to zero, so a front end comparing numbers still sees a
    // change.
    ++generation_;
}

}  // namespace engine
