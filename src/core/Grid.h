// A rectangular grid of values indexed [x, y] (x the column from the left, y the row from the top).
#pragma once

#include <cassert>
#include <type_traits>
#include <utility>
#include <vector>

namespace blockhat {

// A cell index on a square grid; may lie outside any grid (negative, or past the last column or row).
struct CellIndex {
    int x = 0;
    int y = 0;
    constexpr CellIndex() = default;
    constexpr CellIndex(int xValue, int yValue) : x(xValue), y(yValue) {}
    friend constexpr bool operator==(CellIndex, CellIndex) = default;
};

// Width = number of columns, height = number of rows. Reading or writing outside the grid is a
// programmer mistake (assert); callers test Contains first where an index may be off the grid.
template <class T>
class Grid {
    static_assert(!std::is_same_v<T, bool>, "use a small struct or int instead of bool (vector<bool>)");

  public:
    Grid() = default;
    Grid(int width, int height, T fill = T{}) : width_(width), height_(height) {
        assert(width >= 0 && height >= 0 && "grid sizes must not be negative");
        cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), std::move(fill));
    }

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return cells_.empty(); }

    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    [[nodiscard]] bool Contains(CellIndex c) const { return Contains(c.x, c.y); }

    [[nodiscard]] T& operator()(int x, int y) {
        assert(Contains(x, y) && "grid index outside the grid");
        return cells_[Offset(x, y)];
    }
    [[nodiscard]] const T& operator()(int x, int y) const {
        assert(Contains(x, y) && "grid index outside the grid");
        return cells_[Offset(x, y)];
    }
    [[nodiscard]] T& operator[](CellIndex c) { return (*this)(c.x, c.y); }
    [[nodiscard]] const T& operator[](CellIndex c) const { return (*this)(c.x, c.y); }

    void Fill(const T& value) { cells_.assign(cells_.size(), value); }

    friend bool operator==(const Grid&, const Grid&) = default;

  private:
    [[nodiscard]] std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

// A piece shape: non-zero entries are cells of the piece.
using IntMatrix = Grid<int>;

}  // namespace blockhat
