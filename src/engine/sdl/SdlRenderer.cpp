// Draws the engine's render list with an SDL renderer: sprites, solid rectangles and texts.
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {

// Draws a frame in stages: the camera is turned into a View, items hidden beneath a full opaque
// one are dropped, and the rest is split into still and moving items. Textures are prepared for
// what remains before anything is drawn; then comes the cached still picture or a plain backdrop,
// and the moving items on top. Judging, preparing and drawing all derive an item's place and size
// from the same transform, so a change to the size or rounding rules in one must be carried to the
// others. The options, the covering item and the cached picture are the state these stages share.
std::uint8_t Channel(float v) {
    // Clamped first, since a value outside 0..1 would wrap around in a byte. Opacity tests compare
    // this byte with 255, so an alpha of 0.999 (254.7, rounded to 255) already counts as opaque.
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// How a quad transform places a quad on the screen: centre, axis lengths, angle and mirroring.
struct Placement {
    Vec2 centre;
    Vec2 xAxis;  // world vector of one local unit along x
    // Lengths of the axes, so not negative: a mirroring shows in `mirrored` instead.
    float scaleX;
    float scaleY;
    float degrees;  // counter-clockwise, world
    bool mirrored;
};

// Reads the placement from where the origin and the two unit vectors land. The angle comes from
// the x axis, so a mirroring is expressed as a flip along y: a scale of (-2, 1) gives scaleX 2,
// half a turn and mirrored, which together are the same picture. A skew has no place in the
// result.
Placement Decompose(const Mat3& m) {
    Placement p;
    p.centre = m.TransformPoint(Vec2());
    p.xAxis = m.TransformVector(Vec2(1.0f, 0.0f));
    const Vec2 yAxis = m.TransformVector(Vec2(0.0f, 1.0f));
    p.scaleX = p.xAxis.Length();
    p.scaleY = yAxis.Length();
    p.degrees = std::atan2(p.xAxis.y, p.xAxis.x) * kRad2Deg;
    p.mirrored = m.Determinant() < 0.0f;
    return p;
}

// The same picture: every field that changes what an item draws (not its place in the hierarchy).
bool SameDrawing(const DrawItem& a, const DrawItem& b) {
    // Compared exactly, without tolerance: the smallest movement counts as a different picture.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (a.transform.m[r][c] != b.transform.m[r][c]) return false;
    // A field added to DrawItem that changes its looks must be compared here too, or the cached
    // picture would go on showing the old state.
    return a.kind == b.kind && a.size == b.size && a.color == b.color && a.sprite == b.sprite &&
           a.flipX == b.flipX && a.flipY == b.flipY && a.sliced == b.sliced && a.grey == b.grey &&
           a.fillAmount == b.fillAmount && a.text == b.text && a.font == b.font && a.fontSize == b.fontSize &&
           a.anchor == b.anchor && a.clip == b.clip;
}

// The deleter of the static picture's texture.
void DestroyTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

// Edges that merely touch do not overlap: spans 0..10 and 10..20 fail on 10 < 10. The bounds made
// by PixelBounds are a pixel wider on each side, so for them close neighbours do count.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Without blending the source replaces the target, alpha included, so callers must pass true only
// when no pixel has to let the background through.
SDL_BlendMode Blending(bool opaque) {
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// A nine-slice sprite's border on the screen: its pixels scaled to the view and the placement, shrunk
// together where two opposite sides would overlap in a piece `w` x `h` pixels big.
struct ScreenBorder {
    float left, right, top, bottom;
};
// Border pixels divided by the sprite's pixels per unit are world units, which the view and the
// axis scale turn into screen pixels: 20 at 100 per unit, seen at 50 pixels per unit and scale 1,
// is 10.
ScreenBorder BorderOnScreen(const SpriteShape& sprite, float viewPixelsPerUnit, float scaleX, float scaleY,
                            float w, float h) {
    const SliceBorder& b = sprite.info.border;
    const float toScreen = viewPixelsPerUnit / sprite.info.pixelsPerUnit;
    ScreenBorder s{
        static_cast<float>(b.left) * toScreen * scaleX, static_cast<float>(b.right) * toScreen * scaleX,
        static_cast<float>(b.top) * toScreen * scaleY, static_cast<float>(b.bottom) * toScreen * scaleY};
    // Both sides shrink by one factor, so their proportion stays: 10 and 30 in a width of 20
    // become 5 and 15, leaving no middle.
    if (s.left + s.right > w) {
        const float k = w / (s.left + s.right);
        s.left *= k;
        s.right *= k;
    }
    if (s.top + s.bottom > h) {
        const float k = h / (s.top + s.bottom);
        s.top *= k;
        s.bottom *= k;
    }
    return s;
}

}  // namespace

// The frame's mapping from world to pixels, built once in Draw and handed to every step so that
// they agree. Draw fills it by position, so the order of the fields matters.
struct SdlRenderer::View {
    Rect world;        // visible world rectangle
    SDL_FRect layout;  // where it lands, in SDL pixels (y down)
    SDL_Rect clip;     // the layout rounded to whole pixels: nothing is drawn outside it
    float pixelsPerUnit;
    // The whole drawable surface, bars included, not just the layout.
    int outputWidth;
    int outputHeight;

    // Takes the point's share of the visible world along each axis and flips the vertical one.
    // With a world of 10x20 from the origin and a layout at (0, 100) of 500x1000, the point (5,
    // 15) has shares 0.5 and 0.75 and lands at (250, 350). Points outside the world are not
    // clamped, and the world must have a size.
    [[nodiscard]] SDL_FPoint ToPixels(Vec2 p) const {
        const float u = (p.x - world.x) / world.w;
        const float v = (p.y - world.y) / world.h;
        return {layout.x + u * layout.w, layout.y + (1.0f - v) * layout.h};
    }
    // An item's bounds in pixels (y down), a pixel wider on each side for rounding and filtering.
    [[nodiscard]] Rect PixelBounds(const DrawItem& item) const {
        const Rect b = WorldBounds(item);
        // The top-left pixel comes from the largest world y, because y turns over on the way.
        const SDL_FPoint a = ToPixels(Vec2(b.x, b.yMax()));
        const SDL_FPoint c = ToPixels(Vec2(b.xMax(), b.y));
        return {a.x - 1.0f, a.y - 1.0f, c.x - a.x + 2.0f, c.y - a.y + 2.0f};
    }
};

// The static layers' picture, and what it was made from.
struct SdlRenderer::StaticPicture {
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture{nullptr, DestroyTexture};
    int width = 0;
    int height = 0;
    Rect layout;
    Color bars;
    Color background;
    unsigned generation = 0;
    // Copies, because the pointers Draw works with lead into a render list this class does not
    // own.
    std::vector<DrawItem> items;

    // Tells whether the kept picture can be shown again unchanged. The cheap comparisons and the
    // item count come first, which also keeps the loop below within both lists. The order of the
    // items counts as well, and one difference means the whole picture is redrawn.
    [[nodiscard]] bool Shows(const View& view, const Camera& camera, unsigned registryGeneration,
                             const std::vector<const DrawItem*>& wanted) const {
        if (!texture || width != view.outputWidth || height != view.outputHeight ||
            !(layout == Rect(view.layout.x, view.layout.y, view.layout.w, view.layout.h)) ||
            !(bars == camera.letterboxColor) || !(background == camera.backgroundColor) ||
            generation != registryGeneration || items.size() != wanted.size())
            return false;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!SameDrawing(items[i], *wanted[i])) return false;
        return true;
    }
};

// static_ holds an object from the start, since Draw uses it without a null check.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ResourceRegistry& registry)
    : renderer_(renderer),
      textures_(renderer, registry),
      texts_(renderer, registry),
      static_(std::make_unique<StaticPicture>()) {}

// Defined here because StaticPicture is complete only in this file, and unique_ptr needs the full
// type to delete it. It must run before the SDL renderer is destroyed, as that frees the
// renderer's textures too.
SdlRenderer::~SdlRenderer() = default;

// The cached picture was drawn under the old options and Shows does not compare them, so it is
// thrown away.
void SdlRenderer::SetOptions(const DrawingOptions& options) {
    options_ = options;
    static_ = std::make_unique<StaticPicture>();
}

// Leaves opaque black and no clip rectangle for whatever is drawn next.
void SdlRenderer::Clear() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

// Paints the current target, which may be the window or the static picture. The whole target gets
// the bar colour first, then the layout its background; an item covering the layout makes the
// second fill needless, but the bars are still wanted around it. The alpha of both camera colours
// is ignored.
void SdlRenderer::DrawBackdrop(const Camera& camera, const View& view, bool layoutCovered) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Color bars = camera.letterboxColor;
    SDL_SetRenderDrawColor(renderer_, Channel(bars.r), Channel(bars.g), Channel(bars.b), 255);
    SDL_RenderClear(renderer_);
    if (layoutCovered) return;
    const Color bg = camera.backgroundColor;
    // An opaque fill: copied, not blended.
    SDL_SetRenderDrawBlendMode(renderer_, Blending(options_.opaqueWithoutBlending));
    SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderFillRectF(renderer_, &view.layout);
    // Back to blending, which DrawOverlayText's translucent backing takes for granted.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Judges geometry and tint only; whether a sprite's own pixels are opaque is asked separately. A
// yes removes everything underneath, so each doubtful case has to answer no, or holes would show.
bool SdlRenderer::CoversLayout(const DrawItem& item, const View& view) const {
    // A hundredth of a pixel, to absorb float rounding at edges meant to coincide.
    constexpr float kSlack = 0.01f;
    if (item.kind == DrawItem::Kind::Text || item.overlay || Channel(item.color.a) != 255 ||
        item.fillAmount < 1.0f || item.flipX || item.flipY)
        return false;
    // A masked item can cover the layout only if its mask reaches all four sides.
    if (item.clip) {
        const SDL_FPoint a = view.ToPixels(Vec2(item.clip->x, item.clip->yMax()));
        const SDL_FPoint b = view.ToPixels(Vec2(item.clip->xMax(), item.clip->y));
        if (a.x > static_cast<float>(view.clip.x) + kSlack ||
            a.y > static_cast<float>(view.clip.y) + kSlack ||
            b.x < static_cast<float>(view.clip.x + view.clip.w) - kSlack ||
            b.y < static_cast<float>(view.clip.y + view.clip.h) - kSlack)
            return false;
    }
    const Placement place = Decompose(item.transform);
    if (std::abs(place.degrees) >= 0.01f || place.mirrored) return false;
    const float w = item.size.x * place.scaleX * view.pixelsPerUnit;
    const float h = item.size.y * place.scaleY * view.pixelsPerUnit;
    const SDL_FPoint at = view.ToPixels(place.centre);
    // The pixels it fills: a sprite copied at its drawn size starts at whole pixels and is its size
    // rounded; a scaled one may leave out a partly covered edge pixel.
    const bool exact = options_.exactSizeTextures && item.kind == DrawItem::Kind::Sprite;
    // A 540 pixel wide sprite centred at 270 fills 0 to 540. In the scaled case a left edge at 0.3
    // rounds up to 1 and so fails a layout starting at 0, while one at 0.005 is within the slack
    // and passes.
    const float x0 = exact ? std::floor(at.x - w * 0.5f) : std::ceil(at.x - w * 0.5f - kSlack);
    const float y0 = exact ? std::floor(at.y - h * 0.5f) : std::ceil(at.y - h * 0.5f - kSlack);
    const float x1 = exact ? x0 + std::round(w) : std::floor(at.x + w * 0.5f + kSlack);
    const float y1 = exact ? y0 + std::round(h) : std::floor(at.y + h * 0.5f + kSlack);
    if (x0 > static_cast<float>(view.clip.x) || y0 > static_cast<float>(view.clip.y) ||
        x1 < static_cast<float>(view.clip.x + view.clip.w) ||
        y1 < static_cast<float>(view.clip.y + view.clip.h))
        return false;
    return true;
}

// Searches from the top down, because the last covering item hides the most: with covers at 2 and
// 5 it answers 5, and Draw drops items 0 to 4. The countdown also handles an empty list. Geometry
// is tested before opacity, so SpriteOpaque is asked only about sprites that would fill the
// layout.
std::optional<std::size_t> SdlRenderer::LastCoveringItem(const std::vector<const DrawItem*>& items,
                                                         const View& view) {
    if (!options_.opaqueWithoutBlending) return std::nullopt;
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = *items[i];
        if (CoversLayout(item, view) &&
            (item.kind == DrawItem::Kind::Solid || textures_.SpriteOpaque(item.sprite)))
            return i;
    }
    return std::nullopt;
}

