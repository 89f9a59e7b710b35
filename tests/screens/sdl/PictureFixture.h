// What the headless picture tests share: a hidden software window with the catalog's art, frames read back,
// saved as PNG files and probed at world points.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/MediaFiles.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TextCache.h"
#include "presentation/art/ArtCatalog.h"

namespace testing_support {

// The pictures are taken at the game's portrait size.
inline constexpr int kPictureWidth = 540;
inline constexpr int kPictureHeight = 960;

// Half: 50 pixels a world unit, plenty for a 540-pixel-wide window. Full: the catalog's own size, as the game
// binary registers it.
enum class ArtSize { Half, Full };
// Whether texts get the default font; a test that draws no text can leave it out.
enum class TextFont { Default, None };

inline void RegisterCatalogArt(engine::ResourceRegistry& registry, ArtSize size) {
    const bool half = size == ArtSize::Half;
    const float scale = half ? 0.5f : 1.0f;
    for (const blockhat::art::SpriteSpec& spec : blockhat::art::ArtCatalog::Sprites()) {
        const blockhat::art::SpriteSpec* kept = &spec;
        const int slice = half ? spec.sliceBorder / 2 : spec.sliceBorder;
        const engine::SliceBorder border{slice, slice, slice, slice};
        // As the game registers its art: a maker that draws at any size, with the natural size.
        const auto scaled = [scale](int base) {
            return std::max(1, static_cast<int>(std::lround(static_cast<float>(base) * scale)));
        };
        const engine::SpriteInfo info{blockhat::art::ArtCatalog::kPixelsPerUnit * scale, border};
        registry.RegisterSprite(
            spec.path, [kept](int width, int height) { return kept->make(width, height); },
            scaled(spec.width), scaled(spec.height), info, spec.drawsScaled);
    }
}

// The summed difference of two colours' channels.
[[nodiscard]] inline int ColourDistance(engine::Rgba8 a, engine::Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The pixel of a world point as the camera sees it (image rows run down from the top).
[[nodiscard]] inline engine::Rgba8 PixelAt(const engine::Image& image, const engine::Camera& camera,
                                           engine::Vec2 world) {
    const engine::Vec2 screen = camera.WorldToScreenPoint(world);
    return image.Get(static_cast<int>(screen.x),
                     static_cast<int>(static_cast<float>(kPictureHeight) - screen.y));
}

// Saves a picture under its name in BLOCKHAT_SCREENSHOT_DIR when that is set, else in `fallbackFolder`.
[[nodiscard]] inline bool SavePicture(const engine::Image& picture, const std::string& name,
                                      const std::filesystem::path& fallbackFolder) {
    const char* outFolder = std::getenv("BLOCKHAT_SCREENSHOT_DIR");
    const std::filesystem::path file = (outFolder ? std::filesystem::path(outFolder) : fallbackFolder) / name;
    return engine::SavePng(picture, file);
}

// A "Main Camera" object tagged as the main camera; the engine must be running.
inline engine::Camera& AddMainCamera() {
    auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    return cameraObject->AddComponent<engine::Camera>();
}

// The night sky behind everything, large enough to fill the screen.
inline void AddNightSky() {
    auto background = engine::GameObject::Create("Background");
    auto& sky = background->AddComponent<engine::SpriteRenderer>("Sprites/Background/Night");
    sky.size = {15.4f, 27.4f};
    sky.sortingLayerName = "Background";
}

// SDL started headless, a hidden software window of the picture size and a renderer over the shared registry.
class PictureWindow {
  public:
    // Starts everything, clears the shared registry and registers the art; false with `error` set on failure.
    [[nodiscard]] bool Open(ArtSize size, TextFont font, std::string& error) {
        auto started = engine::SdlContext::Start(engine::SdlContextOptions{true, false}, error);
        if (!started) return false;
        context_.emplace(std::move(*started));
        engine::SdlWindowOptions options;
        options.width = kPictureWidth;
        options.height = kPictureHeight;
        options.software = true;
        options.vsync = false;
        options.hidden = true;
        auto opened = engine::SdlWindow::Open(options, error);
        if (!opened) return false;
        window_.emplace(std::move(*opened));
        engine::Screen::SetSize(kPictureWidth, kPictureHeight);
        auto& registry = engine::ResourceRegistry::Shared();
        registry.Clear();
        RegisterCatalogArt(registry, size);
        if (font == TextFont::Default) registry.SetFontPath("", engine::kDefaultFontPath);
        renderer_ = std::make_unique<engine::SdlRenderer>(window_->renderer(), registry);
        return true;
    }

    // Drops the renderer and the registered art and puts the screen size back.
    void Close() {
        renderer_.reset();
        engine::ResourceRegistry::Shared().Clear();
        engine::Screen::SetSize(540, 960);
    }

    // Draws one frame as the camera sees it and reads it back (an empty image, and a failed check, if not).
    [[nodiscard]] engine::Image Draw(const engine::Camera& camera) {
        renderer_->Draw(engine::RenderList::Build(&camera), camera);
        auto pixels = engine::ReadRenderedPixels(window_->renderer());
        EXPECT_TRUE(pixels.has_value());
        return pixels ? *pixels : engine::Image();
    }

    // For pictures drawn through other paths (a camera of its own).
    [[nodiscard]] engine::SdlRenderer& renderer() { return *renderer_; }
    [[nodiscard]] SDL_Renderer* sdlRenderer() { return window_->renderer(); }

  private:
    std::optional<engine::SdlContext> context_;
    std::optional<engine::SdlWindow> window_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace testing_support
