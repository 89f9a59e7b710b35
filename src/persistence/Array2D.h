// A rectangular two-dimensional array indexed [x, y], as the saved records store boards and piece shapes.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace blockhat {

// GetLength(0) entries along the first index by GetLength(1) along the second; a square board's
// grid is [column from the left, row from the top], a hex board's grid follows the hex storage rule.
// Elements are stored with the second index varying fastest, the order the saved files use.
template <class T>
class Array2D {
  public:
    Array2D() = default;
    Array2D(int length0, int length1, const T& fill = T())
        : length0_(length0), length1_(length1), cells_(Count(length0, length1), fill) {}

    [[nodiscard]] int GetLength(int dimension) const {
        assert((dimension == 0 || dimension == 1) && "an Array2D has two dimensions");
        return dimension == 0 ? length0_ : length1_;
    }
    [[nodiscard]] bool Contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < length0_ && y < length1_;
    }

    [[nodiscard]] T& operator()(int x, int y) {
        assert(Contains(x, y) && "Array2D index out of range");
        return cells_[Index(x, y)];
    }
    [[nodiscard]] const T& operator()(int x, int y) const {
        assert(Contains(x, y) && "Array2D index out of range");
        return cells_[Index(x, y)];
    }

    // Every element, second index fastest.
    [[nodiscard]] const std::vector<T>& Elements() const { return cells_; }
    [[nodiscard]] std::vector<T>& Elements() { return cells_; }

    friend bool operator==(const Array2D&, const Array2D&) = default;

  private:
    static std::size_t Count(int a, int b) {
        assert(a >= 0 && b >= 0 && "Array2D lengths are not negative");
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(b);
    }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(length1_) + static_cast<std::size_t>(y);
    }

    int length0_ = 0;
    int length1_ = 0;
    std::vector<T> cells_;
};

}  // namespace blockhat
