// Drawing of cells: rounded shapes with gradients, bevels, gloss and soft shadows.
#include "presentation/art/CellArt.h"

#include "presentation/art/ArtCanvas.h"

namespace blockhat::art {
namespace {

// Shades a filled cell of any outline; the design box is `w` by 100 units, centre (w / 2, 50).
template <class Shape>
void PaintCell(ArtCanvas& canvas, const Shape& shape, Rgbaf colour, CellStyle style) {
    // The design width is 100 for square cells and follows the aspect for hex ones, so positions
    // across are taken as fractions of w while heights stay fixed numbers. The shadow has to come
    // first, since all the later layers are painted over it.
    const float w = canvas.designWidth();
    const P2 top = {w / 2, 4}, bottom = {w / 2, 96};
    canvas.Shadow(shape, {0, 2.2f}, 2.6f, {0, 0, 0, 0.32f});
    if (style == CellStyle::Bevelled) {
        canvas.Fill(shape, [&](P2 p, float) {
            return Gradient3(Lighten(colour, 0.22f), colour, Darken(colour, 0.14f), LinearT(p, top, bottom));
        });
        canvas.Bevel(shape, 10.0f, 0.42f, 0.30f);
        // A gentle sheen over the upper half of the face.
        const auto face = [&](P2 p) { return shape(p) + 10.0f; };
        // Distances are negative inside a shape, so adding 10 moves the outline 10 units inwards,
        // the same number the bevel gets. Intersecting with p.y - 46 then keeps only the part of
        // that face above y = 46.
        canvas.Fill([&](P2 p) { return Intersect(face(p), p.y - 46.0f); },
                    [&](P2 p, float) {
                        // The alpha falls from 0.14 at y = 14 through 0.07 at y = 30 to 0 at y =
                        // 46, just where the shape is cut, so the cut leaves no visible line.
                        return Rgbaf{1, 1, 1, 0.14f * (1.0f - LinearT(p, {w / 2, 14}, {w / 2, 46}))};
                    },
                    6.0f);
    } else {
        canvas.Fill(shape, [&](P2 p, float) {
            return Gradient3(Lighten(colour, 0.30f), colour, Darken(colour, 0.10f), LinearT(p, top, bottom));
        });
        // The two inner shadows are shifted in opposite directions, a darkened piece colour
        // upwards and white downwards, so that they shade opposite edges and the tile looks domed.
        canvas.InnerShadow(shape, {0, -5}, 7.0f, WithAlpha(Darken(colour, 0.45f), 0.55f));
        canvas.InnerShadow(shape, {0, 3}, 4.0f, {1, 1, 1, 0.35f});
        // Glossy highlight: a soft ellipse near the top.
        canvas.Fill(
            [&](P2 p) {
                // The ellipse spans y = 14 to 40, the same range over which its alpha fades to 0.
                // Change its centre or height together with the two gradient points below.
                return Ellipse(p, {w * 0.5f, 27}, w * 0.30f, 13);
            },
            [&](P2 p, float) {
                return Rgbaf{1, 1, 1, 0.42f * (1.0f - LinearT(p, {w / 2, 14}, {w / 2, 40}))};
            },
            2.0f);
        canvas.FillColor([&](P2 p) { return Circle(p, {w * 0.27f, 25}, 4.0f); }, {1, 1, 1, 0.65f}, 1.5f);
    }
}

// Paints an empty cell as a hollow by reversing the jelly cell's light: the gradient goes from
// dark at the top to light at the bottom, and the dark inner shadow is shifted down and the white
// one up. It casts no outer shadow.
template <class Shape>
void PaintSlot(ArtCanvas& canvas, const Shape& shape, BoardTheme theme) {
    const bool night = theme == BoardTheme::Night;
    const Rgbaf base = night ? FromHex("33363f") : FromHex("d9dce2");
    const float w = canvas.designWidth();
    canvas.Fill(shape, [&](P2 p, float) {
        return Mix(night ? Darken(base, 0.12f) : Darken(base, 0.05f),
                   night ? Lighten(base, 0.03f) : Lighten(base, 0.25f), LinearT(p, {w / 2, 4}, {w / 2, 96}));
    });
    // The night base is already dark, so it takes a strong shadow and barely any white rim (0.45
    // and 0.06); the pale day base needs the reverse (0.16 and 0.55).
    canvas.InnerShadow(shape, {0, 4}, 5.0f, {0, 0, 0, night ? 0.45f : 0.16f});
    canvas.InnerShadow(shape, {0, -2.5f}, 2.5f, {1, 1, 1, night ? 0.06f : 0.55f});
}

// The box runs from 4.5 to 95.5 on both axes, which leaves a margin for the cell's shadow. Cells,
// slots and markers share this outline, so a change here keeps them aligned with each other. The
// style changes only the corner radius.
float SquareShape(P2 p, CellStyle style) {
    return RoundedBox(p, {50, 50}, {45.5f, 45.5f}, style == CellStyle::Bevelled ? 13.0f : 24.0f);
}
// Takes w because the centre moves with the picture's aspect; it must be the design width of the
// canvas being drawn on.
float HexShape(P2 p, float w, CellStyle style) {
    return Hexagon(p, {w / 2, 50}, 48.5f, style == CellStyle::Bevelled ? 7.0f : 13.0f);
}

// Hex pictures are drawn on a canvas whose height is 100 units whatever its aspect.
float HexDesignWidth(int width, int height) {
    // A picture of 111 x 128 pixels gives a width of about 86.7 units, so one unit covers the same
    // number of pixels both ways. The height must not be 0.
    return 100.0f * static_cast<float>(width) / static_cast<float>(height);
}

// The signed distance of symbol `symbol` centred at c, about r units in radius.
float SymbolShape(P2 p, P2 c, float r, int symbol) {
    // The remainder wraps large indices, so 9 is a circle again and 12 a diamond. Index 8 and
    // negative remainders land in the default case, the bar.
    switch (symbol % kCellSymbolCount) {
        case 0:
            return Circle(p, c, r);
        case 1:
            // The half side is less than r because a square's corners reach further out than its
            // sides.
            return RoundedBox(p, c, {r * 0.82f, r * 0.82f}, r * 0.18f);
        case 2: {
            // With c = (50, 50) and r = 20 the corners are (50, 29), (71, 66) and (29, 66); y
            // grows downwards, so the point is at the top.
            const P2 v[] = {
                {c.x, c.y - r * 1.05f}, {c.x + r * 1.05f, c.y + r * 0.8f}, {c.x - r * 1.05f, c.y + r * 0.8f}};
            return Polygon(p, v);
        }
        case 3: {
            const P2 v[] = {
                {c.x, c.y - r * 1.1f}, {c.x + r * 1.0f, c.y}, {c.x, c.y + r * 1.1f}, {c.x - r * 1.0f, c.y}};
            return Polygon(p, v);
        }
        case 4:
            return Union(RoundedBox(p, c, {r, r * 0.3f}, r * 0.12f),
                         RoundedBox(p, c, {r * 0.3f, r}, r * 0.12f));
        case 5:
            return Ring(p, c, r * 0.78f, r * 0.24f);
        case 6:
            return Star(p, c, r * 1.15f, r * 0.5f, 5);
        case 7: {
            // The arms end 0.78 * r away on each axis, about 1.1 * r from the centre along the
            // diagonal.
            const float d = r * 0.78f;
            return Union(Segment(p, {c.x - d, c.y - d}, {c.x + d, c.y + d}, r * 0.24f),
                         Segment(p, {c.x - d, c.y + d}, {c.x + d, c.y - d}, r * 0.24f));
        }
        default:
            return RoundedBox(p, c, {r, r * 0.32f}, r * 0.14f);
    }
}

// A white symbol with a soft dark edge, readable on every piece colour.
void PaintSymbol(ArtCanvas& canvas, P2 c, float r, int symbol) {
    const auto shape = [&](P2 p) { return SymbolShape(p, c, r, symbol); };
    canvas.Shadow(shape, {0, 1.5f}, 2.5f, {0, 0, 0, 0.45f});
    canvas.FillColor(shape, {1, 1, 1, 0.92f});
}

}  // namespace

engine::Image MakeSquareSymbolCell(int width, int height, Rgbaf colour, int symbol) {
    ArtCanvas canvas(width, height, 100.0f);
    PaintCell(
        canvas, [&](P2 p) { return SquareShape(p, CellStyle::Bevelled); }, colour, CellStyle::Bevelled);
    // Drawn after the cell, because its shadow and white fill must lie on top of the finished
    // face.
    PaintSymbol(canvas, {50, 50}, 20.0f, symbol);
    return canvas.ToImage();
}

engine::Image MakeHexSymbolCell(int width, int height, Rgbaf colour, int symbol) {
    const float w = HexDesignWidth(width, height);
    ArtCanvas canvas(width, height, w);
    PaintCell(
        canvas, [&](P2 p) { return HexShape(p, w, CellStyle::Bevelled); }, colour, CellStyle::Bevelled);
    // The radius is 18 instead of the square cell's 20, as a hex picture of the usual proportions
    // is only about 87 units wide.
    PaintSymbol(canvas, {w / 2, 50}, 18.0f, symbol);
    return canvas.ToImage();
}

engine::Image MakeSquareCell(int width, int height, Rgbaf colour, CellStyle style) {
    ArtCanvas canvas(width, height, 100.0f);
    // The style goes in twice, once for the outline's corners and once for the shading; both must
    // be the same for the look to match.
    PaintCell(
        canvas, [&](P2 p) { return SquareShape(p, style); }, colour, style);
    return canvas.ToImage();
}

engine::Image MakeHexCell(int width, int height, Rgbaf colour, CellStyle style) {
    const float w = HexDesignWidth(width, height);
    ArtCanvas canvas(width, height, w);
    PaintCell(
        canvas, [&](P2 p) { return HexShape(p, w, style); }, colour, style);
    return canvas.ToImage();
}

engine::Image MakeSquareSlot(int width, int height, BoardTheme theme, CellStyle style) {
    ArtCanvas canvas(width, height, 100.0f);
    // Uses the outline of a cell in the same style, so a piece laid on the slot has the same edge.
    PaintSlot(
        canvas, [&](P2 p) { return SquareShape(p, style); }, theme);
    return canvas.ToImage();
}

engine::Image MakeHexSlot(int width, int height, BoardTheme theme, CellStyle style) {
    const float w = HexDesignWidth(width, height);
    ArtCanvas canvas(width, height, w);
    PaintSlot(
        canvas, [&](P2 p) { return HexShape(p, w, style); }, theme);
    return canvas.ToImage();
}

engine::Image MakeIceCell(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    const auto shape = [](P2 p) { return RoundedBox(p, {50, 50}, {45.5f, 45.5f}, 12.0f); };
    canvas.Shadow(shape, {0, 2.2f}, 2.6f, {0, 0, 0, 0.30f});
    canvas.Fill(shape, [](P2 p, float) {
        // The gradient runs diagonally from the top left corner, and its alpha stays between 0.93
        // and 0.97, so a little of what lies below shows through.
        return Gradient3(FromHex("f2fbff", 0.97f), FromHex("bfe8fb", 0.93f), FromHex("7cc7ee", 0.93f),
                         LinearT(p, {8, 8}, {92, 92}));
    });
    // Facets: a few crystal planes, lighter and darker.
    const P2 f1[] = {{4, 38}, {40, 4}, {62, 4}, {4, 62}};
    const P2 f2[] = {{96, 48}, {52, 96}, {74, 96}, {96, 72}};
    const P2 f3[] = {{30, 96}, {96, 26}, {96, 40}, {44, 96}};
    // Each facet is intersected with the cell, since its corners lie beyond the outline: (40, 4)
    // is above the top edge at y = 4.5 and would otherwise stick out.
    canvas.FillColor([&](P2 p) { return Intersect(Polygon(p, f1), shape(p)); }, {1, 1, 1, 0.35f});
    canvas.FillColor([&](P2 p) { return Intersect(Polygon(p, f2), shape(p)); }, {0.25f, 0.55f, 0.80f, 0.20f});
    canvas.FillColor([&](P2 p) { return Intersect(Polygon(p, f3), shape(p)); }, {1, 1, 1, 0.18f});
    canvas.Bevel(shape, 9.0f, 0.70f, 0.20f);
    // Adding 0.8, half the stroke's width, moves the line inwards so that a stroke centred on it
    // ends at the cell's outline. The white line sits further in, at 3.0.
    canvas.Stroke([&](P2 p) { return shape(p) + 0.8f; }, 1.6f, FromHex("5aaedc", 0.9f));
    canvas.Stroke([&](P2 p) { return shape(p) + 3.0f; }, 1.4f, {1, 1, 1, 0.75f});
    const auto sparkle = [=](P2 q) { return Star(q, {30, 28}, 9, 2.2f, 4); };
    canvas.FillColor([&](P2 p) { return sparkle(p); }, {1, 1, 1, 0.95f});
    canvas.FillColor([](P2 p) { return Circle(p, {70, 68}, 2.5f); }, {1, 1, 1, 0.8f});
    return canvas.ToImage();
}

engine::Image MakeCellShadow(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    // The box is smaller than a cell, 12 units from each side of the picture, which gives the blur
    // of 9 room to fade. The offset is zero, so any displacement is left to whoever places the
    // sprite.
    canvas.Shadow(
        [](P2 p) {
            return RoundedBox(p, {50, 50}, {38, 38}, 14.0f);
        },
        {0, 0}, 9.0f, {0, 0, 0, 0.45f});
    return canvas.ToImage();
}

engine::Image MakeCellMarker(int width, int height, bool hex) {
    // Hex needs its own canvas because its design width differs. Both branches use the bevelled
    // outline whatever skin is in use.
    if (hex) {
        const float w = HexDesignWidth(width, height);
        ArtCanvas canvas(width, height, w);
        canvas.FillColor([&](P2 p) { return HexShape(p, w, CellStyle::Bevelled); }, kWhite);
        return canvas.ToImage();
    }
    ArtCanvas canvas(width, height, 100.0f);
    canvas.FillColor([](P2 p) { return SquareShape(p, CellStyle::Bevelled); }, kWhite);
    return canvas.ToImage();
}

engine::Image MakeCellDot(int width, int height) {
    ArtCanvas canvas(width, height, 100.0f);
    const auto dot = [](P2 p) { return Circle(p, {50, 50}, 38); };
    canvas.Shadow(dot, {0, 3}, 5, {0, 0, 0, 0.35f});
    canvas.Fill(dot, [](P2 p, float) {
        // The gradient points are the circle's top and bottom, 50 - 38 and 50 + 38.
        return Mix(kWhite, FromHex("dfe6f0"), LinearT(p, {50, 12}, {50, 88}));
    });
    canvas.Bevel(dot, 10, 0.5f, 0.2f);
    return canvas.ToImage();
}

}  // namespace blockhat::art
