// Text drawn with SDL_ttf into textures, kept until the text, its size, its colour or its font changes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class ResourceRegistry;

class TextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;  // owned by the cache
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, ResourceRegistry& registry);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a text at a pixel size in an RGB colour (alpha is applied when drawing, so fades do
    // not re-render). Nothing when the font cannot be opened or the text is empty.
    // Lines of a several-line text line up by `align`: -1 left, 0 centre, 1 right.
    [[nodiscard]] std::optional<Rendered> Get(const std::string& text, const std::string& fontName,
                                              int pixelSize, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                              int align = 0);

    // Call once a frame: textures not used for a while are released.
    void EndFrame();

    [[nodiscard]] std::size_t size() const { return texts_.size(); }
    // How many texts were rendered (not found in the cache) since start.
    [[nodiscard]] std::uint64_t renderCount() const { return renders_; }

  private:
    using Key = std::tuple<std::string, std::string, int, std::uint32_t, int>;
    struct Entry {
        std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture;
        int width;
        int height;
        std::uint64_t lastUsed;
    };
    TTF_Font* Font(const std::string& fontName, int pixelSize);

    SDL_Renderer* renderer_;
    ResourceRegistry& registry_;
    std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>> fonts_;
    std::map<Key, Entry> texts_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
};

// Where the default font lives on Debian (package fonts-dejavu-core).
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Checks that a font file exists and opens; for a missing DejaVu font the error names the package to install.
[[nodiscard]] std::optional<std::string> CheckFontFile(const std::filesystem::path& path);

}  // namespace engine
