// Icon outlines as signed-distance shapes on a 100-unit box, filled white over a soft shadow.
#include "presentation/art/IconArt.h"

#include <array>
#include <numbers>

#include "presentation/art/ArtCanvas.h"

namespace blockhat::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Subtracting 3 from the polygon's distance grows it by 3 units and rounds its corners; many icons
// below use the same trick.
float Speaker(P2 p) {
    const P2 cone[] = {{14, 38}, {28, 38}, {46, 22}, {46, 78}, {28, 62}, {14, 62}};
    return Polygon(p, cone) - 3.0f;
}
float Note(P2 p) {
    // The right note sits 8 units higher than the left, and the beam rises by the same 8, from y =
    // 20 to 12. Move the heads, stems and beam together.
    const float heads = Union(Ellipse(p, {30, 74}, 11, 9), Ellipse(p, {70, 66}, 11, 9));
    const float stems =
        Union(RoundedBox(p, {38.5f, 48}, {3.5f, 26}, 2), RoundedBox(p, {78.5f, 40}, {3.5f, 26}, 2));
    const P2 beam[] = {{35, 20}, {82, 12}, {82, 26}, {35, 34}};
    return Union(Union(heads, stems), Polygon(p, beam) - 1.0f);
}
float Phone(P2 p) {
    // The screen is cut out slightly above the middle, leaving 7 units of frame at the top and 11
    // at the bottom.
    const float body = RoundedBox(p, {50, 50}, {17, 30}, 6);
    return Subtract(body, RoundedBox(p, {50, 48}, {11, 21}, 2));
}
float Waves(P2 p, float cx) {
    // Angle 0 points right, so arcs between about -0.9 and 0.9 radians open away from the speaker.
    return Union(Arc(p, {cx, 50}, 14, -0.9f, 0.9f, 4), Arc(p, {cx, 50}, 27, -0.8f, 0.8f, 4));
}
float Slash(P2 p) {
    return Segment(p, {16, 16}, {84, 84}, 5);
}
// A crossed-out glyph: the slash plus a gap cut around it.
float Crossed(float glyph, P2 p) {
    // The wider segment must be cut out before the slash is added; the other way round it would
    // remove the slash as well. The difference in thickness is the gap on both sides.
    return Union(Subtract(glyph, Segment(p, {16, 16}, {84, 84}, 11)), Slash(p));
}

// An arc around the centre from one angle to another (clockwise on screen), with an arrowhead at
// its end pointing the way it turns.
float CircularArrow(P2 p, float from, float to, float r) {
    const P2 c = {50, 52};
    // The arc stops 0.25 radians short of the final angle to leave room for the arrowhead, which
    // starts where the arc ends.
    const float arc = Arc(p, c, r, from, to - 0.25f, 7);
    const P2 end = OnCircle(c, r, to - 0.25f);
    const P2 radial = {std::cos(to), std::sin(to)};
    // This is the direction of growing angle. At angle 0 it is (0, 1), down the screen, hence
    // clockwise. It is taken at the final angle, a little past the arc's end, so the head leans
    // into the curve.
    const P2 tangent = {-std::sin(to), std::cos(to)};
    const P2 head[] = {end + tangent * 16.0f, end + radial * 15.0f, end - radial * 15.0f};
    return Union(arc, Polygon(p, head) - 2.0f);
}

float Gear(P2 p) {
    const P2 q = p - P2{50, 50};
    const float a = std::atan2(q.y, q.x);
    // Clamping the tripled cosine gives eight teeth with flat tops and flat gaps instead of waves.
    // The outer radius is 39 on a tooth and 27 in a gap.
    const float teeth = std::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f);
    // Measured along the radius only, so on the flanks of the teeth this is not the true distance
    // to the outline.
    const float outer = Length(q) - (33.0f + 6.0f * teeth);
    return Subtract(outer, Circle(p, {50, 50}, 13));
}

