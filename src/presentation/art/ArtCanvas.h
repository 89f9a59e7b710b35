// A floating-point drawing surface for procedural sprites: signed-distance shapes are filled with
// anti-aliased edges, shaded, bevelled and shadowed, then turned into an 8-bit engine::Image.
#pragma once

#include <cmath>
#include <vector>

#include "engine/image/Image.h"
#include "presentation/art/Paint.h"
#include "presentation/art/Sdf.h"

namespace blockhat::art {

// Drawing happens in design units: the canvas is `designWidth` units wide whatever its pixel size,
// so a sprite maker draws the same picture at any resolution. x grows to the right, y downwards.
// A shape is any callable float(P2) giving the signed distance in design units; a shader is a
// callable Rgbaf(P2 p, float d) giving the colour at p (d is the shape's distance there).
class ArtCanvas {
  public:
    ArtCanvas(int widthPx, int heightPx, float designWidth);

    [[nodiscard]] int widthPx() const { return width_; }
    [[nodiscard]] int heightPx() const { return height_; }
    [[nodiscard]] float designWidth() const { return static_cast<float>(width_) / scale_; }
    [[nodiscard]] float designHeight() const { return static_cast<float>(height_) / scale_; }
    // Pixels per design unit.
    [[nodiscard]] float scale() const { return scale_; }

    // Fills the shape; edges are anti-aliased over one pixel, or softened over `feather` units.
    template <class Shape, class Shader>
    void Fill(const Shape& shape, const Shader& shader, float feather = 0.0f) {
        const float soft = std::max(feather * scale_, 1.0f);
        const float reach = soft / scale_;
        ForEachPixel([&](P2 c, float r) { return shape(c) > r + reach; },
                     [&](P2 p, Rgbaf& dst) {
                         const float d = shape(p);
                         const float cover = Clamp01(0.5f - d * scale_ / soft);
                         if (cover <= 0.0f) return;
                         Over(dst, shader(p, d), cover);
                     });
    }

    template <class Shape>
    void FillColor(const Shape& shape, Rgbaf colour, float feather = 0.0f) {
        Fill(
            shape, [&](P2, float) { return colour; }, feather);
    }

    // A soft shadow of the shape moved by offset, blurred over `blur` units on each side of the edge.
    template <class Shape>
    void Shadow(const Shape& shape, P2 offset, float blur, Rgbaf colour) {
        ForEachPixel([&](P2 c, float r) { return shape(c - offset) > r + blur; },
                     [&](P2 p, Rgbaf& dst) {
                         const float d = shape(p - offset);
                         const float cover = 1.0f - Smoothstep(-blur, blur, d);
                         if (cover <= 0.0f) return;
                         Over(dst, colour, cover);
                     });
    }

    // A glow around the shape: strongest at its edge, gone `radius` units outside it.
    template <class Shape>
    void Glow(const Shape& shape, float radius, Rgbaf colour) {
        ForEachPixel([&](P2 c, float r) { return shape(c) > r + radius; },
                     [&](P2 p, Rgbaf& dst) {
                         const float d = shape(p);
                         if (d >= radius) return;
                         const float t = d <= 0.0f ? 1.0f : 1.0f - d / radius;
                         Over(dst, colour, t * t);
                     });
    }

    // Draws a line of the given width centred on the shape's outline.
    template <class Shape>
    void Stroke(const Shape& shape, float width, Rgbaf colour) {
        FillColor([&](P2 p) { return std::abs(shape(p)) - width / 2.0f; }, colour);
    }

