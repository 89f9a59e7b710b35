// The two ways the game turns a piece grid: the catalogue's random turn and the piece's quarter turn.
#pragma once

#include "core/Grid.h"

#include <optional>

namespace blockhat {

// The catalogue's turn of a drawn shape (m of W columns and H rows), by `rotate`:
//   0: m unchanged;
//   1: half turn, W x H, new[i, j] = m[W - 1 - i, H - 1 - j];
//   2: quarter turn clockwise on screen, H x W, new[i, j] = m[j, H - 1 - i];
//   3: quarter turn counter-clockwise on screen, H x W, new[i, j] = m[W - 1 - j, i];
//   anything else: no matrix.
template <class T>
[[nodiscard]] std::optional<Grid<T>> TurnByCatalogRule(int rotate, const Grid<T>& m) {
    const int w = m.width();
    const int h = m.height();
    switch (rotate) {
        case 0:
            return m;
        case 1: {
            Grid<T> out(w, h);
            for (int i = 0; i < w; ++i)
                for (int j = 0; j < h; ++j) out(i, j) = m(w - 1 - i, h - 1 - j);
            return out;
        }
        case 2: {
            Grid<T> out(h, w);
            for (int i = 0; i < h; ++i)
                for (int j = 0; j < w; ++j) out(i, j) = m(j, h - 1 - i);
            return out;
        }
        case 3: {
            Grid<T> out(h, w);
            for (int i = 0; i < h; ++i)
                for (int j = 0; j < w; ++j) out(i, j) = m(w - 1 - j, i);
            return out;
        }
        default:
            return std::nullopt;
    }
}

// The piece's own quarter turn (the rotate button): m of W columns and H rows becomes a grid of
// H columns and W rows with new[i, j] = m[j, H - 1 - i], a clockwise quarter turn on screen.
template <class T>
[[nodiscard]] Grid<T> QuarterTurnClockwise(const Grid<T>& m) {
    const int w = m.width();
    const int h = m.height();
    Grid<T> out(h, w);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) out(i, j) = m(j, h - 1 - i);
    return out;
}

}  // namespace blockhat
