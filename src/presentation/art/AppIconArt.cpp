// The application's icon, composed from the piece cells and the magic hat.
#include "presentation/art/AppIconArt.h"

#include <algorithm>
#include <array>

#include "presentation/art/ArtCanvas.h"
#include "presentation/art/ArtCatalog.h"
#include "presentation/art/CellArt.h"
#include "presentation/art/ItemArt.h"

namespace blockhat::art {

engine::Image MakeAppIcon(int size) {
    size = std::max(size, 16);
    // The tile: a rounded square in the night board's blue, lighter at the top.
    ArtCanvas canvas(size, size, 100.0f);
    const auto tile = [](P2 p) { return RoundedBox(p, {50, 50}, {46, 46}, 18); };
    canvas.Shadow(tile, {0, 1.5f}, 2.5f, FromHex("000000", 0.45f));
    canvas.Fill(tile, [](P2 p, float) {
        return Mix(FromHex("3b4a7a"), FromHex("1c2240"), LinearT(p, {50, 4}, {50, 96}));
    });
    engine::Image icon = canvas.ToImage();

    // An L of three cells and a single one below the hat, in the pieces' own colours.
    const auto& colours = ArtCatalog::PieceColours();
    const int cell = size * 22 / 100;
    const int gap = std::max(1, size / 64);
    struct Placed {
        int column;
        int row;
        std::size_t colour;
    };
    const std::array<Placed, 4> cells = {{{0, 1, 0}, {0, 2, 3}, {1, 2, 5}, {2, 2, 2}}};
    const int left = (size - 3 * cell - 2 * gap) / 2;
    const int top = size * 84 / 100 - 3 * cell - 2 * gap;
    for (const Placed& c : cells) {
        const engine::Image made =
            MakeSquareCell(cell, cell, FromHex(colours[c.colour % colours.size()]), CellStyle::Bevelled);
        icon.Draw(made, left + c.column * (cell + gap), top + c.row * (cell + gap));
    }
    // The hat sits over the empty corner, leaning into the cells.
    const int hat = size * 46 / 100;
    icon.Draw(MakeMagicHat(hat, hat), size * 46 / 100, size * 9 / 100);
    return icon;
}

}  // namespace blockhat::art