// Combines simple shapes into one signed distance for the icon: Union joins, Subtract cuts holes,
// Intersect keeps the overlap. Nothing is drawn here, and MakeIcon evaluates it for each point it
// is asked about. Parts that should look joined have to touch or overlap.
float Shape(Icon icon, P2 p) {
    switch (icon) {
        case Icon::Pause:
            return Union(RoundedBox(p, {34, 50}, {9, 30}, 4), RoundedBox(p, {66, 50}, {9, 30}, 4));
        case Icon::Play: {
            const P2 v[] = {{32, 18}, {82, 50}, {32, 82}};
            return Polygon(p, v) - 5.0f;
        }
        case Icon::Home: {
            // The walls start at y = 40, above the roof's lower edge at 48, so no seam shows. The
            // door reaches y = 89, just past the walls' end at 88, and so is open at the bottom.
            const P2 roof[] = {{50, 12}, {90, 48}, {10, 48}};
            const float house = Union(Polygon(p, roof) - 3.0f, RoundedBox(p, {50, 64}, {27, 24}, 4));
            return Subtract(house, RoundedBox(p, {50, 74}, {8, 15}, 3));
        }
        case Icon::Restart:
            // Angle -pi / 2 is the top of the circle. The arc begins 1 radian after it and covers
            // about 280 degrees, leaving a gap before the arrowhead closes the turn.
            return CircularArrow(p, -kPi / 2 + 1.0f, 3 * kPi / 2 - 0.15f, 27);
        case Icon::SoundOn:
            return Union(Speaker(p), Waves(p, 50));
        case Icon::SoundOff:
            return Crossed(Union(Speaker(p), Waves(p, 50)), p);
        case Icon::MusicOn:
            return Note(p);
        case Icon::MusicOff:
            return Crossed(Note(p), p);
        case Icon::VibrationOn:
            // The strokes mirror each other around x = 50, and the outer pair is shorter. The
            // crossed-out version below leaves them out.
            return Union(
                Phone(p),
                Union(Union(Segment(p, {18, 36}, {18, 64}, 3.5f), Segment(p, {82, 36}, {82, 64}, 3.5f)),
                      Union(Segment(p, {8, 42}, {8, 58}, 3.5f), Segment(p, {92, 42}, {92, 58}, 3.5f))));
        case Icon::VibrationOff:
            return Crossed(Phone(p), p);
        case Icon::Rotate:
            // Goes from the left over the top to the right, an arc of roughly 175 degrees.
            return CircularArrow(p, kPi * 0.9f, kPi * 1.95f, 30);
        case Icon::Close:
            return Union(Segment(p, {24, 24}, {76, 76}, 8), Segment(p, {76, 24}, {24, 76}, 8));
        case Icon::Leaderboard:
            // All three bars stand on y = 84: a bar's centre plus its half height must always give
            // that sum, as in 64 + 20, 52 + 32 and 72 + 12.
            return Union(Union(RoundedBox(p, {24, 64}, {11, 20}, 3), RoundedBox(p, {50, 52}, {11, 32}, 3)),
                         RoundedBox(p, {76, 72}, {11, 12}, 3));
        case Icon::Share: {
            const float dots =
                Union(Union(Circle(p, {72, 24}, 12), Circle(p, {28, 50}, 12)), Circle(p, {72, 76}, 12));
            // The links run between the dots' centres, so their ends vanish inside the dots.
            return Union(dots,
                         Union(Segment(p, {28, 50}, {72, 24}, 4.5f), Segment(p, {28, 50}, {72, 76}, 4.5f)));
        }
        case Icon::Video: {
            const float body = RoundedBox(p, {40, 50}, {30, 24}, 7);
            const P2 lens[] = {{68, 50}, {92, 30}, {92, 70}};
            // The play triangle is cut from the body before the lens is added. The lens tip at x =
            // 68 lies inside the body, whose right edge is at 70, so the two stay joined.
            return Union(Subtract(body,
                                  [&] {
                                      const P2 tri[] = {{32, 38}, {50, 50}, {32, 62}};
                                      return Polygon(p, tri) - 1.0f;
                                  }()),
                         Polygon(p, lens) - 2.0f);
        }
        case Icon::Settings:
            return Gear(p);
        case Icon::Sun: {
            float d = Circle(p, {50, 50}, 18);
            for (int i = 0; i < 8; ++i) {
                const float a = kPi / 4.0f * static_cast<float>(i);
                // Rays start at 29 units, clear of the disc's radius of 18, and follow each other
                // every 45 degrees.
                d = Union(d, Segment(p, OnCircle({50, 50}, 29, a), OnCircle({50, 50}, 39, a), 4.5f));
            }
            return d;
        }
        case Icon::Moon:
            // The smaller circle is shifted up and to the right far enough to break through the
            // edge of the larger one, which leaves a crescent and not a hole.
            return Subtract(Circle(p, {48, 52}, 34), Circle(p, {66, 38}, 28));
        case Icon::Lock: {
            const float body = RoundedBox(p, {50, 62}, {30, 24}, 6);
            // Keeps the ring only above y = 44. The legs stand at x = 31 and 69, the ring's centre
            // plus and minus its radius of 19, and carry it into the body.
            const float shackle = Intersect(Ring(p, {50, 38}, 19, 6), p.y - 44.0f);
            const float legs = Union(RoundedBox(p, {31, 44}, {6, 6}, 1), RoundedBox(p, {69, 44}, {6, 6}, 1));
            // The keyhole is subtracted last so that it goes through all the joined parts.
            return Subtract(Union(Union(body, shackle), legs),
                            Union(Circle(p, {50, 58}, 6), RoundedBox(p, {50, 68}, {2.5f, 8}, 2)));
        }
        case Icon::Star: {
            // Centred at y = 53 because a five-pointed star reaches less far down than up: its
            // points span about 11 to 87, near the middle of the box.
            const auto star = [=](P2 q) { return Star(q, {50, 53}, 42, 18, 5); };
            return star(p) - 3.0f;
        }
        case Icon::Crown: {
            const P2 v[] = {{12, 30}, {32, 50}, {50, 18}, {68, 50}, {88, 30}, {80, 76}, {20, 76}};
            // Grown by 3, the crown's lower edge moves from y = 76 to 79, exactly where the band
            // begins.
            return Union(Polygon(p, v) - 3.0f, RoundedBox(p, {50, 84}, {30, 5}, 3));
        }
        case Icon::Check: {
            const P2 v[] = {{18, 52}, {40, 74}, {84, 28}};
            return Polyline(p, v, 8);
        }
        case Icon::Plus:
            return Union(RoundedBox(p, {50, 50}, {36, 9}, 5), RoundedBox(p, {50, 50}, {9, 36}, 5));
        case Icon::Hand: {
            // A pointing hand: the index finger up, the fist below.
            const float finger = RoundedBox(p, {42, 34}, {9, 26}, 9);
            // The fist starts at y = 50 while the finger reaches down to 60, and this overlap
            // merges them into one outline.
            const float fist = RoundedBox(p, {55, 70}, {24, 20}, 12);
            const float knuckles = Union(Circle(p, {60, 52}, 9), Circle(p, {74, 56}, 8));
            const float thumb = Segment(p, {34, 66}, {24, 56}, 8);
            return Union(Union(finger, fist), Union(knuckles, thumb));
        }
        case Icon::ArrowLeft: {
            const P2 v[] = {{62, 18}, {30, 50}, {62, 82}};
            return Polyline(p, v, 9);
        }
        case Icon::ArrowRight: {
            // Mirror image of the left arrow, with each x replaced by 100 - x.
            const P2 v[] = {{38, 18}, {70, 50}, {38, 82}};
            return Polyline(p, v, 9);
        }
        case Icon::Mail: {
            const float body =
                Subtract(RoundedBox(p, {50, 52}, {38, 27}, 6), RoundedBox(p, {50, 52}, {31, 20}, 2));
            // The flap's ends lie within the 7-unit frame of the envelope, so the lines meet it.
            const P2 flap[] = {{16, 30}, {50, 56}, {84, 30}};
            return Union(body, Polyline(p, flap, 4.5f));
        }
        case Icon::Help: {
            const float hook = Arc(p, {50, 34}, 17, -kPi, kPi * 0.45f, 7);
            // Starts at the angle where the hook ends; change both together or the question mark
            // comes apart.
            const float stem = Segment(p, OnCircle({50, 34}, 17, kPi * 0.45f), {50, 62}, 7);
            return Union(Union(hook, stem), Circle(p, {50, 80}, 7.5f));
        }
        case Icon::Palette: {
            const float disc = Ellipse(p, {50, 50}, 40, 35);
            float holes = Circle(p, {64, 66}, 8);
            holes = Union(holes, Circle(p, {30, 40}, 7));
            holes = Union(holes, Circle(p, {48, 28}, 7));
            holes = Union(holes, Circle(p, {68, 36}, 7));
            return Subtract(disc, holes);
        }
        case Icon::Grid: {
            // A huge distance is the neutral start for Union, so the first square replaces it. The
            // squares cover 15 to 47 and 53 to 85, with a gap of 6.
            float d = 1e6f;
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    d = Union(d, RoundedBox(p,
                                            {31.0f + 38.0f * static_cast<float>(i),
                                             31.0f + 38.0f * static_cast<float>(j)},
                                            {16, 16}, 4));
            return d;
        }
        case Icon::HexCell:
            return Hexagon(p, {50, 50}, 40, 6);
        case Icon::Exit: {
            const float door =
                Subtract(RoundedBox(p, {36, 50}, {22, 36}, 4), RoundedBox(p, {36, 50}, {15, 29}, 2));
            // The shaft starts inside the door's opening and crosses its right side, so the arrow
            // seems to leave through it.
            const float arrow = Segment(p, {46, 50}, {86, 50}, 5.5f);
            const P2 head[] = {{72, 36}, {88, 50}, {72, 64}};
            return Union(Union(door, arrow), Polyline(p, head, 5.5f));
        }
    }
    // Reached only by a value without a case above. The point then counts as far outside, and the
    // icon comes out empty.
    return 1e6f;
}

}  // namespace

