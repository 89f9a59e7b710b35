// Draws the engine's render list with an SDL renderer: sprites, solid rectangles and texts.
#pragma once

#include <cstddef>

#include "engine/Math.h"
#include "engine/render/RenderList.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class ResourceRegistry;

struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t items = 0;
    std::size_t objects = 0;
};

class SdlRenderer {
  public:
    // DejaVu Sans's line height is about 1.164 of its size, so a text of line height L pixels opens the
    // font at L / 1.164.
    static constexpr float kLineHeightPerSize = 1.164f;
    // The font size, in pixels, a text of this line height (world units) opens at.
    [[nodiscard]] static int TextPixelSize(float lineHeight, float pixelsPerUnit);

    SdlRenderer(SDL_Renderer* renderer, ResourceRegistry& registry);

    // Clears the output (bars in the camera's letterbox colour, the layout in its background colour) and
    // draws the list through the camera, clipped to the layout. The output size is the renderer's.
    FrameStats Draw(const RenderList& list, const Camera& camera);
    // Without a camera: only clears to black.
    void Clear();

    // Draws a text at a pixel position (top-left, SDL's y down), for overlays outside the world.
    void DrawOverlayText(const std::string& text, int x, int y, int pixelSize, Color color);

    [[nodiscard]] TextureCache& textures() { return textures_; }
    [[nodiscard]] TextCache& texts() { return texts_; }
    [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }

  private:
    struct View;
    void DrawSprite(const DrawItem& item, const View& view, FrameStats& stats);
    void DrawText(const DrawItem& item, const View& view, FrameStats& stats);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
};

}  // namespace engine
