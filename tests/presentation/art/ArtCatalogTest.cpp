/*
 * Checks the sprite catalogue as a whole, then a few of the drawing functions on their own. The
 * catalogue tests walk the list of specs, render them at reduced or full size and compare sizes,
 * coverage and pixels, or look paths up by name. The lookups matter because game code finds
 * sprites by path, so a renamed entry shows up here as a null result. The remaining tests sample
 * medal colours and measure glyph strokes. No state is shared between the tests, so they can run
 * in any order.
 */
#include "presentation/art/ArtCatalog.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cmath>
#include <set>

#include "engine/image/Resample.h"
#include "presentation/art/ComboArt.h"
#include "presentation/art/ItemArt.h"
#include "presentation/art/VectorGlyphs.h"

namespace blockhat::art {
namespace {

// Counts pixels that are not fully clear. Pixels take four bytes with alpha last, so the loop
// starts at byte 3 and steps by 4.
int VisiblePixels(const engine::Image& image) {
    int n = 0;
    for (std::size_t i = 3; i < image.bytes().size(); i += 4) n += image.bytes()[i] > 0 ? 1 : 0;
    return n;
}

TEST(ArtCatalog, ResourcePathsAreUniqueAndSizesPositive) {
    std::set<std::string> seen;
    for (const auto& s : ArtCatalog::Sprites()) {
        // insert reports false in second when the path is already in the set, which is how a
        // duplicate is caught.
        EXPECT_TRUE(seen.insert(s.path).second) << "duplicate " << s.path;
        EXPECT_GT(s.width, 0) << s.path;
        EXPECT_GT(s.height, 0) << s.path;
        // The borders on opposite sides must not overlap: a border of 16 needs a picture at least
        // 32 pixels wide and high.
        EXPECT_LE(2 * s.sliceBorder, std::min(s.width, s.height)) << s.path;
        EXPECT_TRUE(static_cast<bool>(s.make)) << s.path;
    }
}

TEST(ArtCatalog, EverySpriteRendersSomethingAtSeveralSizes) {
    for (float scale : {0.25f, 0.5f}) {
        for (const auto& s : ArtCatalog::Sprites()) {
            const engine::Image image = ArtCatalog::Render(s, scale);
            // The expected size is rounded to the nearest pixel and never drops below 1: a width
            // of 50 at scale 0.25 gives 12.5, so 13.
            EXPECT_EQ(image.width(),
                      std::max(1, static_cast<int>(std::lround(static_cast<float>(s.width) * scale))))
                << s.path;
            EXPECT_EQ(image.height(),
                      std::max(1, static_cast<int>(std::lround(static_cast<float>(s.height) * scale))))
                << s.path;
            // More than a twentieth of the pixels must show. The division drops the remainder: a
            // 32 by 32 picture has 1024 pixels, the limit is 51, so 52 must be visible.
            EXPECT_GT(VisiblePixels(image), image.width() * image.height() / 20) << s.path << " at " << scale;
        }
    }
}

// How far two pictures of one size are apart: the mean difference of their premultiplied channels (0..255).
double MeanDifference(const engine::Image& a, const engine::Image& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Rgba8 p = a.Get(x, y), q = b.Get(x, y);
            // Weighting by alpha keeps the colour stored in clear pixels from counting: a channel
            // of 200 at alpha 51 counts as 40, and at alpha 0 as nothing.
            const auto pre = [](int channel, int alpha) { return channel * alpha / 255.0; };
            sum += std::abs(pre(p.r, p.a) - pre(q.r, q.a)) + std::abs(pre(p.g, p.a) - pre(q.g, q.a)) +
                   std::abs(pre(p.b, p.a) - pre(q.b, q.a)) + std::abs(p.a - q.a);
        }
    // Four channels were summed for each pixel, hence the 4.
    return sum / (4.0 * a.width() * a.height());
}

TEST(ArtCatalog, ArtThatDrawsScaledLooksAtASmallerSizeLikeItsBiggerPictureResized) {
    // The texture cache draws such art straight at the size it is shown at; the rest (panels, whose
    // corners keep their pixel size) must be resized, as drawing them smaller would round them.
    const auto& sprites = ArtCatalog::Sprites();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteSpec& s = sprites[i];
        // The index runs over the whole list, so scaled art is skipped at odd positions, while a
        // sprite not marked drawsScaled is checked wherever it stands.
        if (s.drawsScaled && i % 2 != 0) continue;  // half the scaled art is enough, and quicker
        const engine::Image small = ArtCatalog::Render(s, 0.2f);
        // The picture drawn at twice the scale is brought to the exact size of the small one,
        // because rounding may leave the two sizes not quite in a ratio of two, and MeanDifference
        // reads both at the same coordinates.
        const engine::Image resized =
            engine::ResizeSmooth(ArtCatalog::Render(s, 0.4f), small.width(), small.height());
        const double d = MeanDifference(small, resized);
        if (s.drawsScaled) {
            // The two limits leave a gap on purpose wide enough to separate the kinds: a sprite
            // with a difference of 10 fails whichever way it is marked.
            EXPECT_LT(d, 8.0) << s.path;  // resampling apart (the smallest pictures differ most)
        } else {
            EXPECT_GT(d, 12.0) << s.path << " draws alike at any size: mark it drawsScaled";
        }
    }
}

