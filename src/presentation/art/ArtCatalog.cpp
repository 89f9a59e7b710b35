// Builds the sprite list once: cells and skins, items, medals, combo pictures, interface parts.
#include "presentation/art/ArtCatalog.h"

#include <fmt/format.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "presentation/art/CellArt.h"
#include "presentation/art/ComboArt.h"
#include "presentation/art/EffectArt.h"
#include "presentation/art/IconArt.h"
#include "presentation/art/ItemArt.h"
#include "presentation/art/UiArt.h"

namespace blockhat::art {
namespace {

// Holds a fixed list of sprite recipes, each with a path, a base size, a border and a maker
// function, and draws from it on demand. BuildCatalog runs the Add functions in turn, and Sprites
// keeps the resulting list. No picture is made at that point: the makers run when Render calls
// them with a scaled size. RenderAll does this for the whole list on several threads, so makers
// must be able to run at the same time.
constexpr int kCell = 128;       // a square cell at the reference resolution
constexpr int kHexHeight = 128;  // a hex cell, corner to corner
// Hex sprites are square: the hexagon (111 px flat side to flat side) is centred with clear margins,
// because the hex board scales a cell by the sprite's full width and spaces cells by sqrt(3)/2 of it.
constexpr int kHexWidth = 128;

// Gives each skin 22 sprites: a square and a hex cell for each of the nine colours, then two slots
// of each shape. The paths carry plain numbers, so skin 1 with colour 4 ends in 1_4, and its day
// slot in 1_theme_1.
void AddSkins(std::vector<SpriteSpec>& out) {
    const auto& colours = ArtCatalog::PieceColours();
    for (int skin = 0; skin < ArtCatalog::kSkinCount; ++skin) {
        // 0 bevelled, 1 jelly, 2 the colour-blind skin: bevelled cells that each carry their colour's symbol.
        const bool symbols = skin == ArtCatalog::kColourBlindSkin;
        // The colour-blind skin ends up Bevelled too; its cells ignore this style and call the
        // symbol makers, so there it only affects the slots.
        const CellStyle style = skin == 1 ? CellStyle::Jelly : CellStyle::Bevelled;
        for (std::size_t n = 0; n < colours.size(); ++n) {
            const Rgbaf colour = FromHex(colours[n]);
            const int symbol = static_cast<int>(n);
            // The lambdas copy what they need, because they are kept in the catalogue and run
            // after this loop's variables are gone.
            out.emplace_back(fmt::format("{}{}_{}", ArtCatalog::kSquareSkinFolder, skin, n), kCell, kCell, 0,
                             [=](int w, int h) {
                                 return symbols ? MakeSquareSymbolCell(w, h, colour, symbol)
                                                : MakeSquareCell(w, h, colour, style);
                             });
            out.emplace_back(fmt::format("{}{}_{}", ArtCatalog::kHexSkinFolder, skin, n), kHexWidth,
                             kHexHeight, 0, [=](int w, int h) {
                                 return symbols ? MakeHexSymbolCell(w, h, colour, symbol)
                                                : MakeHexCell(w, h, colour, style);
                             });
        }
        for (int k = 0; k < 2; ++k) {
            const BoardTheme theme = k == 0 ? BoardTheme::Night : BoardTheme::Day;
            out.emplace_back(fmt::format("{}{}_theme_{}", ArtCatalog::kSquareSkinFolder, skin, k), kCell,
                             kCell, 0, [=](int w, int h) { return MakeSquareSlot(w, h, theme, style); });
            out.emplace_back(fmt::format("{}{}_theme_{}", ArtCatalog::kHexSkinFolder, skin, k), kHexWidth,
                             kHexHeight, 0, [=](int w, int h) { return MakeHexSlot(w, h, theme, style); });
        }
    }
}

// Makers that take just a width and a height are stored as they are; those with a further argument
// are wrapped in a lambda that fixes it.
void AddCellExtras(std::vector<SpriteSpec>& out) {
    out.emplace_back("Sprites/Cell/Ice", kCell, kCell, 0, MakeIceCell);
    out.emplace_back("Sprites/Cell/Shadow", kCell, kCell, 0, MakeCellShadow);
    out.emplace_back("Sprites/Cell/Marker", kCell, kCell, 0,
                     [](int w, int h) { return MakeCellMarker(w, h, false); });
    out.emplace_back("Sprites/Cell/MarkerHex", kHexWidth, kHexHeight, 0,
                     [](int w, int h) { return MakeCellMarker(w, h, true); });
    out.emplace_back("Sprites/Cell/Dot", 48, 48, 0, MakeCellDot);
}

void AddItems(std::vector<SpriteSpec>& out) {
    out.emplace_back("Sprites/Bomb/Bomb", kCell, kCell, 0, MakeBomb);
    out.emplace_back("Sprites/Bomb/Warning", kCell, kCell, 0, MakeBombWarning);
    out.emplace_back("Sprites/Bomb/Exploded", 256, 256, 0, MakeBombExploded);
    out.emplace_back("Sprites/MagicHat/Hat", 192, 192, 0, MakeMagicHat);
    out.emplace_back("Sprites/MagicHat/Wand", 192, 192, 0, MakeWand);
    out.emplace_back("Sprites/Gift/Box", 256, 256, 0, MakeGiftBox);
    out.emplace_back("Sprites/Gift/BoxBody", 256, 256, 0, MakeGiftBoxBody);
    out.emplace_back("Sprites/Gift/BoxLid", 256, 256, 0, MakeGiftBoxLid);
    out.emplace_back("Sprites/Gift/Icon", 128, 128, 0, [](int w, int h) { return MakeGiftIcon(w, h, true); });
    out.emplace_back("Sprites/Gift/IconDisabled", 128, 128, 0,
                     [](int w, int h) { return MakeGiftIcon(w, h, false); });
    for (int i = 0; i < kMedalCount; ++i) {
        out.emplace_back(fmt::format("Sprites/Medal/{}", i), 192, 192, 0,
                         [i](int w, int h) { return MakeMedal(w, h, i, true); });
    }
    for (int i = 0; i < kMedalCount; ++i) {
        out.emplace_back(fmt::format("Sprites/Medal/{}_off", i), 192, 192, 0,
                         [i](int w, int h) { return MakeMedal(w, h, i, false); });
    }
}

void AddCombos(std::vector<SpriteSpec>& out) {
    for (int lines = 2; lines <= 5; ++lines) {
        for (int v = 0; v < kComboVariants; ++v) {
            out.emplace_back(fmt::format("Sprites/Combo/{}_{}", lines, v), 320, 200, 0,
                             [lines, v](int w, int h) { return MakeComboPicture(w, h, lines, v); });
        }
    }
}

void AddInterface(std::vector<SpriteSpec>& out) {
    // Button colours: the piece palette's green, blue, orange and pink, and a neutral grey.
    const std::pair<const char*, const char*> buttons[] = {
        {"Green", "44cb89"},  {"Blue", "48bee1"},   {"Orange", "f49554"}, {"Pink", "ee6983"},
        {"Purple", "7b8ed2"}, {"Yellow", "ffc651"}, {"Grey", "9aa0ab"}};
    for (const auto& [name, hex] : buttons) {
        const Rgbaf colour = FromHex(hex);
        out.emplace_back(fmt::format("Sprites/Button/{}", name), 360, 144, 68,
                         [colour](int w, int h) { return MakeButton(w, h, colour); });
        out.emplace_back(fmt::format("Sprites/Button/Round{}", name), 144, 144, 0,
                         [colour](int w, int h) { return MakeRoundButton(w, h, colour); });
    }
    // Panels keep their corners' pixel size at any size (MakePanel), so they are not drawn scaled.
    const auto panel = [&out](std::string path, int w, int h, int border, bool dark) {
        // emplace_back returns the new element, so the flag is set on it at once; that reference
        // must not be kept, as the next emplace_back may move the elements.
        out.emplace_back(std::move(path), w, h, border,
                         [dark](int pw, int ph) { return MakePanel(pw, ph, dark); })
            .drawsScaled = false;
    };
    panel("Sprites/Panel/Light", 256, 256, 76, false);
    panel("Sprites/Panel/Dark", 256, 256, 76, true);
    // Panels drawn at their own shape (stretched, not sliced): the daily reward's frame and its day tiles.
    panel("Sprites/Panel/LightTall", 504, 616, 0, false);
    panel("Sprites/Panel/LightTile", 280, 316, 0, false);
    panel("Sprites/Panel/LightTileWide", 882, 252, 0, false);
    const std::pair<const char*, const char*> banners[] = {
        {"Gold", "f5a623"}, {"Blue", "48bee1"}, {"Pink", "ee6983"}, {"Green", "44cb89"}};
    for (const auto& [name, hex] : banners) {
        const Rgbaf colour = FromHex(hex);
        out.emplace_back(fmt::format("Sprites/Banner/{}", name), 640, 160, 0,
                         [colour](int w, int h) { return MakeBanner(w, h, colour); });
    }
    out.emplace_back("Sprites/Progress/Frame", 480, 48, 24, MakeProgressFrame);
    out.emplace_back("Sprites/Progress/Fill", 480, 48, 24,
                     [](int w, int h) { return MakeProgressFill(w, h, FromHex("ffc651")); });
    out.emplace_back("Sprites/Background/Night", 270, 480, 0,
                     [](int w, int h) { return MakeBackground(w, h, true); });
    out.emplace_back("Sprites/Background/Day", 270, 480, 0,
                     [](int w, int h) { return MakeBackground(w, h, false); });
    out.emplace_back("Sprites/Shared/White", 8, 8, 2, MakeWhite);
    out.emplace_back("Sprites/Focus/Ring", 128, 128, 44, MakeFocusRing);
    for (const auto& [icon, name] : AllIcons()) {
        const Icon which = icon;
        out.emplace_back(fmt::format("Sprites/Icon/{}", name), 96, 96, 0,
                         [which](int w, int h) { return MakeIcon(w, h, which); });
    }
}

void AddEffects(std::vector<SpriteSpec>& out) {
    out.emplace_back("Sprites/Effect/Halo", 384, 384, 0, MakeHalo);
    out.emplace_back("Sprites/Effect/Light", 256, 256, 0, MakeSoftLight);
    out.emplace_back("Sprites/Effect/Star", 64, 64, 0, MakeParticleStar);
    out.emplace_back("Sprites/Effect/Dot", 32, 32, 0, MakeParticleDot);
    out.emplace_back("Sprites/Effect/IceShard", 48, 48, 0, MakeIceShard);
}

// The order of these calls fixes each sprite's index in Sprites() and so its place in the result
// of RenderAll.
std::vector<SpriteSpec> BuildCatalog() {
    std::vector<SpriteSpec> out;
    AddSkins(out);
    AddCellExtras(out);
    AddItems(out);
    AddCombos(out);
    AddInterface(out);
    AddEffects(out);
    return out;
}

}  // namespace

SpriteSpec::SpriteSpec(std::string resourcePath, int baseWidth, int baseHeight, int border,
                       std::function<engine::Image(int, int)> maker)
    : path(std::move(resourcePath)),
      width(baseWidth),
      height(baseHeight),
      sliceBorder(border),
      make(std::move(maker)) {}

// A colour's position is part of the sprite paths and picks its symbol in the colour-blind skin,
// so reordering or inserting entries changes what existing paths show. The views point at string
// literals and stay valid for the whole run.
const std::vector<std::string_view>& ArtCatalog::PieceColours() {
    static const std::vector<std::string_view> colours = {"29d5b1", "48bee1", "e36459", "92dc61", "ee6983",
                                                          "44cb89", "f49554", "ffc651", "7b8ed2"};
    return colours;
}

// Built on the first call; threads that arrive meanwhile wait for it, as the language guarantees
// for a local static. The list is const from then on, so references and pointers into it, such as
// those from Find, stay valid.
const std::vector<SpriteSpec>& ArtCatalog::Sprites() {
    static const std::vector<SpriteSpec> sprites = BuildCatalog();
    return sprites;
}

// Searches from the front and compares whole paths, so the first match wins and an unknown path
// gives nullptr.
const SpriteSpec* ArtCatalog::Find(std::string_view path) {
    const auto& all = Sprites();
    const auto it = std::find_if(all.begin(), all.end(), [&](const SpriteSpec& s) { return s.path == path; });
    return it == all.end() ? nullptr : &*it;
}

engine::Image ArtCatalog::Render(const SpriteSpec& sprite, float scale) {
    // Each side is rounded on its own and kept at 1 or more: a 270 by 480 background at 0.25
    // becomes 68 by 120, and an 8 pixel side at 0.05 rounds to 0 and is raised to 1.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite.height) * scale)));
    return sprite.make(w, h);
}

}  // namespace blockhat::art

namespace blockhat::art {

std::vector<engine::Image> ArtCatalog::RenderAll(float scale, unsigned threads) {
    const auto& sprites = Sprites();
    // All slots exist before any thread starts, so the vector never reallocates while workers
    // write to it, and writes to different elements need no lock.
    std::vector<engine::Image> images(sprites.size());
    // hardware_concurrency may return 0 when it cannot tell, which the clamp turns into 1; a
    // result of 16 gives 8. A nonzero count from the caller is used as it is.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // Workers take the next sprite from a shared counter; each writes only its own slot.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // next++ hands each index to one worker. With 3 sprites and 2 workers, 0, 1 and 2 are
        // drawn and the values 3 and 4 end the two loops.
        for (std::size_t i = next++; i < sprites.size(); i = next++) images[i] = Render(sprites[i], scale);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well: 4 threads mean 3 started here, and 1
    // means none.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The workers use next, images and sprites by reference, so they must finish before this
    // function returns.
    for (auto& t : pool) t.join();
    return images;
}

}  // namespace blockhat::art
