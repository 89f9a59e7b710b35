// A rectangular grid of values indexed [x, y] (x the column from the left, y the row from the top), and the
// short lists of fixed capacity the board rules return (no allocation in a turn).
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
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

// Values in order: up to InlineCount of them inside the object, more on the heap. A piece's matrix (at most
// 5 x 5) and the tray scan's flags are then made and copied in a turn without allocating.
template <class T, std::size_t InlineCount>
class InlineCells {
  public:
    void assign(std::size_t count, const T& value) {
        count_ = count;
        if (count <= InlineCount) {
            heap_.clear();
            std::fill_n(inline_.begin(), count, value);
        } else {
            heap_.assign(count, value);
        }
    }
    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }
    [[nodiscard]] T* data() { return count_ <= InlineCount ? inline_.data() : heap_.data(); }
    [[nodiscard]] const T* data() const { return count_ <= InlineCount ? inline_.data() : heap_.data(); }
    [[nodiscard]] T& operator[](std::size_t k) {
        assert(k < count_ && "an index past the end");
        return data()[k];
    }
    [[nodiscard]] const T& operator[](std::size_t k) const {
        assert(k < count_ && "an index past the end");
        return data()[k];
    }

    friend bool operator==(const InlineCells& a, const InlineCells& b) {
        return a.count_ == b.count_ && std::equal(a.data(), a.data() + a.count_, b.data());
    }

  private:
    std::size_t count_ = 0;
    std::array<T, InlineCount> inline_{};
    std::vector<T> heap_;
};

// Width = number of columns, height = number of rows. Reading or writing outside the grid is a
// programmer mistake (assert); callers test Contains first where an index may be off the grid.
template <class T>
class Grid {
    static_assert(!std::is_same_v<T, bool>, "use a small struct or int instead of bool (vector<bool>)");
    // Small plain values (a piece's int cells) are kept inline for small grids; anything else on the heap.
    static constexpr std::size_t kInlineCells =
        std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(int) ? 25 : 0;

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
        return cells_.data()[Offset(x, y)];
    }
    [[nodiscard]] const T& operator()(int x, int y) const {
        assert(Contains(x, y) && "grid index outside the grid");
        return cells_.data()[Offset(x, y)];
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
    std::conditional_t<(kInlineCells > 0), InlineCells<T, kInlineCells>, std::vector<T>> cells_;
};

// At most Capacity values in order, kept inline. Adding past the capacity is a programmer mistake (assert).
template <class T, std::size_t Capacity>
class SmallList {
  public:
    void push_back(const T& value) {
        assert(count_ < Capacity && "a small list is full");
        values_[count_++] = value;
    }
    // Values past the old size are value-initialised.
    void resize(std::size_t count) {
        assert(count <= Capacity && "a small list is full");
        for (std::size_t k = count_; k < count; ++k) values_[k] = T{};
        count_ = count;
    }
    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }
    [[nodiscard]] T& operator[](std::size_t k) {
        assert(k < count_ && "a small list index past its end");
        return values_[k];
    }
    [[nodiscard]] const T& operator[](std::size_t k) const {
        assert(k < count_ && "a small list index past its end");
        return values_[k];
    }
    [[nodiscard]] const T* begin() const { return values_.data(); }
    [[nodiscard]] const T* end() const { return values_.data() + count_; }
    [[nodiscard]] std::vector<T> ToVector() const { return {begin(), end()}; }

    friend bool operator==(const SmallList& a, const SmallList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    std::array<T, Capacity> values_{};
    std::size_t count_ = 0;
};

// A piece shape: non-zero entries are cells of the piece.
using IntMatrix = Grid<int>;

}  // namespace blockhat