TEST(ArtCatalog, RenderAllMatchesRenderingOneByOne) {
    const auto all = ArtCatalog::RenderAll(0.25f, 3);
    // The sizes must agree before the loop indexes both lists together. Results are expected in
    // catalogue order, and every seventh one is compared, at 0, 7, 14 and so on.
    ASSERT_EQ(all.size(), ArtCatalog::Sprites().size());
    for (std::size_t i = 0; i < all.size(); i += 7) {
        EXPECT_EQ(all[i], ArtCatalog::Render(ArtCatalog::Sprites()[i], 0.25f))
            << ArtCatalog::Sprites()[i].path;
    }
}

TEST(ArtCatalog, TinyScalesStillGiveAtLeastOnePixel) {
    const SpriteSpec* white = ArtCatalog::Find("Sprites/Shared/White");
    // Stops the test here if the sprite is gone, as the next line dereferences the pointer.
    ASSERT_NE(white, nullptr);
    const engine::Image image = ArtCatalog::Render(*white, 0.01f);
    EXPECT_EQ(image.width(), 1);
    EXPECT_EQ(image.height(), 1);
}

TEST(ArtCatalog, HasEveryCellSpriteTheSkinsNeed) {
    for (std::string_view folder : {ArtCatalog::kSquareSkinFolder, ArtCatalog::kHexSkinFolder}) {
        for (int skin = 0; skin < ArtCatalog::kSkinCount; ++skin) {
            for (int n = 0; n < 9; ++n) {
                EXPECT_NE(ArtCatalog::Find(fmt::format("{}{}_{}", folder, skin, n)), nullptr)
                    << folder << skin << "_" << n;
            }
            for (int k = 0; k < 2; ++k) {
                EXPECT_NE(ArtCatalog::Find(fmt::format("{}{}_theme_{}", folder, skin, k)), nullptr)
                    << folder << skin;
            }
        }
        // Skins are found by counting from 0 until one is missing: no skin after the last.
        EXPECT_EQ(ArtCatalog::Find(fmt::format("{}{}_0", folder, ArtCatalog::kSkinCount)), nullptr);
        // A skin has at most 10 cell sprites, and ours have exactly one per piece colour.
        EXPECT_EQ(ArtCatalog::Find(fmt::format("{}0_9", folder)), nullptr);
    }
    // These two paths are spelled out in full, so a change to the folder constants is noticed; the
    // loop above would simply follow the new value.
    EXPECT_NE(ArtCatalog::Find("Skin Shape/1010/0_0"), nullptr);
    EXPECT_NE(ArtCatalog::Find("Skin Shape/Hex/0_theme_1"), nullptr);
}

TEST(ArtCatalog, HasTheGameSpritesAndUiParts) {
    std::vector<std::string> wanted = {
        "Sprites/Cell/Ice",          "Sprites/Cell/Shadow",   "Sprites/Cell/Marker",
        "Sprites/Cell/MarkerHex",    "Sprites/Cell/Dot",      "Sprites/Bomb/Bomb",
        "Sprites/Bomb/Warning",      "Sprites/Bomb/Exploded", "Sprites/MagicHat/Hat",
        "Sprites/MagicHat/Wand",     "Sprites/Gift/Box",      "Sprites/Gift/Icon",
        "Sprites/Gift/IconDisabled", "Sprites/Panel/Light",   "Sprites/Panel/Dark",
        "Sprites/Progress/Frame",    "Sprites/Progress/Fill", "Sprites/Background/Night",
        "Sprites/Background/Day",    "Sprites/Effect/Halo",   "Sprites/Effect/Star"};
    for (int i = 0; i < kMedalCount; ++i) {
        wanted.push_back(fmt::format("Sprites/Medal/{}", i));
        wanted.push_back(fmt::format("Sprites/Medal/{}_off", i));
    }
    // Combo art exists for 2 to 5 lines, each in kComboVariants pictures counted from 0, so the
    // first path is Sprites/Combo/2_0.
    for (int lines = 2; lines <= 5; ++lines) {
        for (int v = 0; v < kComboVariants; ++v)
            wanted.push_back(fmt::format("Sprites/Combo/{}_{}", lines, v));
    }
    for (const char* icon :
         {"Pause", "Home", "Restart", "SoundOn", "SoundOff", "MusicOn", "MusicOff", "VibrationOn",
          "VibrationOff", "Rotate", "Close", "Leaderboard", "Share", "Video"}) {
        wanted.push_back(fmt::format("Sprites/Icon/{}", icon));
    }
    // EXPECT rather than ASSERT, so one run lists every missing path.
    for (const auto& path : wanted) EXPECT_NE(ArtCatalog::Find(path), nullptr) << path;
    // An unknown path must give null, or the checks above would prove nothing.
    EXPECT_EQ(ArtCatalog::Find("Sprites/NoSuchThing"), nullptr);
}

