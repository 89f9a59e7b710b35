// Drawing of the combo bursts and their numbers.
#include "presentation/art/ComboArt.h"

#include <fmt/format.h>

#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "presentation/art/ArtCanvas.h"
#include "presentation/art/VectorGlyphs.h"

namespace blockhat::art {

// Paints the background first and the text over it. Counts above 5 must be reduced to 5 by the
// caller, because lines - 2 indexes the four-entry colour tables.
engine::Image MakeComboPicture(int width, int height, int lines, int variant) {
    assert(lines >= 2 && lines <= 5 && "MakeComboPicture: lines must be 2 to 5");
    assert(variant >= 0 && variant < kComboVariants && "MakeComboPicture: unknown variant");
    // Design height 100; the width follows the aspect (pictures are wider than high).
    const float w = 100.0f * static_cast<float>(width) / static_cast<float>(height);
    ArtCanvas canvas(width, height, w);
    const std::size_t level = static_cast<std::size_t>(lines - 2);
    static const std::array<const char*, 4> light = {"5ff0c8", "7fd6ff", "ff9ac0", "ffe27a"};
    static const std::array<const char*, 4> deep = {"19a98a", "2d86d6", "d8457a", "f08a24"};
    const Rgbaf a = FromHex(light[level]), b = FromHex(deep[level]);
    const P2 c = {w / 2, 50};

    if (variant == 0) {
        // A jagged starburst, more points for bigger combos.
        // Stretched sideways to the picture's aspect; squeezing the point first keeps the distance
        // from overestimating.
        const float stretch = w / 100.0f * 0.95f;
        // For a picture twice as wide as high the stretch is 1.9, so a point 95 units to the side
        // is tested as if it were 50 away. The star has 16 points for 2 lines and 22 for 5.
        const auto burst = [&](P2 p) {
            return Star({c.x + (p.x - c.x) / stretch, p.y}, c, 48, 36, 12 + 2 * lines, 0.13f);
        };
        canvas.Shadow([&](P2 p) { return burst(p); }, {0, 3}, 4, {0, 0, 0, 0.3f});
        // The colour uses the unsqueezed point, so the gradient stays round inside the wide burst.
        canvas.Fill([&](P2 p) { return burst(p); },
                    [&](P2 p, float) { return Mix(a, b, RadialT(p, c, 48)); });
        canvas.Stroke([&](P2 p) { return burst(p) + 4.0f; }, 1.5f, {1, 1, 1, 0.45f});
    } else {
        // A rounded badge with rays behind it.
        for (int i = 0; i < 16; ++i) {
            // The rays are 22.5 degrees apart and start at the centre; the badge drawn later hides
            // their inner ends. Their tips lie on an ellipse that follows the aspect.
            const float ang = 2.0f * 3.14159265f * static_cast<float>(i) / 16.0f;
            const P2 tip = {c.x + std::cos(ang) * w * 0.49f, c.y + std::sin(ang) * 49.0f};
            canvas.FillColor([&](P2 p) { return Segment(p, c, tip, 3.0f); }, WithAlpha(a, 0.55f), 1.5f);
        }
        const auto badge = [&](P2 p) { return RoundedBox(p, c, {w * 0.36f, 32}, 28); };
        canvas.Shadow(badge, {0, 3}, 4, {0, 0, 0, 0.3f});
        // The badge is 32 units high on either side of y = 50, which gives the gradient its range
        // of 18 to 82.
        canvas.Fill(badge, [&](P2 p, float) { return Mix(a, b, LinearT(p, {0, 18}, {0, 82})); });
        canvas.Bevel(badge, 6, 0.4f, 0.25f);
    }

    const std::string text = lines >= 5 ? std::string("x5+") : fmt::format("x{}", lines);
    // Text is limited both in height and to 62% of the width. With w = 150 and a text 200 units
    // wide, 93 / 200 = 0.465 wins over 0.56.
    const float scale = std::min(0.56f, (w * 0.62f) / GlyphTextWidth(text));
    // Centres the text across and sets it 4 units above the middle: at scale 0.56 the glyph box
    // runs from y = 18 to 74.
    const P2 origin = {c.x - GlyphTextWidth(text) * scale / 2.0f, c.y - 50.0f * scale - 4.0f};
    const auto strokes = [&](P2 p) { return GlyphTextDistance(p, text, origin, scale); };
    const float thick = 6.5f;
    canvas.Shadow([&](P2 p) { return strokes(p) - thick - 3.0f; }, {0, 3}, 2, {0, 0, 0, 0.35f});
    // Subtracting from a distance thickens the strokes. This dark layer is 3 units fatter than the
    // light one painted next, and that difference remains as the rim.
    canvas.FillColor([&](P2 p) { return strokes(p) - thick - 3.0f; }, Darken(b, 0.45f));
    canvas.Fill([&](P2 p) { return strokes(p) - thick; },
                [&](P2 p, float) {
                    return Mix(kWhite, Lighten(a, 0.55f), LinearT(p, origin, origin + P2{0, 100 * scale}));
                });
    return canvas.ToImage();
}

}  // namespace blockhat::art
