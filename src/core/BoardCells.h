// The rule-level picture of a square board: for each cell, whether it is filled and what its tile carries.
#pragma once

#include "core/Grid.h"

namespace blockhat {

// What the line rules need to know about one board cell.
struct CellContent {
    bool filled = false;
    bool hasBomb = false;  // the tile carries a bomb
    int bombCount = 0;     // the bomb's counter (0 for none)
    int dots = 0;          // double-cross dots on the tile
    friend bool operator==(const CellContent&, const CellContent&) = default;
};

// W columns by H rows of cells, indexed [x, y].
using FillGrid = Grid<CellContent>;

// A filled cell with nothing on it.
[[nodiscard]] inline CellContent FilledCell() {
    CellContent c;
    c.filled = true;
    return c;
}

}  // namespace blockhat
