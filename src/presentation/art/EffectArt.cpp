// Drawing of glows and particles; all white-ish so the renderer can tint them.
#include "presentation/art/EffectArt.h"

#include <cmath>
#include <numbers>

#include "presentation/art/ArtCanvas.h"

namespace blockhat::art {

engine::Image MakeHalo(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    const P2 c = {50, 50};
    // A constant distance far below zero puts every pixel deep inside the shape, so the alpha from
    // the colour function alone forms the picture.
    canvas.Fill([](P2) { return -1e6f; },
                [&](P2 p, float) {
                    const P2 q = p - c;
                    const float r = Length(q) / 50.0f;
                    const float ang = std::atan2(q.y, q.x);
                    // The cosine peaks 12 times per turn, giving a ray every 30 degrees;
                    // Smoothstep flattens the peaks and empties the gaps halfway between them.
                    const float rays = Smoothstep(0.35f, 0.9f, 0.5f + 0.5f * std::cos(ang * 12.0f));
                    const float fade = Clamp01(1.0f - r);
                    // At the centre the alpha is 0.8 along a ray and 0.25 between rays. Halfway
                    // out the squared fade leaves a quarter of that, and at radius 50 it is 0, so
                    // the square picture shows no border.
                    return Rgbaf{1.0f, 0.96f, 0.8f, fade * fade * (0.25f + 0.55f * rays)};
                });
    return canvas.ToImage();
}

engine::Image MakeSoftLight(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    canvas.Fill([](P2) { return -1e6f; },
                [](P2 p, float) {
                    const float t = Clamp01(1.0f - RadialT(p, {50, 50}, 50));
                    // Cubing keeps the light near the centre: halfway out only 0.125 is left.
                    return Rgbaf{1, 1, 1, t * t * t};
                });
    return canvas.ToImage();
}

engine::Image MakeParticleStar(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    const auto star = [=](P2 q) { return Star(q, {50, 50}, 46, 14, 4); };
    // The glow goes under the star, so the solid white body keeps its sharp outline.
    canvas.Glow([&](P2 p) { return star(p); }, 10, {1, 1, 1, 0.35f});
    canvas.FillColor([&](P2 p) { return star(p); }, kWhite);
    return canvas.ToImage();
}

engine::Image MakeParticleDot(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    // Radius 30 and the softness of 18 add up to 48, within the 50 units from the centre to the
    // border.
    canvas.FillColor([](P2 p) { return Circle(p, {50, 50}, 30); }, kWhite, 18.0f);
    return canvas.ToImage();
}

engine::Image MakeIceShard(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    const P2 v[] = {{50, 6}, {82, 40}, {62, 94}, {22, 70}, {18, 30}};
    const auto shard = [&](P2 p) { return Polygon(p, v); };
    canvas.Fill(shard, [](P2 p, float) {
        return Mix(FromHex("ffffff", 0.95f), FromHex("8fd3f4", 0.9f), LinearT(p, {30, 10}, {70, 90}));
    });
    // The facet shares the outline's upper right edge and its third corner is inside the shard, so
    // it needs no clipping.
    const P2 facet[] = {{50, 6}, {82, 40}, {50, 50}};
    canvas.FillColor([&](P2 p) { return Polygon(p, facet); }, {1, 1, 1, 0.4f});
    canvas.Stroke(shard, 2.5f, {1, 1, 1, 0.8f});
    return canvas.ToImage();
}

}  // namespace blockhat::art