// Runs before LastCoveringItem, which needs the opacity of sprites that fill the layout. Nothing
// is made unless such a sprite is still unjudged, so in a frame with no new backdrop this ends
// early.
void SdlRenderer::PreparePixels(const std::vector<const DrawItem*>& items, const View& view) {
    if (!options_.opaqueWithoutBlending) return;
    const bool judging = std::any_of(items.begin(), items.end(), [&](const DrawItem* item) {
        return item->kind == DrawItem::Kind::Sprite && !textures_.OpacityKnown(item->sprite) &&
               CoversLayout(*item, view);
    });
    if (!judging) return;
    std::vector<std::string_view> paths;
    for (const DrawItem* item : items) {
        if (item->kind != DrawItem::Kind::Sprite) continue;
        const auto exact = ExactSize(*item, view, false);
        // A sprite whose sized request is drawn straight is left out, unless it fills the layout:
        // then its pixels are needed to judge it.
        if (exact && textures_.DrawnStraight(*exact) && !CoversLayout(*item, view)) continue;
        paths.push_back(item->sprite);
    }
    // A sprite used by several items is listed once for each of them.
    textures_.MakePixels(paths);
}

// Draws the list as seen by the camera and returns counts of the work done. The result is not
// presented here, so overlay text can still be added on top.
FrameStats SdlRenderer::Draw(const RenderList& list, const Camera& camera) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Rect pixels = camera.PixelRectFor(outW, outH);
    // The camera's rectangle counts y from the bottom, SDL from the top: with an output 1200 high,
    // a rectangle at y 50 and 1000 high starts 150 from the top.
    const SDL_FRect layout{pixels.x, static_cast<float>(outH) - pixels.y - pixels.h, pixels.w, pixels.h};
    const View view{
        camera.worldRect(),
        layout,
        SDL_Rect{static_cast<int>(std::lround(layout.x)), static_cast<int>(std::lround(layout.y)),
                 static_cast<int>(std::lround(layout.w)), static_cast<int>(std::lround(layout.h))},
        pixels.h / camera.viewHeight(),
        outW,
        outH};

    // Counted over the full list, before hidden items are dropped.
    FrameStats stats;
    stats.items = list.size();
    stats.objects = list.objectCount();
    // Pointers into the list, which must stay unchanged until the frame is drawn.
    std::vector<const DrawItem*> items;
    items.reserve(list.size());
    for (const DrawItem& item : list.items()) items.push_back(&item);

    // What an opaque draw over the whole layout hides is not drawn at all. Judging a backdrop the first
    // time takes its pixels, made together with those of the other sprites this frame needs.
    PreparePixels(items, view);
    const std::optional<std::size_t> cover = LastCoveringItem(items, view);
    // Must be set before Prepare and the drawing: ExactSize recognises the covering item by this
    // address and marks its texture as wanted at once.
    cover_ = cover ? items[*cover] : nullptr;
    if (cover) {
        stats.backdropCovered = true;
        stats.skippedCovered = *cover;
        // Removes what lies before the covering item; that item itself stays and becomes the first
        // one drawn.
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(*cover));
    }

    // The static layers' items go into the cached picture, drawn first, unless something drawn before
    // them overlaps them: then they keep their place in the order, so the picture stays the same.
    std::vector<const DrawItem*> still, moving;
    // One picture is kept, so only the main camera uses it; a second camera would keep replacing
    // it.
    if (options_.cacheStaticLayer && &camera == Camera::main()) {
        std::vector<Rect> movingBounds;
        for (const DrawItem* item : items) {
            const Rect bounds = view.PixelBounds(*item);
            // With static A, moving M and static B lying over M, A goes into the picture while B
            // joins M in the moving list, giving the order A, M, B. Without this test B would end
            // up beneath M.
            const bool clear = std::none_of(movingBounds.begin(), movingBounds.end(),
                                            [&](const Rect& b) { return Overlap(b, bounds); });
            if (!item->overlay && SortingLayers::IsStatic(item->layerRank) && clear) {
                still.push_back(item);
            } else {
                moving.push_back(item);
                // Static items sent here add their bounds too, so a later static item lying over
                // one of them also stays above it.
                movingBounds.push_back(bounds);
            }
        }
    } else {
        moving = std::move(items);
    }

    // Decided before Prepare, because a picture that is still valid needs no textures for its
    // items.
    const bool remakeStatic =
        !still.empty() && !static_->Shows(view, camera, ResourceRegistry::Shared().generation(), still);
    Prepare(remakeStatic ? still : std::vector<const DrawItem*>{}, moving, view);
    // With still items the backdrop is part of the picture, so it is drawn separately only when
    // there are none.
    if (still.empty()) {
        DrawBackdrop(camera, view, cover.has_value());
    } else {
        // Read before the list is moved away in the call below.
        stats.staticItems = still.size();
        DrawStaticPicture(camera, view, std::move(still), remakeStatic, cover.has_value(), stats);
    }
    DrawItems(moving, view, stats, false);
    // The last item may have left its mask set, which would cut off overlay text drawn afterwards.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Both caches are told of the frame's end after the last item has used their textures.
    texts_.EndFrame();
    textures_.EndFrame();
    return stats;
}

