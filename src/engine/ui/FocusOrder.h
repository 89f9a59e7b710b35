// Which button the keyboard focus goes to next: pure rules over the buttons' rectangles on screen.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

// A move of the focus: the four arrows go to the nearest button that way, Next and Previous (Tab and
// Shift+Tab) walk the reading order and wrap around at its ends.
enum class FocusMove { Left, Right, Up, Down, Next, Previous };

// The indices of `rects` (world rectangles, y up) in reading order: rows from the top down, each row
// from left to right. A row starts at the highest rectangle still unplaced and takes in every rectangle
// that overlaps one of its members vertically by half the smaller height, so buttons that are only roughly
// aligned still read as one row. Within a row equal centres keep the top-down order.
[[nodiscard]] std::vector<std::size_t> ReadingOrder(std::span<const Rect> rects);

// Where the focus goes from rects[from] on `move`. Arrows choose, among the rectangles whose centre lies
// that way (by more than a quarter of the smaller extent along the move, so a neighbour in the same row is
// not "below"), the one with the least distance along the move plus twice the gap across it (zero when
// the two overlap across the move); ties go to the one whose centre is closest across the move. Nothing
// that way answers nothing (the focus stays). Next and Previous always answer (a single rectangle answers
// itself). A `from` outside the list answers the first in reading order; an empty list answers nothing.
[[nodiscard]] std::optional<std::size_t> NextFocus(std::span<const Rect> rects, std::size_t from,
                                                   FocusMove move);

}  // namespace engine::ui
