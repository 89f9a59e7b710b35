// Draws the engine's render list with an SDL renderer: sprites, solid rectangles and texts.
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/ResourceRegistry.h"

namespace engine {
namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// How a quad transform places a quad on the screen: centre, axis lengths, angle and mirroring.
struct Placement {
    Vec2 centre;
    Vec2 xAxis;  // world vector of one local unit along x
    float scaleX;
    float scaleY;
    float degrees;  // counter-clockwise, world
    bool mirrored;
};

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

}  // namespace

struct SdlRenderer::View {
    Rect world;        // visible world rectangle
    SDL_FRect layout;  // where it lands, in SDL pixels (y down)
    float pixelsPerUnit;

    [[nodiscard]] SDL_FPoint ToPixels(Vec2 p) const {
        const float u = (p.x - world.x) / world.w;
        const float v = (p.y - world.y) / world.h;
        return {layout.x + u * layout.w, layout.y + (1.0f - v) * layout.h};
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ResourceRegistry& registry)
    : renderer_(renderer), textures_(renderer, registry), texts_(renderer, registry) {}

void SdlRenderer::Clear() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

FrameStats SdlRenderer::Draw(const RenderList& list, const Camera& camera) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Rect pixels = camera.PixelRectFor(outW, outH);
    View view{camera.worldRect(),
              SDL_FRect{pixels.x, static_cast<float>(outH) - pixels.y - pixels.h, pixels.w, pixels.h},
              pixels.h / camera.viewHeight()};

    SDL_RenderSetClipRect(renderer_, nullptr);
    const Color bars = camera.letterboxColor;
    SDL_SetRenderDrawColor(renderer_, Channel(bars.r), Channel(bars.g), Channel(bars.b), 255);
    SDL_RenderClear(renderer_);
    const Color bg = camera.backgroundColor;
    SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderFillRectF(renderer_, &view.layout);
    // Nothing spills onto the bars (pop-ups waiting outside the view, for instance).
    const SDL_Rect clip{
        static_cast<int>(std::lround(view.layout.x)), static_cast<int>(std::lround(view.layout.y)),
        static_cast<int>(std::lround(view.layout.w)), static_cast<int>(std::lround(view.layout.h))};
    SDL_RenderSetClipRect(renderer_, &clip);

    FrameStats stats;
    stats.items = list.size();
    stats.objects = list.objectCount();
    std::optional<Rect> currentClip;
    bool clippedAway = false;
    for (const DrawItem& item : list.items()) {
        if (item.clip != currentClip) {
            currentClip = item.clip;
            SDL_Rect itemClip = clip;
            if (item.clip) {
                // World rectangle to pixels (y down), kept inside the layout.
                const SDL_FPoint a = view.ToPixels(Vec2(item.clip->x, item.clip->yMax()));
                const SDL_FPoint b = view.ToPixels(Vec2(item.clip->xMax(), item.clip->y));
                const SDL_Rect wanted{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                                      static_cast<int>(std::lround(b.x - a.x)),
                                      static_cast<int>(std::lround(b.y - a.y))};
                if (!SDL_IntersectRect(&wanted, &clip, &itemClip)) itemClip = SDL_Rect{0, 0, 0, 0};
            }
            clippedAway = itemClip.w <= 0 || itemClip.h <= 0;
            if (!clippedAway) SDL_RenderSetClipRect(renderer_, &itemClip);
        }
        if (clippedAway) continue;
        if (item.kind == DrawItem::Kind::Text) {
            DrawText(item, view, stats);
        } else {
            DrawSprite(item, view, stats);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
    return stats;
}

void SdlRenderer::DrawSprite(const DrawItem& item, const View& view, FrameStats& stats) {
    const Placement place = Decompose(item.transform);
    const float fill = Clamp01(item.fillAmount);
    if (fill <= 0.0f) return;
    // A fill from the left keeps the left edge where it is and draws a share of the width.
    const Vec2 centre = place.centre + place.xAxis * (-(1.0f - fill) * item.size.x * 0.5f);
    const float fullW = item.size.x * place.scaleX * view.pixelsPerUnit;
    const float w = fullW * fill;
    const float h = item.size.y * place.scaleY * view.pixelsPerUnit;

    SDL_Texture* texture = nullptr;
    const Sprite* sprite = nullptr;
    int level = 0;
    if (item.kind == DrawItem::Kind::Solid) {
        texture = textures_.white();
    } else {
        sprite = textures_.Find(item.sprite, item.grey).sprite;
        if (!sprite) return;
        // How many times the picture may be halved and still have at least as many pixels as it covers.
        float shrink = std::min(static_cast<float>(sprite->image.width()) / std::max(fullW, 1.0f),
                                static_cast<float>(sprite->image.height()) / std::max(h, 1.0f));
        if (item.sliced && sprite->info.border.any()) {
            shrink = sprite->info.pixelsPerUnit / (view.pixelsPerUnit * std::max(place.scaleX, place.scaleY));
        }
        while (level < TextureCache::kMaxLevel && shrink >= 2.0f) {
            shrink *= 0.5f;
            ++level;
        }
        texture = textures_.Find(item.sprite, item.grey, level).texture;
    }
    if (!texture) return;

    Color c = item.color;
    if (item.grey && item.kind == DrawItem::Kind::Solid) {
        const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c = Color(luma, luma, luma, c.a);
    }
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));

