// Writing piece shapes as rows of text ("##" / "#."), for the shape tables, logs and tests.
#pragma once

#include "core/Grid.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace blockhat {

// Builds a shape from its rows from the top: '#' is a cell (1), any other character no cell (0).
// All rows must have the same length.
[[nodiscard]] IntMatrix MatrixFromRows(std::initializer_list<std::string_view> rows);

// The rows from the top separated by " / ", '#' for a cell and '.' for none: "### / #.. / #..".
[[nodiscard]] std::string MatrixToRows(const IntMatrix& m);

// Number of non-zero entries.
[[nodiscard]] int CountCells(const IntMatrix& m);

}  // namespace blockhat
