// Draws the engine's render list with an SDL renderer: sprites, solid rectangles and texts.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderList.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class ResourceRegistry;

struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t items = 0;
    std::size_t objects = 0;
    bool backdropCovered = false;    // an opaque draw covers the whole layout: no camera fill
    std::size_t skippedCovered = 0;  // items under that draw, left out
    std::size_t staticItems = 0;     // items drawn from the cached static picture
    bool staticRedrawn = false;      // the cached static picture was made again this frame
};

// The ways of drawing faster that keep the picture the same to the eye; all on by default. Off, a frame
// is drawn item by item, every sprite scaled from its picture and blended (tests compare the two).
struct DrawingOptions {
    // Opaque sprites and rectangles (no transparent pixel, full alpha) are copied without blending, and
    // what lies under an opaque draw covering the whole layout (the camera's fill under the backdrop) is
    // left out.
    bool opaqueWithoutBlending = true;
    // Sprites are drawn from a texture made at the size they are drawn at, so a frame copies pixels.
    bool exactSizeTextures = true;
    // The items of the static layers (SortingLayers::IsStatic) are drawn once into a picture of the
    // window's size, made again only when one of them, the window size or the camera's colours change.
    bool cacheStaticLayer = true;
};

class SdlRenderer {
  public:
    // DejaVu Sans's line height is about 1.164 of its size, so a text of line height L pixels opens the
    // font at L / 1.164.
    static constexpr float kLineHeightPerSize = 1.164f;
    // The font size, in pixels, a text of this line height (world units) opens at.
    [[nodiscard]] static int TextPixelSize(float lineHeight, float pixelsPerUnit);

    SdlRenderer(SDL_Renderer* renderer, ResourceRegistry& registry);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output (bars in the camera's letterbox colour, the layout in its background colour) and
    // draws the list through the camera, clipped to the layout. The output size is the renderer's. The
    // static picture is kept for the first camera drawn with it; other cameras (share pictures) draw
    // everything item by item.
    FrameStats Draw(const RenderList& list, const Camera& camera);
    // Without a camera: only clears to black.
    void Clear();

    // Draws a text at a pixel position (top-left, SDL's y down), for overlays outside the world.
    void DrawOverlayText(const std::string& text, int x, int y, int pixelSize, Color color);

    void SetOptions(const DrawingOptions& options);
    [[nodiscard]] const DrawingOptions& options() const { return options_; }

    [[nodiscard]] TextureCache& textures() { return textures_; }
    [[nodiscard]] TextCache& texts() { return texts_; }
    [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }

  private:
    struct View;
    struct StaticPicture;
    // The pixels an item may draw on: its mask's rectangle inside the layout; false when none are left.
    [[nodiscard]] static bool ItemClip(const DrawItem& item, const View& view, SDL_Rect& clip);
    // Draws items in order, each clipped to its own rectangle inside the layout. `settled`: sprites get
    // their exact-size texture at once (the static picture is made rarely and then kept).
    void DrawItems(const std::vector<const DrawItem*>& items, const View& view, FrameStats& stats,
                   bool settled);
    // Clears to the bars' colour and fills the layout with the camera's background (unless covered).
    void DrawBackdrop(const Camera& camera, const View& view, bool layoutCovered);
    // Whether the item's draw fills the whole layout (its pixels' opacity aside).
    [[nodiscard]] bool CoversLayout(const DrawItem& item, const View& view) const;
    // Has the pixels made, together on worker threads, of the sprites this frame draws from their own
    // pixels, when one of them is a backdrop whose opacity is not known yet.
    void PreparePixels(const std::vector<const DrawItem*>& items, const View& view);
    // The index of the last item that covers the whole layout with opaque pixels, if any.
    [[nodiscard]] std::optional<std::size_t> LastCoveringItem(const std::vector<const DrawItem*>& items,
                                                              const View& view);
    // Copies the static picture to the output, making it again first (`remake`) when its items changed.
    void DrawStaticPicture(const Camera& camera, const View& view, std::vector<const DrawItem*> items,
                           bool remake, bool layoutCovered, FrameStats& stats);
    // Has the textures these items will draw from made together before they are drawn: `settled` ones
    // get their exact-size texture at once.
    void Prepare(const std::vector<const DrawItem*>& settled, const std::vector<const DrawItem*>& moving,
                 const View& view);
    // The texture an item is copied from at its drawn size (an upright, unmirrored sprite), or nothing
    // when it is drawn scaled.
    [[nodiscard]] std::optional<TextureCache::SizedRequest> ExactSize(const DrawItem& item, const View& view,
                                                                      bool settled);
    void DrawSprite(const DrawItem& item, const View& view, FrameStats& stats, bool settled);
    void DrawText(const DrawItem& item, const View& view, FrameStats& stats);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
    DrawingOptions options_;
    std::unique_ptr<StaticPicture> static_;
    const DrawItem* cover_ = nullptr;  // this frame's opaque draw over the whole layout
};

}  // namespace engine