    int texW = 1, texH = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    const SDL_FPoint at = view.ToPixels(centre);
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY != place.mirrored) flip |= SDL_FLIP_VERTICAL;

    const bool upright = std::abs(place.degrees) < 0.01f;
    if (item.sliced && sprite && sprite->info.border.any() && upright && fill >= 1.0f) {
        // Nine pieces: corners keep their size, edges stretch one way, the middle both ways.
        const SliceBorder& b = sprite->info.border;
        const float toScreen = view.pixelsPerUnit / sprite->info.pixelsPerUnit;
        float l = static_cast<float>(b.left) * toScreen * place.scaleX;
        float r = static_cast<float>(b.right) * toScreen * place.scaleX;
        float t = static_cast<float>(b.top) * toScreen * place.scaleY;
        float bo = static_cast<float>(b.bottom) * toScreen * place.scaleY;
        if (l + r > w) {
            const float k = w / (l + r);
            l *= k;
            r *= k;
        }
        if (t + bo > h) {
            const float k = h / (t + bo);
            t *= k;
            bo *= k;
        }
        // The piece edges are snapped to whole pixels, so that neighbouring pieces share their edge
        // exactly: fractional edges are rounded separately per piece and leave a hairline seam.
        const float x0 = at.x - w * 0.5f, y0 = at.y - h * 0.5f;
        const float dx[4] = {std::round(x0), std::round(x0 + l), std::round(x0 + w - r), std::round(x0 + w)};
        const float dy[4] = {std::round(y0), std::round(y0 + t), std::round(y0 + h - bo), std::round(y0 + h)};
        // The border in the (halved) texture's pixels.
        const int bl = b.left >> level, br = b.right >> level, bt = b.top >> level, bb = b.bottom >> level;
        const int sx[4] = {0, bl, texW - br, texW};
        const int sy[4] = {0, bt, texH - bb, texH};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) continue;
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
                ++stats.drawCalls;
            }
        }
        return;
    }
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(texW) * fill))),
                       texH};
    const SDL_FRect dst{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    // SDL turns clockwise on a y-down screen, the world counter-clockwise with y up: the same direction.
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, -static_cast<double>(place.degrees), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    ++stats.drawCalls;
}

int SdlRenderer::TextPixelSize(float lineHeight, float pixelsPerUnit) {
    return static_cast<int>(std::lround(lineHeight * pixelsPerUnit / kLineHeightPerSize));
}

void SdlRenderer::DrawText(const DrawItem& item, const View& view, FrameStats& stats) {
    const int pixelSize = TextPixelSize(item.fontSize, view.pixelsPerUnit);
    if (pixelSize < 1) return;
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
    SDL_SetTextureAlphaMod(rendered->texture, Channel(c.a));
    const Placement place = Decompose(item.transform);
    // The text's size in the quad's local units, then its centre inside the box by the anchor.
    const float tw = static_cast<float>(rendered->width) / view.pixelsPerUnit;
    const float th = static_cast<float>(rendered->height) / view.pixelsPerUnit;
    const float bw = item.size.x, bh = item.size.y;
    const float lx = column == 0 ? -bw * 0.5f + tw * 0.5f : column == 2 ? bw * 0.5f - tw * 0.5f : 0.0f;
    const float ly = row == 0 ? bh * 0.5f - th * 0.5f : row == 2 ? -bh * 0.5f + th * 0.5f : 0.0f;
    const SDL_FPoint at = view.ToPixels(item.transform.TransformPoint(Vec2(lx, ly)));
    const float w = static_cast<float>(rendered->width) * place.scaleX;
    const float h = static_cast<float>(rendered->height) * place.scaleY;
    const SDL_FRect dst{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    SDL_RenderCopyExF(renderer_, rendered->texture, nullptr, &dst, -static_cast<double>(place.degrees),
                      nullptr, place.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    ++stats.drawCalls;
}

void SdlRenderer::DrawOverlayText(const std::string& text, int x, int y, int pixelSize, Color color) {
    const auto rendered =
        texts_.Get(text, "", pixelSize, Channel(color.r), Channel(color.g), Channel(color.b), -1);
    if (!rendered) return;
    SDL_SetTextureAlphaMod(rendered->texture, Channel(color.a));
    const SDL_Rect backing{x - 4, y - 2, rendered->width + 8, rendered->height + 4};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
    SDL_RenderFillRect(renderer_, &backing);
    const SDL_Rect dst{x, y, rendered->width, rendered->height};
    SDL_RenderCopy(renderer_, rendered->texture, nullptr, &dst);
}

}  // namespace engine