const std::vector<std::pair<Icon, std::string_view>>& AllIcons() {
    // Built once, on the first call, and then shared by reference. The names point to string
    // literals, which last as long as the program. An icon added to Shape needs its own entry here
    // to be listed.
    static const std::vector<std::pair<Icon, std::string_view>> icons = {{Icon::Pause, "Pause"},
                                                                         {Icon::Play, "Play"},
                                                                         {Icon::Home, "Home"},
                                                                         {Icon::Restart, "Restart"},
                                                                         {Icon::SoundOn, "SoundOn"},
                                                                         {Icon::SoundOff, "SoundOff"},
                                                                         {Icon::MusicOn, "MusicOn"},
                                                                         {Icon::MusicOff, "MusicOff"},
                                                                         {Icon::VibrationOn, "VibrationOn"},
                                                                         {Icon::VibrationOff, "VibrationOff"},
                                                                         {Icon::Rotate, "Rotate"},
                                                                         {Icon::Close, "Close"},
                                                                         {Icon::Leaderboard, "Leaderboard"},
                                                                         {Icon::Share, "Share"},
                                                                         {Icon::Video, "Video"},
                                                                         {Icon::Settings, "Settings"},
                                                                         {Icon::Sun, "Sun"},
                                                                         {Icon::Moon, "Moon"},
                                                                         {Icon::Lock, "Lock"},
                                                                         {Icon::Star, "Star"},
                                                                         {Icon::Crown, "Crown"},
                                                                         {Icon::Check, "Check"},
                                                                         {Icon::Plus, "Plus"},
                                                                         {Icon::Hand, "Hand"},
                                                                         {Icon::ArrowLeft, "ArrowLeft"},
                                                                         {Icon::ArrowRight, "ArrowRight"},
                                                                         {Icon::Mail, "Mail"},
                                                                         {Icon::Help, "Help"},
                                                                         {Icon::Palette, "Palette"},
                                                                         {Icon::Grid, "Grid"},
                                                                         {Icon::HexCell, "HexCell"},
                                                                         {Icon::Exit, "Exit"}};
    return icons;
}