    // Lights the rim of a filled shape as if it were raised: within `width` units of the edge the
    // side facing the light (up and to the left) gets lighter and the other side darker.
    template <class Shape>
    void Bevel(const Shape& shape, float width, float highlight, float shade) {
        const float e = 0.25f / scale_;
        const P2 light = {-0.38f, -0.92f};
        ForEachPixel(
            [&](P2 c, float r) { return std::abs(shape(c) + width / 2) > r + width / 2 + 2.0f / scale_; },
            [&](P2 p, Rgbaf& dst) {
                const float d = shape(p);
                if (d > 1.0f / scale_ || d < -width) return;
                const float cover = Clamp01(0.5f - d * scale_);
                P2 n = {shape(p + P2{e, 0}) - d, shape(p + P2{0, e}) - d};
                const float len = Length(n);
                if (len < 1e-6f) return;
                n = n * (1.0f / len);
                const float facing = Dot(n, light);  // > 0 on the rim that faces the light
                const float band = 1.0f - Clamp01(-d / width);
                const float k = band * band * (3.0f - 2.0f * band);
                if (facing > 0.0f) {
                    Over(dst, kWhite, cover * k * facing * highlight);
                } else {
                    Over(dst, kBlack, cover * k * -facing * shade);
                }
            });
    }

    // A shadow cast inside the shape by its own edge, as in a hole: dark near the edge on the side
    // away from offset, fading over `blur` units.
    template <class Shape>
    void InnerShadow(const Shape& shape, P2 offset, float blur, Rgbaf colour) {
        // A tile is left alone outside the shape, and deep inside it, where the moved edge is more than
        // `blur` away and the shadow adds nothing (distances change by at most the distance moved).
        const float reach = Length(offset) + blur;
        ForEachPixel(
            [&](P2 c, float r) {
                const float d = shape(c);
                return d > r + 1.0f / scale_ || d < -(r + reach);
            },
            [&](P2 p, Rgbaf& dst) {
                const float d = shape(p);
                const float cover = Clamp01(0.5f - d * scale_);
                if (cover <= 0.0f) return;
                const float shifted = shape(p - offset);
                const float inside = Smoothstep(-blur, blur * 0.25f, shifted);
                Over(dst, colour, cover * inside);
            });
    }

    [[nodiscard]] engine::Image ToImage() const;

  private:
    static void BleedColours(engine::Image& image);

    // Visits every pixel (centre point in design units) in 8 x 8 tiles; skip(centre, radius) is asked
    // first for each tile, with the radius of the circle around the tile, and answers true when no
    // pixel of it can be touched. Shapes must not overestimate their distance for this to hold.
    template <class Skip, class F>
    void ForEachPixel(const Skip& skip, const F& f) {
        constexpr int kTile = 8;
        const float inv = 1.0f / scale_;
        const float radius = static_cast<float>(kTile) * 0.7072f * inv;
        for (int ty = 0; ty < height_; ty += kTile) {
            for (int tx = 0; tx < width_; tx += kTile) {
                const P2 centre = {(static_cast<float>(tx) + kTile / 2.0f) * inv,
                                   (static_cast<float>(ty) + kTile / 2.0f) * inv};
                if (skip(centre, radius)) continue;
                const int yEnd = std::min(height_, ty + kTile), xEnd = std::min(width_, tx + kTile);
                for (int y = ty; y < yEnd; ++y) {
                    const float py = (static_cast<float>(y) + 0.5f) * inv;
                    Rgbaf* row = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
                    for (int x = tx; x < xEnd; ++x) f(P2{(static_cast<float>(x) + 0.5f) * inv, py}, row[x]);
                }
            }
        }
    }

    // "Source over" on premultiplied pixels; src has straight alpha, scaled by cover.
    static void Over(Rgbaf& dst, Rgbaf src, float cover) {
        const float a = Clamp01(src.a * cover);
        dst.r = src.r * a + dst.r * (1.0f - a);
        dst.g = src.g * a + dst.g * (1.0f - a);
        dst.b = src.b * a + dst.b * (1.0f - a);
        dst.a = a + dst.a * (1.0f - a);
    }

    int width_;
    int height_;
    float scale_;
    std::vector<Rgbaf> pixels_;  // premultiplied alpha
};

}  // namespace blockhat::art
