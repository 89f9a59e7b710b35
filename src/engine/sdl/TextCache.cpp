// Text drawn with SDL_ttf into textures, kept until the text, its size, its colour or its font changes.
#include "engine/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"

namespace engine {
namespace {

// Frames a text may go unused before its texture is released (two seconds at 60 frames a second).
constexpr std::uint64_t kKeepFrames = 120;

void DestroyTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}
void CloseFont(TTF_Font* font) {
    if (font) TTF_CloseFont(font);
}

}  // namespace

std::optional<std::string> CheckFontFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        // DejaVu fonts come with the Debian package; say which one to install.
        if (path.filename().string().rfind("DejaVu", 0) == 0)
            return fmt::format(
                "the font '{}' is missing: install the Debian package fonts-dejavu-core "
                "(sudo apt-get install fonts-dejavu-core) or pass --font PATH",
                path.string());
        return fmt::format("the font '{}' does not exist (see --font)", path.string());
    }
    // SDL_ttf counts its users, so this works whether or not it is already started.
    if (TTF_Init() != 0) return fmt::format("SDL_ttf could not start: {}", TTF_GetError());
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), 16);
    std::optional<std::string> problem;
    if (!font) problem = fmt::format("the font '{}' could not be opened: {}", path.string(), TTF_GetError());
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return problem;
}

TextCache::TextCache(SDL_Renderer* renderer, ResourceRegistry& registry)
    : renderer_(renderer), registry_(registry) {}

TextCache::~TextCache() {
    texts_.clear();
    fonts_.clear();
}

TTF_Font* TextCache::Font(const std::string& fontName, int pixelSize) {
    const auto path = registry_.FontPath(fontName);
    if (!path) return nullptr;
    const auto key = std::make_pair(*path, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(path->string().c_str(), pixelSize);
    if (!font) Log::Error(fmt::format("could not open the font '{}': {}", path->string(), TTF_GetError()));
    // A failed open is remembered as well, so it is reported once.
    return fonts_.emplace(key, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>(font, CloseFont))
        .first->second.get();
}

std::optional<TextCache::Rendered> TextCache::Get(const std::string& text, const std::string& fontName,
                                                  int pixelSize, std::uint8_t r, std::uint8_t g,
                                                  std::uint8_t b, int align) {
    if (text.empty() || pixelSize <= 0) return std::nullopt;
    const std::uint32_t rgb = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    const bool severalLines = text.find('\n') != std::string::npos;
    Key key{text, fontName, pixelSize, rgb, severalLines ? align : 0};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return Rendered{it->second.texture.get(), it->second.width, it->second.height};
    }
    TTF_Font* font = Font(fontName, pixelSize);
    if (!font) return std::nullopt;
    // Wrapping at width 0 breaks lines only at "\n".
    TTF_SetFontWrappedAlign(font, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{r, g, b, 255}, 0);
    if (!surface) {
        Log::Warning(fmt::format("could not draw the text '{}': {}", text, TTF_GetError()));
        return std::nullopt;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return std::nullopt;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++renders_;
    texts_.emplace(std::move(key), Entry{{texture, DestroyTexture}, w, h, frame_});
    return Rendered{texture, w, h};
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        it = frame_ - it->second.lastUsed > kKeepFrames ? texts_.erase(it) : std::next(it);
    }
}

}  // namespace engine
