// Board and piece cells: square and pointy-top hex cells in the piece colours, empty board cells for
// the night and day themes, ice cells, and the hint, highlight, shadow and dot overlays.
#pragma once

#include "engine/image/Image.h"
#include "presentation/art/Paint.h"

namespace blockhat::art {

// The two looks of the cell skins: 0 a bevelled tile, 1 a rounder glossy "jelly" tile.
enum class CellStyle { Bevelled, Jelly };
enum class BoardTheme { Night, Day };

// Every maker draws the whole picture into the given pixel size. Hex cells are pointy-top and
// look right at width = height * sqrt(3) / 2.
[[nodiscard]] engine::Image MakeSquareCell(int width, int height, Rgbaf colour, CellStyle style);
[[nodiscard]] engine::Image MakeHexCell(int width, int height, Rgbaf colour, CellStyle style);
// The colour-blind skin's cells: the bevelled cell of the colour with a white symbol of its own on it
// (symbol = colour index 0..8: circle, square, triangle, diamond, plus, ring, star, cross, bar), so that
// no two colours need telling apart by their hue.
inline constexpr int kCellSymbolCount = 9;
[[nodiscard]] engine::Image MakeSquareSymbolCell(int width, int height, Rgbaf colour, int symbol);
[[nodiscard]] engine::Image MakeHexSymbolCell(int width, int height, Rgbaf colour, int symbol);
[[nodiscard]] engine::Image MakeSquareSlot(int width, int height, BoardTheme theme, CellStyle style);
[[nodiscard]] engine::Image MakeHexSlot(int width, int height, BoardTheme theme, CellStyle style);
[[nodiscard]] engine::Image MakeIceCell(int width, int height);
// A soft dark square drawn under a falling or lifted cell.
[[nodiscard]] engine::Image MakeCellShadow(int width, int height);
// A white cell shape for tinted hints and highlight markers (square or hex).
[[nodiscard]] engine::Image MakeCellMarker(int width, int height, bool hex);
// The double-cross dot shown on a cell.
[[nodiscard]] engine::Image MakeCellDot(int width, int height);

}  // namespace blockhat::art