TEST(ArtCatalog, NineSliceSpritesAreUniformBetweenTheirCorners) {
    // Stretching repeats the band between the borders, so every column of it must match the
    // middle column, and every row of it the middle row.
    auto close = [](engine::Rgba8 a, engine::Rgba8 b) {
        // The channels are widened to int before subtracting, so a negative difference does not
        // wrap around. A gap of 3 per channel is allowed.
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3 &&
               std::abs(a.a - b.a) <= 3;
    };
    int checked = 0;
    for (const auto& s : ArtCatalog::Sprites()) {
        if (s.sliceBorder == 0) continue;
        ++checked;
        const engine::Image image = ArtCatalog::Render(s);
        const int b = s.sliceBorder, w = image.width(), h = image.height();
        for (int y = 0; y < h; ++y) {
            // Only the first and last columns of the band are compared with the middle: at width
            // 64 and border 16 these are columns 16 and 47 against column 32.
            for (int x : {b, w - b - 1}) {
                EXPECT_TRUE(close(image.Get(x, y), image.Get(w / 2, y)))
                    << s.path << " column " << x << " row " << y;
            }
        }
        // With fewer than two rows between the borders there is nothing to compare, so the row
        // check is left out.
        if (h > 2 * b + 1) {
            for (int x = 0; x < w; ++x) {
                for (int y : {b, h - b - 1}) {
                    EXPECT_TRUE(close(image.Get(x, y), image.Get(x, h / 2)))
                        << s.path << " row " << y << " column " << x;
                }
            }
        }
    }
    // Keeps the test from passing because the loop skipped everything: at least six sliced sprites
    // must have been checked.
    EXPECT_GT(checked, 5);
}

TEST(MedalArt, LitMedalsAreColourfulAndUnlitOnesGrey) {
    for (int i = 0; i < kMedalCount; ++i) {
        const engine::Rgba8 lit = MakeMedal(96, 96, i, true).Get(48, 32);
        const engine::Rgba8 off = MakeMedal(96, 96, i, false).Get(48, 32);
        // The largest channel minus the smallest: 0 for pure grey, 100 for a colour of 200, 150,
        // 100.
        auto spread = [](engine::Rgba8 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); };
        EXPECT_GT(lit.a, 200) << i;
        EXPECT_LT(spread(off), 25) << i;
        if (i != 1) {  // the silver medal is grey when lit too
            EXPECT_GT(spread(lit), spread(off)) << i;
        }
    }
}

TEST(VectorGlyphs, MeasureKnownGlyphsAndSkipOthers) {
    EXPECT_FLOAT_EQ(GlyphTextWidth("x2"), GlyphTextWidth("x") + GlyphTextWidth("2"));
    EXPECT_FLOAT_EQ(GlyphTextWidth("?"), 0.0f);
    // The stroke of "4" runs straight down its right-hand side.
    EXPECT_NEAR(GlyphTextDistance({44, 50}, "4", {0, 0}, 1.0f), 0.0f, 1e-4);
    // Doubling the scale doubles the coordinates, so the stroke point at 44, 50 moves to 88, 100
    // and still lies on the line.
    EXPECT_NEAR(GlyphTextDistance({88, 100}, "4", {0, 0}, 2.0f), 0.0f, 1e-4);
    // Above the cross the nearest stroke point is the upper end (8, 42) or (46, 42).
    EXPECT_NEAR(GlyphTextDistance({27, 20}, "x", {0, 0}, 1.0f), std::hypot(19.0f, 22.0f), 1e-3);
}

}  // namespace
}  // namespace blockhat::art