engine::Image MakeIcon(int width, int height, Icon icon) {
    ArtCanvas canvas(width, height, 100.0f);
    // Leave a margin so the shadow is not cut off.
    const auto shape = [&](P2 p) {
        // Enlarging the offset from the centre shrinks the icon to 86%: the point (93, 50) is
        // looked up at (100, 50), so the 100-unit box fills 7 to 93. Multiplying the result by
        // 0.86 turns it back into canvas units; without that, strokes and soft edges would have
        // the wrong width.
        return Shape(icon, (p - P2{50, 50}) * (1.0f / 0.86f) + P2{50, 50}) * 0.86f;
    };
    canvas.Shadow(shape, {0, 3}, 3.5f, {0, 0, 0, 0.28f});
    // The hand is the one icon with its own colours and outline. It returns early, as the white
    // fill below would cover them.
    if (icon == Icon::Hand) {
        canvas.Fill(shape, [](P2 p, float) {
            return Mix(FromHex("ffe0c4"), FromHex("f3b98f"), LinearT(p, {30, 10}, {70, 90}));
        });
        canvas.Stroke(shape, 3.0f, FromHex("b9754d"));
        return canvas.ToImage();
    }
    canvas.FillColor(shape, kWhite);
    return canvas.ToImage();
}

}  // namespace blockhat::art
