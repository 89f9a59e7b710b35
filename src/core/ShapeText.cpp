// Writing piece shapes as rows of text.
#include "core/ShapeText.h"

#include <cassert>

namespace blockhat {

IntMatrix MatrixFromRows(std::initializer_list<std::string_view> rows) {
    const int height = static_cast<int>(rows.size());
    // The first row sets the width. An empty list has no first row to read, so it takes width 0
    // and gives a 0 x 0 shape.
    const int width = height == 0 ? 0 : static_cast<int>(rows.begin()->size());
    IntMatrix m(width, height, 0);
    int y = 0;
    for (std::string_view row : rows) {
        // The loop below reads width characters from each row, which makes equal lengths a
        // precondition; the assert tests it when NDEBUG is not defined.
        assert(static_cast<int>(row.size()) == width && "every row of a shape must have the same length");
        for (int x = 0; x < width; ++x) m(x, y) = row[static_cast<std::size_t>(x)] == '#' ? 1 : 0;
        ++y;
    }
    return m;
}

// Non-zero values other than 1 are also written as '#', so the text keeps the outline but not the
// values.
std::string MatrixToRows(const IntMatrix& m) {
    std::string text;
    for (int y = 0; y < m.height(); ++y) {
        if (y > 0) text += " / ";
        for (int x = 0; x < m.width(); ++x) text += m(x, y) != 0 ? '#' : '.';
    }
    return text;
}

int CountCells(const IntMatrix& m) {
    int n = 0;
    for (int x = 0; x < m.width(); ++x)
        for (int y = 0; y < m.height(); ++y)
            if (m(x, y) != 0) ++n;
    return n;
}

}  // namespace blockhat