// Collects the textures the coming draws will ask for, so they can be made together. Each visible
// sprite asks either for a texture at its drawn size or for its whole picture, by the same
// ExactSize that DrawSprite calls; if the two differed, the wrong textures would be made ready.
void SdlRenderer::Prepare(const std::vector<const DrawItem*>& settled,
                          const std::vector<const DrawItem*>& moving, const View& view) {
    std::vector<std::string_view> whole;
    std::vector<TextureCache::SizedRequest> sized;
    // Items for the static picture want their sized textures at once, since that picture is kept
    // and not redrawn each frame; moving items do not insist.
    for (const auto& [items, now] : {std::pair{&settled, true}, std::pair{&moving, false}}) {
        for (const DrawItem* item : *items) {
            // Only what will be drawn: a sprite masked away or with nothing filled asks for nothing.
            SDL_Rect clip;
            if (item->kind != DrawItem::Kind::Sprite || item->fillAmount <= 0.0f ||
                !ItemClip(*item, view, clip))
                continue;
            if (const auto exact = ExactSize(*item, view, now)) {
                sized.push_back(*exact);
            } else {
                whole.push_back(item->sprite);
            }
        }
    }
    textures_.Prepare(whole, sized);
}

// Answers with a request when the sprite can be copied pixel for pixel: upright, not flipped, and
// not a partly filled sliced one. Anything else gets nothing and goes the scaled way.
std::optional<TextureCache::SizedRequest> SdlRenderer::ExactSize(const DrawItem& item, const View& view,
                                                                 bool settled) {
    if (!options_.exactSizeTextures || item.kind != DrawItem::Kind::Sprite) return std::nullopt;
    const Placement place = Decompose(item.transform);
    const float fill = Clamp01(item.fillAmount);
    const bool upright = std::abs(place.degrees) < 0.01f;
    // A flip along y and a mirrored placement cancel out, so a sprite with both counts as
    // unflipped.
    const bool flipped = item.flipX || item.flipY != place.mirrored;
    if (fill <= 0.0f || !upright || flipped || (fill < 1.0f && item.sliced)) return std::nullopt;
    const SpriteShape* sprite = textures_.SpriteAt(item.sprite);
    if (!sprite) return std::nullopt;
    // The unfilled width, so one texture serves each stage of a growing bar and the fill merely
    // picks a share of it.
    const float fullW = item.size.x * place.scaleX * view.pixelsPerUnit;
    const float h = item.size.y * place.scaleY * view.pixelsPerUnit;
    TextureCache::SizedRequest request{item.sprite,
                                       item.grey,
                                       static_cast<int>(std::lround(fullW)),
                                       static_cast<int>(std::lround(h)),
                                       {},
                                       settled || &item == cover_};
    if (item.sliced && sprite->info.border.any()) {
        const ScreenBorder e =
            BorderOnScreen(*sprite, view.pixelsPerUnit, place.scaleX, place.scaleY, fullW, h);
        TextureCache::Slices& slices = request.slices;
        slices = {static_cast<int>(std::lround(e.left)), static_cast<int>(std::lround(e.right)),
                  static_cast<int>(std::lround(e.top)), static_cast<int>(std::lround(e.bottom))};
        // Rounding can push two borders past the texture's size: in a width of 5, borders of 2.5
        // and 2.5 both round to 3, and the right one is cut to 2.
        slices.right = std::min(slices.right, request.width - slices.left);
        slices.bottom = std::min(slices.bottom, request.height - slices.top);
    }
    return request;
}

