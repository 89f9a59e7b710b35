// Stroke paths of the glyphs on a 100-unit-high box, and the text distance built from them.
#include "presentation/art/VectorGlyphs.h"

#include <vector>

namespace blockhat::art {
namespace {

// Measures how far a point lies from a line of text drawn as strokes, without a font. A character
// looks up a fixed advance and a list of polylines, and the smallest distance over those polylines
// is the result. The width and distance functions walk the text alike, adding the advance of known
// characters and skipping the rest, so a measured width matches the drawn one.
struct Glyph {
    float advance;
    std::vector<std::vector<P2>> strokes;
};

// Points at a function-local static, so the result stays valid and callers must not free it; null
// means no glyph.
const Glyph* Find(char c) {
    static const Glyph two = {
        64, {{{10, 30}, {15, 17}, {28, 9}, {42, 11}, {52, 22}, {51, 37}, {41, 52}, {10, 90}, {56, 90}}}};
    // The two strokes share the point (27, 48), which leaves no gap at the waist.
    static const Glyph three = {64,
                                {{{9, 20}, {22, 10}, {38, 9}, {50, 18}, {51, 33}, {40, 45}, {27, 48}},
                                 {{27, 48}, {42, 50}, {53, 62}, {53, 77}, {42, 89}, {25, 91}, {8, 83}}}};
    static const Glyph four = {64, {{{44, 91}, {44, 9}, {7, 66}, {58, 66}}}};
    static const Glyph five = {64,
                               {{{51, 10},
                                 {16, 10},
                                 {12, 46},
                                 {27, 40},
                                 {42, 42},
                                 {53, 55},
                                 {53, 74},
                                 {43, 88},
                                 {25, 91},
                                 {8, 83}}}};
    static const Glyph times = {60, {{{8, 42}, {46, 90}}, {{46, 42}, {8, 90}}}};
    static const Glyph plus = {52, {{{26, 36}, {26, 84}}, {{4, 60}, {48, 60}}}};
    switch (c) {
        case '2':
            return &two;
        case '3':
            return &three;
        case '4':
            return &four;
        case '5':
            return &five;
        case 'x':
            return &times;
        case '+':
            return &plus;
        default:
            return nullptr;
    }
}

}  // namespace

float GlyphTextWidth(std::string_view text) {
    float w = 0;
    for (char c : text) {
        if (const Glyph* g = Find(c)) w += g->advance;
    }
    return w;
}

float GlyphTextDistance(P2 p, std::string_view text, P2 origin, float scale) {
    // Text without a single known glyph keeps this start value and so counts as far away.
    float d = 1e9f;
    float x = 0;
    // Work in glyph units, then convert the distance back to design units.
    const P2 q = (p - origin) * (1.0f / scale);
    for (char c : text) {
        const Glyph* g = Find(c);
        if (g == nullptr) continue;
        const P2 local = q - P2{x, 0};
        for (const auto& stroke : g->strokes) d = std::min(d, Polyline(local, stroke, 0.0f));
        // For "x2" the second glyph is measured 60 units further right, and the whole text is 124
        // wide.
        x += g->advance;
    }
    return d * scale;
}

}  // namespace blockhat::art
