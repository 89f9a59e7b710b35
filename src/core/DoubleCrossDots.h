// How many dots the double-cross tiles of one colour must carry, from how many of them fill the board.
#pragma once

namespace blockhat {

// Double-cross pieces come in colours 0, 1 and 2.
inline constexpr int kDoubleCrossColours = 3;
// Every ten tiles of one colour on the board give each of them one more dot.
inline constexpr int kTilesPerDot = 10;

// The dots each of `count` tiles of one colour must have at least: count / 10 (rounded down), so none
// below ten tiles.
[[nodiscard]] constexpr int DotsForColourCount(int count) {
    return count >= kTilesPerDot ? count / kTilesPerDot : 0;
}

}  // namespace blockhat