// Redraws the kept picture when asked, then copies it over the whole output. Without a remake, the
// copy is the only draw, however many items the picture holds.
void SdlRenderer::DrawStaticPicture(const Camera& camera, const View& view,
                                    std::vector<const DrawItem*> items, bool remake, bool layoutCovered,
                                    FrameStats& stats) {
    StaticPicture& picture = *static_;
    // Read before the items are drawn: should the registry change during that, the recorded number
    // is already old and the next frame redraws the picture.
    const unsigned generation = ResourceRegistry::Shared().generation();
    if (remake) {
        // The texture is reused while the output keeps its size; new contents alone do not need a
        // new one.
        if (!picture.texture || picture.width != view.outputWidth || picture.height != view.outputHeight) {
            picture.texture.reset(SDL_CreateTexture(renderer_, textures_.pixelFormat(),
                                                    SDL_TEXTUREACCESS_TARGET, view.outputWidth,
                                                    view.outputHeight));
            picture.width = view.outputWidth;
            picture.height = view.outputHeight;
        }
        if (!picture.texture || SDL_SetRenderTarget(renderer_, picture.texture.get()) != 0) {
            // No target textures here: everything is drawn item by item.
            picture.texture.reset();
            // The frame goes straight to the window instead. As the texture was dropped, Shows
            // answers no and the next frame tries again.
            DrawBackdrop(camera, view, layoutCovered);
            DrawItems(items, view, stats, false);
            return;
        }
        // Bars and background go into the texture too, so that the final copy replaces every pixel
        // of the output.
        DrawBackdrop(camera, view, layoutCovered);
        DrawItems(items, view, stats, true);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Back to the window before the copy below, as a texture cannot be drawn onto itself.
        SDL_SetRenderTarget(renderer_, nullptr);
        // Everything Shows compares is recorded together, once the picture has been drawn from it;
        // width and height were set along with the texture.
        picture.layout = Rect(view.layout.x, view.layout.y, view.layout.w, view.layout.h);
        picture.bars = camera.letterboxColor;
        picture.background = camera.backgroundColor;
        picture.generation = generation;
        picture.items.clear();
        for (const DrawItem* item : items) picture.items.push_back(*item);
        stats.staticRedrawn = true;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The picture fills the output and has nothing to show through it, so it is copied.
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, picture.texture.get(), nullptr, nullptr);
    ++stats.drawCalls;
}

