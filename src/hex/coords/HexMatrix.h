// Storing the cells of a hexagon-shaped area in a square two-dimensional array.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "hex/coords/Hex.h"

namespace blockhat {

// Where a cell of an area of radius N lives in a (2N+1) by (2N+1) array:
// first index (row) N + s, second index (column) N + q + min(0, s).
// Within the area every cell has its own index; some indexes belong to no cell.
struct HexMatrixIndex {
    int row = 0;
    int column = 0;

    constexpr HexMatrixIndex() = default;
    constexpr HexMatrixIndex(int row_, int column_) : row(row_), column(column_) {}
    friend constexpr bool operator==(const HexMatrixIndex&, const HexMatrixIndex&) = default;
};

[[nodiscard]] constexpr HexMatrixIndex HexToMatrixIndex(int N, Hex h) {
    return HexMatrixIndex(N + h.s, N + h.q + std::min(0, h.s));
}

// A matrix is one of:
// - an array of arrays: matrix.size() rows, matrix[row].size() columns (std::vector<std::vector<T>>,
//   std::array of std::array, ...);
// - a grid with width() and height(), or with GetLength(0) and GetLength(1), and operator()(first,
//   second), whose first index is the row of the rule and second the column.
template <class Matrix>
concept HexGridWithWidth = requires(Matrix& m) {
    m.width();
    m.height();
    m(0, 0);
};

template <class Matrix>
concept HexGridWithLengths = requires(Matrix& m) {
    m.GetLength(0);
    m(0, 0);
};

template <class Matrix>
concept HexGridLike = HexGridWithWidth<Matrix> || HexGridWithLengths<Matrix>;

template <class Matrix>
[[nodiscard]] constexpr bool HexMatrixContains(const Matrix& matrix, int N, Hex h) {
    const HexMatrixIndex index = HexToMatrixIndex(N, h);
    if constexpr (HexGridWithWidth<const Matrix>) {
        return index.row >= 0 && index.row < matrix.width() && index.column >= 0 &&
               index.column < matrix.height();
    } else if constexpr (HexGridWithLengths<const Matrix>) {
        return index.row >= 0 && index.row < matrix.GetLength(0) && index.column >= 0 &&
               index.column < matrix.GetLength(1);
    } else {
        if (index.row < 0 || static_cast<std::size_t>(index.row) >= matrix.size()) return false;
        const auto& row = matrix[static_cast<std::size_t>(index.row)];
        return index.column >= 0 && static_cast<std::size_t>(index.column) < row.size();
    }
}

// Pointer to the stored element of cell h for reading or changing in place; nullptr outside the array.
template <class Matrix>
[[nodiscard]] auto* HexMatrixElement(Matrix& matrix, int N, Hex h) {
    const HexMatrixIndex index = HexToMatrixIndex(N, h);
    if constexpr (HexGridLike<Matrix>) {
        using Element = std::remove_reference_t<decltype(matrix(0, 0))>;
        if (!HexMatrixContains(matrix, N, h)) return static_cast<Element*>(nullptr);
        return &matrix(index.row, index.column);
    } else {
        using Element = std::remove_reference_t<decltype(matrix[std::size_t{0}][std::size_t{0}])>;
        if (!HexMatrixContains(matrix, N, h)) return static_cast<Element*>(nullptr);
        return &matrix[static_cast<std::size_t>(index.row)][static_cast<std::size_t>(index.column)];
    }
}

// The value stored for cell h, or nothing when h falls outside the array.
template <class Matrix>
[[nodiscard]] auto GetHexMatrixValue(const Matrix& matrix, int N, Hex h)
    -> std::optional<std::remove_cvref_t<decltype(*HexMatrixElement(matrix, N, h))>> {
    const auto* element = HexMatrixElement(matrix, N, h);
    if (element == nullptr) return std::nullopt;
    return *element;
}

// Stores value for cell h and answers true; outside the array nothing changes and the answer is false.
template <class Matrix, class Value>
bool SetHexMatrixValue(Matrix& matrix, int N, Hex h, Value&& value) {
    auto* element = HexMatrixElement(matrix, N, h);
    if (element == nullptr) return false;
    *element = std::forward<Value>(value);
    return true;
}

}  // namespace blockhat
