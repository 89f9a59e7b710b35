// Drawing of the bomb, hat, wand, gifts and medals on a 100-unit-wide design box.
#include "presentation/art/ItemArt.h"

#include <array>
#include <cassert>
#include <functional>
#include <numbers>

#include "presentation/art/ArtCanvas.h"

namespace blockhat::art {
namespace {

// Draws each item from signed-distance shapes. A Make function opens an ArtCanvas 100 design units
// wide, paints layers from back to front and returns canvas.ToImage(). Shapes are lambdas that
// give a negative value inside, so one lambda can serve a shadow, a fill and a bevel, while a
// second lambda picks the colour at each point. The gift pictures go through PaintGift or
// PaintGiftPart, which share their geometry by repeated numbers. Calls keep no state between them
// beyond the constant colour tables in MakeMedal.
constexpr float kPi = std::numbers::pi_v<float>;

// A shaded ball: light from the top left, a rim of reflected light at the bottom.
template <class Shape>
void PaintBall(ArtCanvas& canvas, const Shape& shape, P2 c, float r, Rgbaf colour) {
    // The gradient starts up and left of the centre and reaches 1.6 r, because the far edge of the
    // ball is about 1.53 r from that point. There t is about 0.96, so the dark stop is almost
    // reached.
    canvas.Fill(shape, [&](P2 p, float) {
        const float t = RadialT(p, {c.x - r * 0.35f, c.y - r * 0.4f}, r * 1.6f);
        return Gradient3(Lighten(colour, 0.35f), colour, Darken(colour, 0.45f), t);
    });
    // White turns the inner shadow into light, and the upward offset (y points down) puts it along
    // the lower edge.
    canvas.InnerShadow(shape, {0, -r * 0.12f}, r * 0.15f, {1, 1, 1, 0.10f});
    canvas.FillColor(
        [&](P2 p) {
            // The highlight needs no clipping: its farthest point is about 0.81 r from the ball's
            // centre.
            return Ellipse(p, {c.x - r * 0.35f, c.y - r * 0.45f}, r * 0.30f, r * 0.18f);
        },
        {1, 1, 1, 0.55f}, r * 0.12f);
}

}  // namespace

// Paints fuse, cap, ball and spark in that order, so each part hides the joint of the one before.
// The cap's centre is 37.8 units from the ball's, just inside the radius of 39, so the ball covers
// its inner half.
engine::Image MakeBomb(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    const P2 c = {47, 56};
    const float r = 39;
    const auto body = [&](P2 p) { return Circle(p, c, r); };
    const auto cap = [&](P2 p) {
        // Rotating the sample point about (70, 26) turns the box the other way, so its long side
        // points up and right. The fuse start (74, 21) maps to about (6.4, -0.7) from the pivot,
        // within the half extents 9 by 7, and so stays hidden under the cap.
        return RoundedBox(Rotate(p - P2{70, 26}, kPi / 4) + P2{70, 26}, {70, 26}, {9, 7}, 2.5f);
    };
    const P2 fuse[] = {{74, 21}, {79, 15}, {84, 13}, {88, 14}};
    // One shadow for the union avoids a darker patch where ball and cap overlap.
    canvas.Shadow([&](P2 p) { return Union(body(p), cap(p)); }, {0, 3}, 4, {0, 0, 0, 0.35f});
    canvas.FillColor([&](P2 p) { return Polyline(p, fuse, 2.4f); }, FromHex("8a6a4a"));
    canvas.Fill(cap, [](P2 p, float) {
        return Mix(FromHex("6f7686"), FromHex("3b404c"), LinearT(p, {64, 18}, {76, 34}));
    });
    PaintBall(canvas, body, c, r, FromHex("3a3f52"));
    // The spark on the fuse.
    const auto spark = [=](P2 q) { return Star(q, {89, 13}, 10, 3.5f, 6); };
    canvas.Glow([](P2 p) { return Circle(p, {89, 13}, 3); }, 9, {1.0f, 0.75f, 0.25f, 0.6f});
    canvas.FillColor([&](P2 p) { return spark(p); }, FromHex("ffd257"));
    canvas.FillColor([](P2 p) { return Circle(p, {89, 13}, 2.8f); }, FromHex("fff7d6"));
    return canvas.ToImage();
}

engine::Image MakeBombWarning(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    // The glow ring is slightly wider than the solid one (half width 3 against 2.5) and goes
    // first, leaving the line crisp on top.
    canvas.Glow([](P2 p) { return Ring(p, {50, 50}, 36, 3); }, 12, {1.0f, 0.22f, 0.2f, 0.85f});
    canvas.FillColor([](P2 p) { return Ring(p, {50, 50}, 36, 2.5f); }, FromHex("ff5a4f"));
    return canvas.ToImage();
}

engine::Image MakeBombExploded(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    // The three stars share a centre but differ in point count and rotation, so their tips do not
    // line up. They must be painted largest first. The middle tips, at radius 36, can reach past
    // the outer notches at 30.
    const auto outer = [=](P2 q) { return Star(q, {50, 52}, 47, 30, 11, 0.1f); };
    const auto mid = [=](P2 q) { return Star(q, {50, 52}, 36, 23, 9, 0.3f); };
    const auto inner = [=](P2 q) { return Star(q, {50, 52}, 24, 15, 8); };
    canvas.Shadow([&](P2 p) { return outer(p); }, {0, 2}, 4, {0, 0, 0, 0.3f});
    canvas.Fill([&](P2 p) { return outer(p); },
                [](P2 p, float) {
                    return Mix(FromHex("ff8a3d"), FromHex("e8463a"), RadialT(p, {50, 52}, 47));
                });
    canvas.Fill([&](P2 p) { return mid(p); },
                [](P2 p, float) {
                    return Mix(FromHex("ffe066"), FromHex("ff9f2e"), RadialT(p, {50, 52}, 36));
                });
    canvas.FillColor([&](P2 p) { return inner(p); }, FromHex("fff6cf"));
    return canvas.ToImage();
}

// Layers brim, crown, band and top, in that order: the crown hides the middle of the brim, and the
// top ellipse covers the upper edge of the crown.
engine::Image MakeMagicHat(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    const Rgbaf felt = FromHex("5b4bd6");
    const auto brim = [](P2 p) { return Ellipse(p, {50, 80}, 44, 11); };
    const auto crown = [](P2 p) {
        // A slightly tapered crown: wider at the top, like a classic top hat.
        const P2 v[] = {{24, 22}, {76, 22}, {70, 80}, {30, 80}};
        // Subtracting 3 grows the outline by 3 units and rounds its corners. The upper edge, x 24
        // to 76, becomes 21 to 79, which matches the top ellipse (50 plus or minus 29) and the
        // ends of the crown's gradient.
        return Polygon(p, v) - 3.0f;
    };
    const auto top = [](P2 p) { return Ellipse(p, {50, 22}, 29, 7); };
    const auto hat = [&](P2 p) { return Union(Union(brim(p), crown(p)), top(p)); };
    canvas.Shadow(hat, {0, 3}, 4, {0, 0, 0, 0.35f});
    canvas.Fill(brim, [&](P2 p, float) {
        return Mix(Lighten(felt, 0.1f), Darken(felt, 0.45f), LinearT(p, {50, 70}, {50, 91}));
    });
    canvas.Fill(crown, [&](P2 p, float) {
        return Gradient3(Darken(felt, 0.25f), Lighten(felt, 0.12f), Darken(felt, 0.35f),
                         LinearT(p, {21, 50}, {79, 50}));
    });
    // The golden band.
    canvas.Fill([&](P2 p) { return Intersect(crown(p), std::abs(p.y - 63.0f) - 7.0f); },
                [](P2 p, float) {
                    // The strip is 7 units either side of y = 63, so it runs from 56 to 70. These
                    // gradient ends must move with it.
                    return Mix(FromHex("ffe27a"), FromHex("e9a93a"), LinearT(p, {50, 56}, {50, 70}));
                });
    canvas.Fill(top, [&](P2 p, float) {
        return Mix(Lighten(felt, 0.28f), felt, LinearT(p, {50, 15}, {50, 29}));
    });
    canvas.FillColor(
        [&](P2 p) {
            return Intersect(crown(p), Ellipse(p, {35, 42}, 4, 16));
        },
        {1, 1, 1, 0.18f}, 2.0f);
    // Sparkles around the hat.
    for (const auto& sparkle :
         std::array<std::pair<P2, float>, 3>{{{{14, 30}, 8.0f}, {{88, 12}, 6.0f}, {{90, 50}, 4.5f}}}) {
        const P2 c = sparkle.first;
        const float r = sparkle.second;
        canvas.FillColor([&](P2 p) { return Star(p, c, r, r * 0.3f, 4); }, FromHex("ffe27a"));
    }
    return canvas.ToImage();
}

engine::Image MakeWand(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    const P2 a = {18, 84}, b = {66, 36};
    const auto stick = [&](P2 p) { return Segment(p, a, b, 5.0f); };
    canvas.Shadow(stick, {0, 3}, 3, {0, 0, 0, 0.3f});
    canvas.Fill(stick, [&](P2 p, float) {
        // The gradient direction (10, 10) is perpendicular to the stick's (48, -48), so the shade
        // changes across the thickness and stays constant along the length.
        return Mix(FromHex("4a4f63"), FromHex("1f2230"), LinearT(p, {14, 80}, {24, 90}));
    });
    // The pale tip covers the last 18% of the stick, from about (57.4, 44.6) to b. Its half width
    // of 5.2 against 5.0 keeps the dark edge from showing around it.
    canvas.FillColor([&](P2 p) { return Segment(p, b + (a - b) * 0.18f, b, 5.2f); }, FromHex("f5f6fa"));
    const auto star = [=](P2 q) { return Star(q, {74, 27}, 20, 8.5f, 5, 0.2f); };
    canvas.Glow([&](P2 p) { return star(p); }, 10, {1.0f, 0.87f, 0.4f, 0.45f});
    canvas.Fill([&](P2 p) { return star(p); },
                [](P2 p, float) {
                    return Mix(FromHex("fff3b0"), FromHex("ffbf3b"), RadialT(p, {70, 22}, 22));
                });
    canvas.Bevel([&](P2 p) { return star(p); }, 4, 0.5f, 0.2f);
    return canvas.ToImage();
}

namespace {

// Paints the bow loops first, then body, lid, ribbon band and knot, so that the lid covers the
// loops' lower ends and the knot covers where they meet.
void PaintGift(ArtCanvas& canvas, Rgbaf box, Rgbaf ribbon) {
    const auto body = [](P2 p) { return RoundedBox(p, {50, 66}, {34, 26}, 5); };
    const auto lid = [](P2 p) { return RoundedBox(p, {50, 38}, {40, 9}, 4); };
    const auto loopL = [](P2 p) {
        // Turning the sample by -0.5 turns the ellipse by +0.5, clockwise on screen. Its right end
        // lands near (48.5, 25.8), under the knot at (50, 27); loopR mirrors this.
        return Ellipse(Rotate(p - P2{38, 20}, -0.5f) + P2{38, 20}, {38, 20}, 12, 8);
    };
    const auto loopR = [](P2 p) {
        return Ellipse(Rotate(p - P2{62, 20}, 0.5f) + P2{62, 20}, {62, 20}, 12, 8);
    };
    const auto all = [&](P2 p) { return Union(Union(body(p), lid(p)), Union(loopL(p), loopR(p))); };
    canvas.Shadow(all, {0, 3}, 4, {0, 0, 0, 0.35f});
    // The unary plus converts each captureless lambda to a function pointer, since two lambdas
    // have different types and could not share this list. The ellipses repeat loopL and loopR, so
    // change both pairs together or the shadow no longer fits the bow.
    for (auto loop : {+[](P2 p) {
                          return Ellipse(Rotate(p - P2{38, 20}, -0.5f) + P2{38, 20}, {38, 20}, 12, 8);
                      },
                      +[](P2 p) {
                          return Ellipse(Rotate(p - P2{62, 20}, 0.5f) + P2{62, 20}, {62, 20}, 12, 8);
                      }}) {
        canvas.Fill(loop, [&](P2 p, float) {
            return Mix(Lighten(ribbon, 0.3f), Darken(ribbon, 0.05f), LinearT(p, {50, 10}, {50, 30}));
        });
        canvas.InnerShadow(loop, {0, -2}, 3, WithAlpha(Darken(ribbon, 0.4f), 0.35f));
    }
    canvas.Fill(body, [&](P2 p, float) {
        return Mix(box, Darken(box, 0.25f), LinearT(p, {50, 40}, {50, 92}));
    });
    // Shades the body above y = 50. The lid, painted next, reaches down to y = 47, so what remains
    // visible is a narrow strip that reads as the lid's shade.
    canvas.FillColor([&](P2 p) { return Intersect(body(p), p.y - 50.0f); }, {0, 0, 0, 0.12f}, 3.0f);
    canvas.Fill(lid, [&](P2 p, float) {
        return Mix(Lighten(box, 0.18f), box, LinearT(p, {50, 29}, {50, 47}));
    });
    canvas.Bevel(lid, 4, 0.35f, 0.25f);
    const auto band = [](P2 p) { return std::abs(p.x - 50.0f) - 7.0f; };
    // Body and lid are joined before the cut so the ribbon runs over both without a seam. Painting
    // it after the shade and the bevel keeps them off the ribbon.
    canvas.Fill([&](P2 p) { return Intersect(Union(body(p), lid(p)), band(p)); },
                [&](P2 p, float) {
                    return Mix(Lighten(ribbon, 0.15f), Darken(ribbon, 0.15f), LinearT(p, {43, 0}, {57, 0}));
                });
    canvas.FillColor([](P2 p) { return Circle(p, {50, 27}, 6); }, ribbon);
    canvas.FillColor([](P2 p) { return Circle(p, {48, 25}, 2); }, {1, 1, 1, 0.5f});
}

// One part of the gift box drawn alone, in the same frame as the whole box, so the lid laid over the
// body at the same size makes the closed box and can lift off: the body with its band, or the lid with
// its bow.
void PaintGiftPart(ArtCanvas& canvas, Rgbaf box, Rgbaf ribbon, bool lidPart) {
    // These shapes repeat the numbers in PaintGift and must change with them. The body spans y 40
    // to 92 and the lid 29 to 47, so the two images overlap by 7 units when stacked.
    const auto body = [](P2 p) { return RoundedBox(p, {50, 66}, {34, 26}, 5); };
    const auto lid = [](P2 p) { return RoundedBox(p, {50, 38}, {40, 9}, 4); };
    const auto band = [](P2 p) { return std::abs(p.x - 50.0f) - 7.0f; };
    if (!lidPart) {
        canvas.Shadow(body, {0, 3}, 4, {0, 0, 0, 0.35f});
        canvas.Fill(body, [&](P2 p, float) {
            return Mix(box, Darken(box, 0.25f), LinearT(p, {50, 40}, {50, 92}));
        });
        // The inside of the open box shows dark just under the lid's edge.
        canvas.FillColor([&](P2 p) { return Intersect(body(p), p.y - 46.0f); }, {0, 0, 0, 0.3f}, 3.0f);
        // The band goes over the dark strip, so the ribbon keeps its brightness up to the body's
        // top edge.
        canvas.Fill(
            [&](P2 p) { return Intersect(body(p), band(p)); },
            [&](P2 p, float) {
                return Mix(Lighten(ribbon, 0.15f), Darken(ribbon, 0.15f), LinearT(p, {43, 0}, {57, 0}));
            });
        // The bow and knot belong to the lid image, so the body ends here.
        return;
    }
    const auto loopL = [](P2 p) {
        return Ellipse(Rotate(p - P2{38, 20}, -0.5f) + P2{38, 20}, {38, 20}, 12, 8);
    };
    const auto loopR = [](P2 p) {
        return Ellipse(Rotate(p - P2{62, 20}, 0.5f) + P2{62, 20}, {62, 20}, 12, 8);
    };
    const auto all = [&](P2 p) { return Union(lid(p), Union(loopL(p), loopR(p))); };
    canvas.Shadow(all, {0, 3}, 4, {0, 0, 0, 0.3f});
    // std::function gives the two lambdas a common type for the list, so the loops are reused here
    // instead of written out again.
    for (const auto& loop : {std::function<float(P2)>(loopL), std::function<float(P2)>(loopR)}) {
        canvas.Fill(loop, [&](P2 p, float) {
            return Mix(Lighten(ribbon, 0.3f), Darken(ribbon, 0.05f), LinearT(p, {50, 10}, {50, 30}));
        });
        canvas.InnerShadow(loop, {0, -2}, 3, WithAlpha(Darken(ribbon, 0.4f), 0.35f));
    }
    canvas.Fill(lid, [&](P2 p, float) {
        return Mix(Lighten(box, 0.18f), box, LinearT(p, {50, 29}, {50, 47}));
    });
    canvas.Bevel(lid, 4, 0.35f, 0.25f);
    canvas.Fill([&](P2 p) { return Intersect(lid(p), band(p)); },
                [&](P2 p, float) {
                    return Mix(Lighten(ribbon, 0.15f), Darken(ribbon, 0.15f), LinearT(p, {43, 0}, {57, 0}));
                });
    canvas.FillColor([](P2 p) { return Circle(p, {50, 27}, 6); }, ribbon);
    canvas.FillColor([](P2 p) { return Circle(p, {48, 25}, 2); }, {1, 1, 1, 0.5f});
}

}  // namespace

// The same two colours appear in MakeGiftBoxBody and MakeGiftBoxLid; keep all three alike, or the
// stacked parts stop matching the whole box.
engine::Image MakeGiftBox(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    PaintGift(canvas, FromHex("ee6983"), FromHex("ffc651"));
    return canvas.ToImage();
}

engine::Image MakeGiftBoxBody(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    PaintGiftPart(canvas, FromHex("ee6983"), FromHex("ffc651"), false);
    return canvas.ToImage();
}

engine::Image MakeGiftBoxLid(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    PaintGiftPart(canvas, FromHex("ee6983"), FromHex("ffc651"), true);
    return canvas.ToImage();
}

engine::Image MakeGiftIcon(int width, int height, bool enabled) {
    ArtCanvas canvas(width, height, 100.0f);
    if (enabled) {
        PaintGift(canvas, FromHex("29d5b1"), FromHex("ffc651"));
    } else {
        // The disabled look uses its own grey pair instead of Greyscale, and the drawing stays the
        // same.
        PaintGift(canvas, FromHex("8c919c"), FromHex("b9bdc6"));
    }
    return canvas.ToImage();
}

engine::Image MakeMedal(int width, int height, int index, bool lit) {
    // The index picks the entry in both colour tables and also sets the rim's scallops and the
    // number of pips.
    assert(index >= 0 && index < kMedalCount && "MakeMedal: medal index out of range");
    // Bronze, silver, gold, jade, sapphire, amethyst, ruby: one metal per rank.
    static const std::array<const char*, kMedalCount> metals = {"d08a4e", "b8c3cf", "f2c14e", "3fc8a0",
                                                                "4f8ff0", "a66ee8", "f0506a"};
    // Both tables need kMedalCount entries: a shorter list would still compile, leaving null
    // pointers that FromHex cannot take.
    static const std::array<const char*, kMedalCount> ribbons = {"e36459", "48bee1", "e36459", "7b8ed2",
                                                                 "ffc651", "29d5b1", "ffc651"};
    Rgbaf metal = FromHex(metals[static_cast<std::size_t>(index)]);
    Rgbaf ribbon = FromHex(ribbons[static_cast<std::size_t>(index)]);
    if (!lit) {
        // Done before any shade is derived, so every later Lighten and Darken starts from the
        // grey. The 0.92 leaves a trace of hue: bronze (208, 138, 78) becomes about (133, 128,
        // 124).
        metal = Greyscale(Darken(metal, 0.15f), 0.92f);
        ribbon = Greyscale(ribbon, 0.92f);
    }
    ArtCanvas canvas(width, height, 100.0f);
    const P2 c = {50, 56};
    // Ribbon tails behind the medal.
    const P2 tailL[] = {{30, 4}, {46, 4}, {56, 46}, {40, 50}};
    const P2 tailR[] = {{54, 4}, {70, 4}, {60, 50}, {44, 46}};
    canvas.Fill([&](P2 p) { return Polygon(p, tailL) - 1.0f; },
                [&](P2 p, float) {
                    return Mix(ribbon, Darken(ribbon, 0.3f), LinearT(p, {30, 4}, {50, 50}));
                });
    canvas.Fill([&](P2 p) { return Polygon(p, tailR) - 1.0f; },
                [&](P2 p, float) {
                    return Mix(Lighten(ribbon, 0.1f), Darken(ribbon, 0.2f), LinearT(p, {70, 4}, {50, 50}));
                });
    // Higher ranks get a scalloped rim with more points.
    const int bumps = 10 + 2 * index;
    const auto rim = [&](P2 p) {
        const P2 q = p - c;
        const float a = std::atan2(q.y, q.x);
        // Up to index 2 the rim is a plain circle of radius 36. From index 3 the radius swings
        // between 33.8 and 38.2, with 16 lobes at index 3 and 22 at index 6. The lobe count must
        // be whole, or the outline would break where atan2 jumps from pi to -pi.
        return Length(q) - (36.0f + (index >= 3 ? 2.2f * std::cos(a * static_cast<float>(bumps)) : 0.0f));
    };
    const auto face = [&](P2 p) { return Circle(p, c, 27); };
    // Comes after the ribbon so that the shadow falls on the tails.
    canvas.Shadow(rim, {0, 3}, 4, {0, 0, 0, lit ? 0.35f : 0.2f});
    canvas.Fill(rim, [&](P2 p, float) {
        return Gradient3(Lighten(metal, 0.45f), metal, Darken(metal, 0.35f), LinearT(p, {30, 22}, {70, 92}));
    });
    canvas.Bevel(rim, 6, 0.45f, 0.3f);
    canvas.Fill(face, [&](P2 p, float) {
        // Runs dark to light, the reverse of the rim's gradient, which makes the face look sunken.
        return Gradient3(Darken(metal, 0.25f), metal, Lighten(metal, 0.3f), LinearT(p, {36, 32}, {64, 80}));
    });
    canvas.InnerShadow(face, {0, 3}, 4, {0, 0, 0, 0.3f});
    // The emblem: a star, with a small pip under it per rank above the first.
    const auto star = [=](P2 q) { return Star(q, {c.x, c.y - 2}, 17, 7.5f, 5); };
    // The 0.8 fattens the star and rounds its tips; the bevel below must use the same value to
    // follow its edge.
    canvas.Fill([&](P2 p) { return star(p) - 0.8f; },
                [&](P2 p, float) {
                    return Mix(Lighten(metal, 0.7f), Lighten(metal, 0.25f), LinearT(p, {50, 38}, {50, 70}));
                });
    canvas.Bevel([&](P2 p) { return star(p) - 0.8f; }, 3, 0.4f, 0.25f);
    for (int i = 0; i < index; ++i) {
        // Centres the row on c.x with 6 units between pips: index 3 gives x = 44, 50 and 56. At
        // index 6 the outer pips sit at 35 and 65 and reach about 26.2 units from the centre, just
        // within the face radius of 27, so a longer row would need closer spacing.
        const float x = c.x + (static_cast<float>(i) - static_cast<float>(index - 1) / 2.0f) * 6.0f;
        canvas.FillColor(
            [&](P2 p) {
                return Circle(p, {x, c.y + 19}, 2.0f);
            },
            WithAlpha(Lighten(metal, 0.75f), 0.95f));
    }
    canvas.FillColor(
        [&](P2 p) {
            // Clipping to the rim keeps the gloss off the ribbon.
            return Intersect(rim(p), Ellipse(p, {38, 34}, 12, 6));
        },
        {1, 1, 1, lit ? 0.35f : 0.15f}, 3);
    return canvas.ToImage();
}

}  // namespace blockhat::art
