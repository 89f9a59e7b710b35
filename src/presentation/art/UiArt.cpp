// Drawing of buttons, panels, banners, bars and backgrounds; sizes in pixels, design units follow
// the width so shapes keep their proportions.
#include "presentation/art/UiArt.h"

#include <cmath>

#include "presentation/art/ArtCanvas.h"

namespace blockhat::art {

engine::Image MakeButton(int width, int height, Rgbaf colour) {
    // Design height 100; width follows the aspect.
    const float w = 100.0f * static_cast<float>(width) / static_cast<float>(height);
    ArtCanvas canvas(width, height, w);
    const float r = 32;  // not a full pill, so the sides have a straight run to stretch
    const auto lip = [&](P2 p) { return RoundedBox(p, {w / 2, 54}, {w / 2 - 6, 40}, r); };
    const auto face = [&](P2 p) { return RoundedBox(p, {w / 2, 46}, {w / 2 - 6, 40}, r); };
    canvas.Shadow(lip, {0, 3}, 4, {0, 0, 0, 0.3f});
    canvas.FillColor(lip, Darken(colour, 0.28f));
    canvas.Fill(face, [&](P2 p, float) {
        // Lighter towards the top, darker towards the bottom, flat across the middle so the button
        // can be stretched vertically too.
        return Darken(Lighten(colour, 0.16f * (1.0f - Smoothstep(6, 44, p.y))),
                      0.05f * Smoothstep(56, 86, p.y));
    });
    canvas.InnerShadow(face, {0, 3}, 3, {1, 1, 1, 0.30f});
    canvas.Fill(
        [&](P2 p) {
            return RoundedBox(p, {w / 2, 27}, {w / 2 - 20, 13}, 13);
        },
        [](P2 p, float) {
            return Rgbaf{1, 1, 1, 0.22f * (1.0f - LinearT(p, {0, 14}, {0, 40}))};
        },
        1.0f);
    return canvas.ToImage();
}

engine::Image MakeRoundButton(int width, int height, Rgbaf colour) {
    ArtCanvas canvas(width, height, 100.0f);
    const auto lip = [](P2 p) { return Circle(p, {50, 53}, 44); };
    const auto face = [](P2 p) { return Circle(p, {50, 48}, 44); };
    canvas.Shadow(lip, {0, 2}, 3, {0, 0, 0, 0.3f});
    canvas.FillColor(lip, Darken(colour, 0.28f));
    canvas.Fill(face, [&](P2 p, float) {
        return Mix(Lighten(colour, 0.18f), Darken(colour, 0.05f), LinearT(p, {0, 4}, {0, 92}));
    });
    canvas.InnerShadow(face, {0, 2.5f}, 3, {1, 1, 1, 0.30f});
    return canvas.ToImage();
}

engine::Image MakePanel(int width, int height, bool dark) {
    // Design units = pixels / 4, so the corner radius stays the same at every panel size.
    const float w = static_cast<float>(width) / 4.0f, h = static_cast<float>(height) / 4.0f;
    ArtCanvas canvas(width, height, w);
    const auto shape = [&](P2 p) { return RoundedBox(p, {w / 2, h / 2 - 1}, {w / 2 - 5, h / 2 - 6}, 11); };
    canvas.Shadow(shape, {0, 2}, 4, {0, 0, 0, 0.35f});
    // A flat face (it stretches as a nine-slice), a light rim at the top and a shade at the bottom.
    canvas.FillColor(shape, dark ? FromHex("353943") : FromHex("fbfcfe"));
    canvas.InnerShadow(shape, {0, 1.2f}, 1.5f, {1, 1, 1, dark ? 0.08f : 0.9f});
    canvas.InnerShadow(shape, {0, -1.2f}, 2.0f, {0, 0, 0, dark ? 0.25f : 0.06f});
    return canvas.ToImage();
}

engine::Image MakeBanner(int width, int height, Rgbaf colour) {
    const float w = 100.0f * static_cast<float>(width) / static_cast<float>(height);
    ArtCanvas canvas(width, height, w);
    // The ribbon is arched: every shape is drawn in coordinates bent up towards the middle.
    const auto bend = [&](P2 p) {
        const float u = (p.x - w / 2) / (w / 2);
        return P2{p.x, p.y + 14.0f * (1.0f - u * u)};
    };
    // Tails behind the ends, the dark folds that join them to the band, then the band itself.
    const P2 tailL[] = {{2, 44}, {w * 0.17f, 44}, {w * 0.17f, 90}, {2, 90}, {w * 0.06f, 67}};
    const P2 tailR[] = {{w - 2, 44}, {w * 0.83f, 44}, {w * 0.83f, 90}, {w - 2, 90}, {w * 0.94f, 67}};
    const P2 foldL[] = {{w * 0.11f, 82}, {w * 0.17f, 90}, {w * 0.17f, 80}};
    const P2 foldR[] = {{w * 0.89f, 82}, {w * 0.83f, 90}, {w * 0.83f, 80}};
    const auto band = [&](P2 p) { return RoundedBox(bend(p), {w / 2, 56}, {w * 0.39f, 26}, 5); };
    const auto tails = [&](P2 p) { return Union(Polygon(bend(p), tailL), Polygon(bend(p), tailR)); };
    canvas.Shadow([&](P2 p) { return Union(band(p), tails(p)); }, {0, 3}, 4, {0, 0, 0, 0.3f});
    canvas.Fill(tails, [&](P2 p, float) {
        return Mix(Darken(colour, 0.15f), Darken(colour, 0.32f), LinearT(bend(p), {0, 44}, {0, 90}));
    });
    canvas.FillColor([&](P2 p) { return Union(Polygon(bend(p), foldL), Polygon(bend(p), foldR)); },
                     Darken(colour, 0.55f));
    canvas.Fill(band, [&](P2 p, float) {
        return Gradient3(Lighten(colour, 0.22f), colour, Darken(colour, 0.12f),
                         LinearT(bend(p), {0, 30}, {0, 82}));
    });
    canvas.InnerShadow(band, {0, 3}, 3, {1, 1, 1, 0.35f});
    canvas.InnerShadow(band, {0, -3}, 4, {0, 0, 0, 0.12f});
    // Stitching just inside the edge.
    canvas.Stroke([&](P2 p) { return band(p) + 5.0f; }, 1.2f, {1, 1, 1, 0.4f});
    return canvas.ToImage();
}

engine::Image MakeProgressFrame(int width, int height) {
    const float w = 100.0f * static_cast<float>(width) / static_cast<float>(height);
    ArtCanvas canvas(width, height, w);
    const auto shape = [&](P2 p) { return RoundedBox(p, {w / 2, 50}, {w / 2 - 4, 44}, 44); };
    canvas.Fill(shape, [](P2 p, float) {
        return Mix(FromHex("1d1f26"), FromHex("30333d"), LinearT(p, {0, 6}, {0, 94}));
    });
    canvas.InnerShadow(shape, {0, 8}, 8, {0, 0, 0, 0.5f});
    canvas.Stroke(shape, 3, {1, 1, 1, 0.12f});
    return canvas.ToImage();
}

engine::Image MakeProgressFill(int width, int height, Rgbaf colour) {
    const float w = 100.0f * static_cast<float>(width) / static_cast<float>(height);
    ArtCanvas canvas(width, height, w);
    const auto shape = [&](P2 p) { return RoundedBox(p, {w / 2, 50}, {w / 2 - 4, 40}, 40); };
    canvas.Fill(shape, [&](P2 p, float) {
        return Gradient3(Lighten(colour, 0.35f), colour, Darken(colour, 0.2f), LinearT(p, {0, 10}, {0, 90}));
    });
    canvas.FillColor(
        [&](P2 p) {
            return RoundedBox(p, {w / 2, 32}, {w / 2 - 20, 9}, 9);
        },
        {1, 1, 1, 0.35f}, 3);
    return canvas.ToImage();
}

engine::Image MakeBackground(int width, int height, bool night) {
    ArtCanvas canvas(width, height, 100.0f);
    const float h = canvas.designHeight();
    const Rgbaf top = night ? FromHex("2b2d35") : FromHex("f7f8fb");
    const Rgbaf bottom = night ? FromHex("1c1d22") : FromHex("e2e6ee");
    canvas.Fill([](P2) { return -1e6f; },
                [&](P2 p, float) {
                    return Mix(top, bottom, LinearT(p, {50, 0}, {50, h}));
                });
    // A soft light behind the board area and a vignette at the edges.
    canvas.Fill([](P2) { return -1e6f; },
                [&](P2 p, float) {
                    const float t = RadialT(p, {50, h * 0.42f}, 70);
                    return Rgbaf{1, 1, 1, (night ? 0.05f : 0.35f) * (1.0f - t) * (1.0f - t)};
                });
    canvas.Fill([](P2) { return -1e6f; },
                [&](P2 p, float) {
                    const float t = RadialT(p, {50, h * 0.5f}, h * 0.62f);
                    return Rgbaf{0, 0, 0, (night ? 0.35f : 0.08f) * Smoothstep(0.55f, 1.0f, t)};
                });
    return canvas.ToImage();
}

engine::Image MakeFocusRing(int width, int height) {
    const float w = 100.0f * static_cast<float>(width) / static_cast<float>(height);
    ArtCanvas canvas(width, height, w);
    // The frame's line runs 8 units inside the picture's edge; the corners stay inside the slice border.
    const auto frame = [&](P2 p) { return RoundedBox(p, {w / 2, 50}, {w / 2 - 8, 42}, 22); };
    canvas.Stroke(frame, 14, {0.08f, 0.09f, 0.13f, 0.95f});
    canvas.Stroke(frame, 7, FromHex("ffd54a"));
    return canvas.ToImage();
}

engine::Image MakeWhite(int width, int height) {
    return engine::Image(width, height, {255, 255, 255, 255});
}

}  // namespace blockhat::art