// Works out the pixels an item may touch and answers whether there are any. Prepare and DrawItems
// both rely on it, so an item masked away is neither given a texture nor drawn.
bool SdlRenderer::ItemClip(const DrawItem& item, const View& view, SDL_Rect& clip) {
    clip = view.clip;
    if (item.clip) {
        // World rectangle to pixels (y down), kept inside the layout.
        const SDL_FPoint a = view.ToPixels(Vec2(item.clip->x, item.clip->yMax()));
        const SDL_FPoint b = view.ToPixels(Vec2(item.clip->xMax(), item.clip->y));
        const SDL_Rect wanted{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                              static_cast<int>(std::lround(b.x - a.x)),
                              static_cast<int>(std::lround(b.y - a.y))};
        // An empty intersection is written out as a zero rectangle, which makes the test below
        // answer no.
        if (!SDL_IntersectRect(&wanted, &view.clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    }
    return clip.w > 0 && clip.h > 0;
}

// Draws in list order onto the current target. SDL's clip is changed only when an item's mask
// differs from the one before, so a run of items under one mask sets it once.
void SdlRenderer::DrawItems(const std::vector<const DrawItem*>& items, const View& view, FrameStats& stats,
                            bool settled) {
    SDL_RenderSetClipRect(renderer_, &view.clip);
    // Starts as "no mask", matching the layout clip just set, so unmasked items at the front need
    // no change.
    std::optional<Rect> currentClip;
    bool clippedAway = false;
    for (const DrawItem* drawn : items) {
        const DrawItem& item = *drawn;
        if (item.clip != currentClip) {
            currentClip = item.clip;
            SDL_Rect itemClip;
            // For a hidden mask SDL keeps its former clip, which does no harm: items are skipped
            // until the mask changes, and that sets the clip afresh. Returning to no mask yields
            // the layout clip again.
            clippedAway = !ItemClip(item, view, itemClip);
            if (!clippedAway) SDL_RenderSetClipRect(renderer_, &itemClip);
        }
        if (clippedAway) continue;
        if (item.kind == DrawItem::Kind::Text) {
            DrawText(item, view, stats);
        } else {
            DrawSprite(item, view, stats, settled);
        }
    }
}

// Takes one of four ways: a plain fill for an upright solid, a one-to-one copy of a sized texture,
// nine pieces for a sliced sprite, or a single scaled and turned copy.
void SdlRenderer::DrawSprite(const DrawItem& item, const View& view, FrameStats& stats, bool settled) {
    const Placement place = Decompose(item.transform);
    const float fill = Clamp01(item.fillAmount);
    if (fill <= 0.0f) return;
    // A fill from the left keeps the left edge where it is and draws a share of the width.
    const Vec2 centre = place.centre + place.xAxis * (-(1.0f - fill) * item.size.x * 0.5f);
    // With a size of 4 and a fill of 0.25, the centre above has moved 1.5 local units left and the
    // shown width is 1, so the piece spans -2 to -1 and keeps the left edge at -2.
    const float fullW = item.size.x * place.scaleX * view.pixelsPerUnit;
    const float w = fullW * fill;
    const float h = item.size.y * place.scaleY * view.pixelsPerUnit;
    const bool upright = std::abs(place.degrees) < 0.01f;
    const bool flipped = item.flipX || item.flipY != place.mirrored;

    Color c = item.color;
    // Sprites get their grey from a grey texture, but a solid has just its colour, so that is
    // turned grey here. The weights add up to 1: white stays white, and pure red becomes 0.3.
    if (item.grey && item.kind == DrawItem::Kind::Solid) {
        const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c = Color(luma, luma, luma, c.a);
    }
    const bool fullAlpha = Channel(c.a) == 255;
    const SDL_FPoint at = view.ToPixels(centre);

    // SDL's fill cannot be turned, so a rotated rectangle goes on to the white texture below.
    if (item.kind == DrawItem::Kind::Solid && upright && options_.opaqueWithoutBlending) {
        // A plain rectangle is a fill, copied when opaque.
        const SDL_FRect dst{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
        SDL_SetRenderDrawBlendMode(renderer_, Blending(fullAlpha));
        SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_RenderFillRectF(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        ++stats.drawCalls;
        return;
    }

    // Upright and unmirrored, a sprite is copied from a texture made at its drawn size when there is one.
    if (const auto request = ExactSize(item, view, settled)) {
        // The covering backdrop is drawn at its exact size at once (`now`), which is what it was judged by.
        const TextureCache::Entry exact = textures_.FindSized(request->path, request->grey, request->width,
                                                              request->height, request->slices, request->now);
        // Without a sized texture the sprite falls through to the scaled copy, so it still appears
        // in this frame.
        if (exact.texture) {
            // Tint and alpha stay on a texture that other items may share, so they are set anew
            // for each draw.
            SDL_SetTextureColorMod(exact.texture, Channel(c.r), Channel(c.g), Channel(c.b));
            SDL_SetTextureAlphaMod(exact.texture, Channel(c.a));
            SDL_SetTextureBlendMode(exact.texture,
                                    Blending(options_.opaqueWithoutBlending && exact.opaque && fullAlpha));
            const SDL_FPoint whole = view.ToPixels(place.centre);  // the centre of the unfilled quad
            // Whole pixels from the top-left corner down, as SDL places a scaled copy.
            const int x = static_cast<int>(std::floor(whole.x - fullW * 0.5f));
            const int y = static_cast<int>(std::floor(whole.y - h * 0.5f));
            // A 200 pixel wide texture at a fill of 0.25 shows its left 50 columns; at least one
            // is shown for any fill above zero.
            const int shown =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(request->width) * fill)));
            // Source and target are the same size, so no pixel is scaled or filtered.
            const SDL_Rect src{0, 0, shown, request->height};
            const SDL_Rect dst{x, y, shown, request->height};
            SDL_RenderCopy(renderer_, exact.texture, &src, &dst);
            ++stats.drawCalls;
            return;
        }
    }

    SDL_Texture* texture = nullptr;
    const SpriteShape* sprite = nullptr;
    bool opaque = false;
    int level = 0;
    // A solid is the white texture stretched and tinted with its colour.
    if (item.kind == DrawItem::Kind::Solid) {
        texture = textures_.white();
        opaque = true;
    } else {
        sprite = textures_.SpriteAt(item.sprite);
        if (!sprite) {
            (void)textures_.Find(item.sprite, item.grey);  // reports the missing sprite once
            return;
        }
        // How many times the picture may be halved and still have at least as many pixels as it covers.
        float shrink = std::min(static_cast<float>(sprite->width) / std::max(fullW, 1.0f),
                                static_cast<float>(sprite->height) / std::max(h, 1.0f));
        // A sliced sprite may be stretched far beyond its picture, so its size says little about
        // detail. What counts is how much its border shrinks: 100 pixels per unit seen at 25 gives
        // 4.
        if (item.sliced && sprite->info.border.any()) {
            shrink = sprite->info.pixelsPerUnit / (view.pixelsPerUnit * std::max(place.scaleX, place.scaleY));
        }
        // A picture 400 pixels wide drawn at 80 starts with 5, then 2.5 at level 1 and 1.25 at
        // level 2, where it stops: 100 pixels are left for the 80 covered.
        while (level < TextureCache::kMaxLevel && shrink >= 2.0f) {
            shrink *= 0.5f;
            ++level;
        }
        const TextureCache::Entry found = textures_.Find(item.sprite, item.grey, level);
        texture = found.texture;
        opaque = found.opaque;
    }
    if (!texture) return;

    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
    SDL_SetTextureBlendMode(
        texture, Blending(options_.opaqueWithoutBlending && opaque && fullAlpha && upright && !flipped));

    // Asked from SDL because a halved level is smaller than the sprite's own size.
    int texW = 1, texH = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    // Decompose expresses a mirroring as a flip along y, so flipY on a mirrored item cancels it.
    if (item.flipY != place.mirrored) flip |= SDL_FLIP_VERTICAL;

    // A turned or partly filled sliced sprite skips this and is stretched as one piece below.
    if (item.sliced && sprite && sprite->info.border.any() && upright && fill >= 1.0f) {
        // Nine pieces: corners keep their size, edges stretch one way, the middle both ways.
        const SliceBorder& b = sprite->info.border;
        const auto [l, r, t, bo] =
            BorderOnScreen(*sprite, view.pixelsPerUnit, place.scaleX, place.scaleY, w, h);
        // The piece edges are snapped to whole pixels, so that neighbouring pieces share their edge
        // exactly: fractional edges are rounded separately per piece and leave a hairline seam.
        const float x0 = at.x - w * 0.5f, y0 = at.y - h * 0.5f;
        // With a left edge at 10.4, a width of 100 and borders of 12.3, the edges 10.4, 22.7, 98.1
        // and 110.4 become 10, 23, 98 and 110.
        const float dx[4] = {std::round(x0), std::round(x0 + l), std::round(x0 + w - r), std::round(x0 + w)};
        const float dy[4] = {std::round(y0), std::round(y0 + t), std::round(y0 + h - bo), std::round(y0 + h)};
        // The border in the (halved) texture's pixels.
        const int bl = b.left >> level, br = b.right >> level, bt = b.top >> level, bb = b.bottom >> level;
        // For a halved texture 50 pixels wide and borders of 13, halved to 6, the columns start at
        // 0, 6 and 44 and end at 50.
        const int sx[4] = {0, bl, texW - br, texW};
        const int sy[4] = {0, bt, texH - bb, texH};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                // A side without a border, or borders shrunk until they meet, leaves empty pieces
                // that have nothing to copy.
                if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) continue;
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
                ++stats.drawCalls;
            }
        }
        return;
    }
    // The same share is taken from the texture as from the width, so a partial fill cuts the
    // picture off instead of squeezing it.
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(texW) * fill))),
                       texH};
    const SDL_FRect dst{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    // SDL turns clockwise on a y-down screen, the world counter-clockwise with y up: the same direction.
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, -static_cast<double>(place.degrees), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    ++stats.drawCalls;
}

