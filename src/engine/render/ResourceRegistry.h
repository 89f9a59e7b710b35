// The one place every sprite, sound clip and font is reached through, by its resource path.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SoundClip.h"
#include "engine/render/Sprite.h"

namespace engine {

// Resources are registered as makers (functions that draw or synthesise them) and made on first use,
// then kept (a sprite's pixels until ReleasePixels: a front end that has made its textures needs them no
// more, and they are made again when asked for). When an assets folder is set, a file "<assets>/<path>.png"
// (sprites) or "<assets>/<path>.wav" (clips) takes precedence over the maker of the same path, and also makes
// a path exist that has no maker. File decoding is handed in by the front end (the engine itself reads no
// image formats).
//
// Paths are the game's resource paths, e.g. "Skin Shape/1010/0_0"; they must be relative and must not
// climb out of the assets folder ("..", absolute paths are refused).
class ResourceRegistry {
  public:
    using ImageMaker = std::function<Image()>;
    using SizedImageMaker = std::function<Image(int width, int height)>;
    using ClipMaker = std::function<SoundClip()>;
    using ImageFileLoader = std::function<std::optional<Image>(const std::filesystem::path&)>;
    using ClipFileLoader = std::function<std::optional<SoundClip>(const std::filesystem::path&)>;

    // The process-wide registry the game and the front end share.
    static ResourceRegistry& Shared();

    // A sprite drawn by maker on first use; an override file keeps the info (size, border) given here.
    void RegisterSprite(std::string path, ImageMaker maker, SpriteInfo info = {});
    void RegisterSprite(std::string path, Image image, SpriteInfo info = {});
    // A sprite whose maker draws it at any size: width x height pixels is its natural size (what
    // FindSprite makes), and a front end may have it drawn straight at the size it is shown at
    // (SpriteRecipeAt) instead of resizing those pixels. `drawsScaled`: the maker draws the same picture
    // scaled at another size of the same proportions (false: a panel whose corners keep their pixel
    // size, which is drawn straight only at its natural size, give or take two pixels).
    void RegisterSprite(std::string path, SizedImageMaker maker, int width, int height, SpriteInfo info = {},
                        bool drawsScaled = true);
    void RegisterClip(std::string path, ClipMaker maker);
    void RegisterClip(std::string path, SoundClip clip);

    // Sets (or, with an empty folder, clears) the override folder and its decoders. Forgets made
    // resources so the next lookup sees the files.
    void SetAssetsFolder(std::filesystem::path folder, ImageFileLoader imageLoader,
                         ClipFileLoader clipLoader);

    // True when a sprite exists at path: a maker or an override file.
    [[nodiscard]] bool HasSprite(std::string_view path) const;
    [[nodiscard]] bool HasClip(std::string_view path) const;

    // The sprite or clip at path, made (or read) on first use; nullptr when none exists or it could not
    // be made (logged once). The pointer stays valid until the registry is cleared or re-pointed.
    [[nodiscard]] const Sprite* FindSprite(std::string_view path);
    // The size and info of the sprite at path without its pixels: known from the registration of a sized
    // maker, else from the first making (which this does when needed). nullptr when there is none. The
    // pointer stays valid until the registry is cleared or re-pointed.
    [[nodiscard]] const SpriteShape* FindSpriteShape(std::string_view path);
    // Lets go of the pixels of the sprite at path (its shape is kept); the next FindSprite makes them
    // again from the maker or the override file. Pointers from FindSprite stay valid but show no pixels
    // until then.
    void ReleasePixels(std::string_view path);
    // The making of the sprite at path at width x height pixels as a function that no longer touches the
    // registry (it may run on another thread): empty unless the sprite has a sized maker that draws it
    // alike at that size and no override file.
    [[nodiscard]] std::function<Image()> SpriteRecipeAt(std::string_view path, int width, int height) const;
    [[nodiscard]] const SoundClip* FindClip(std::string_view path);
    // The making of the clip at path as a function that no longer touches the registry, so that it may
    // run on another thread (a long clip synthesised away from the frame loop): the clip made already,
    // else the override file, else the maker. Empty when nothing exists at path.
    [[nodiscard]] std::function<std::optional<SoundClip>()> ClipRecipe(std::string_view path) const;
    // Makes the sprites at these paths that are not made yet, several at once on worker threads (the
    // makers must not share state; the procedural art's do not), so that a first frame needing many
    // waits for the slowest rather than for all of them in turn. Paths with an override file, unknown
    // paths and failed makers are left to FindSprite.
    void MakeSprites(const std::vector<std::string>& paths);

    // Every registered sprite / clip path, sorted (override-only files are not listed).
    [[nodiscard]] std::vector<std::string> SpritePaths() const;
    [[nodiscard]] std::vector<std::string> ClipPaths() const;

    // Increases whenever a sprite may have changed, so a front end knows to drop its textures.
    [[nodiscard]] unsigned generation() const { return generation_; }

    // Fonts by name; "" is the default font every text uses unless it names another.
    void SetFontPath(std::string name, std::filesystem::path path);
    [[nodiscard]] std::optional<std::filesystem::path> FontPath(std::string_view name = "") const;

    // Drops everything (tests use this between cases).
    void Clear();

  private:
    struct SpriteEntry {
        ImageMaker maker;
        SizedImageMaker sizedMaker;  // set when the maker draws at any size
        SpriteInfo info;
        std::optional<SpriteShape> declared;  // the natural size a sized maker was registered with
        bool drawsScaled = false;
        std::optional<Sprite> made;
        std::optional<SpriteShape> shape;  // kept when the pixels are released
        bool failed = false;
    };
    [[nodiscard]] static bool HasPixels(const SpriteEntry& entry);
    // Keeps a made picture as the entry's sprite (in the same place when it was let go), and its shape.
    static const Sprite& Keep(SpriteEntry& entry, Image image);
    struct ClipEntry {
        ClipMaker maker;
        std::optional<SoundClip> made;
        bool failed = false;
    };

    [[nodiscard]] std::optional<std::filesystem::path> OverrideFile(std::string_view path,
                                                                    std::string_view extension) const;
    void ForgetMade();

    std::map<std::string, SpriteEntry, std::less<>> sprites_;
    std::map<std::string, ClipEntry, std::less<>> clips_;
    std::map<std::string, std::filesystem::path, std::less<>> fonts_;
    std::filesystem::path assetsFolder_;
    ImageFileLoader imageLoader_;
    ClipFileLoader clipLoader_;
    unsigned generation_ = 0;
};

// True when path is a relative resource path that stays inside its folder.
[[nodiscard]] bool IsSafeResourcePath(std::string_view path);

}  // namespace engine