// A text's size is given as its line height in world units: 0.5 at 100 pixels per unit is a line
// of 50 pixels, which the ratio turns into the font's size.
int SdlRenderer::TextPixelSize(float lineHeight, float pixelsPerUnit) {
    return static_cast<int>(std::lround(lineHeight * pixelsPerUnit / kLineHeightPerSize));
}

// Fetches the text as a texture and places it in the item's box by its anchor. The item's scale
// does not enter the font size; it stretches the finished texture.
void SdlRenderer::DrawText(const DrawItem& item, const View& view, FrameStats& stats) {
    const int pixelSize = TextPixelSize(item.fontSize, view.pixelsPerUnit);
    // Text below half a pixel rounds to 0 and cannot be rendered.
    if (pixelSize < 1) return;
    // Relies on the anchors being numbered row by row from the upper left: 5 gives column 2 and
    // row 1, the middle right.
    const int column = static_cast<int>(item.anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(item.anchor) / 3;     // 0 upper, 1 middle, 2 lower
    Color c = item.color;
    if (item.grey) {
        const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c = Color(luma, luma, luma, c.a);
    }
    const auto rendered =
        texts_.Get(item.text, item.font, pixelSize, Channel(c.r), Channel(c.g), Channel(c.b), column - 1);
    if (!rendered) return;
    // The colour is rendered into the text, but alpha is set on the texture, so a fading text asks
    // for the same one each frame.
    SDL_SetTextureAlphaMod(rendered->texture, Channel(c.a));
    const Placement place = Decompose(item.transform);
    // The text's size in the quad's local units, then its centre inside the box by the anchor.
    const float tw = static_cast<float>(rendered->width) / view.pixelsPerUnit;
    const float th = static_cast<float>(rendered->height) / view.pixelsPerUnit;
    const float bw = item.size.x, bh = item.size.y;
    // In a box 4 wide, a left-aligned text 1 wide has its centre at -2 + 0.5 = -1.5.
    const float lx = column == 0 ? -bw * 0.5f + tw * 0.5f : column == 2 ? bw * 0.5f - tw * 0.5f : 0.0f;
    // Local y points up, so the upper row has the positive offset.
    const float ly = row == 0 ? bh * 0.5f - th * 0.5f : row == 2 ? -bh * 0.5f + th * 0.5f : 0.0f;
    const SDL_FPoint at = view.ToPixels(item.transform.TransformPoint(Vec2(lx, ly)));
    const float w = static_cast<float>(rendered->width) * place.scaleX;
    const float h = static_cast<float>(rendered->height) * place.scaleY;
    const SDL_FRect dst{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    SDL_RenderCopyExF(renderer_, rendered->texture, nullptr, &dst, -static_cast<double>(place.degrees),
                      nullptr, place.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    ++stats.drawCalls;
}

// Places text directly in output pixels from the top-left corner, without camera or layout. Call
// it after Draw, which would paint over it and which leaves the clip rectangle off.
void SdlRenderer::DrawOverlayText(const std::string& text, int x, int y, int pixelSize, Color color) {
    const auto rendered =
        texts_.Get(text, "", pixelSize, Channel(color.r), Channel(color.g), Channel(color.b), -1);
    if (!rendered) return;
    SDL_SetTextureAlphaMod(rendered->texture, Channel(color.a));
    // Four pixels wider on each side and two above and below: a text of 100x20 at (10, 10) gets a
    // backing at (6, 8) of 108x24.
    const SDL_Rect backing{x - 4, y - 2, rendered->width + 8, rendered->height + 4};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
    SDL_RenderFillRect(renderer_, &backing);
    const SDL_Rect dst{x, y, rendered->width, rendered->height};
    SDL_RenderCopy(renderer_, rendered->texture, nullptr, &dst);
}

}  // namespace engine
