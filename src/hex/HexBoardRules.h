// Small rules of the hex board besides fitting and lines: sizes, the bomb schedule, the random
// bomb cell, and the timing of the game-over dimming.
#pragma once

#include <optional>

#include "engine/Random.h"
#include "hex/coords/HexArea.h"

namespace blockhat {

// Cell sizes of a board of radius N drawn in a rectangle boardHeight high (world units):
// tileHeight = boardHeight / ((2N + 1) * 0.75), tileWidth = tileHeight * sqrt(3) / 2, and
// tileScale = tileWidth / spriteWidth * 0.98 (the cell sprite drawn at that scale leaves a thin gap).
struct HexBoardSizes {
    float tileWidth = 0.0f;
    float tileHeight = 0.0f;
    float tileScale = 0.0f;
};
[[nodiscard]] HexBoardSizes ComputeHexBoardSizes(int N, float boardHeight, float spriteWidth);

// Counts one placement towards the next bomb and answers true when a bomb is due: the count is
// raised by one, and when it was 4 before, it goes back to 0 and a bomb is due (every fifth call).
[[nodiscard]] bool AdvanceHexBombCount(int& bombGenerateCount);

// The cell that gets a new bomb: q is drawn uniformly from -N to N, then r uniformly from
// max(-N, -q - N) to min(N, N - q), until isCandidate(cell) (a filled cell without a bomb).
// When no cell of the board is a candidate the search ends at once with nothing.
template <class IsCandidate>
[[nodiscard]] std::optional<Hex> RandomHexCandidate(int N, engine::Rng& rng, IsCandidate&& isCandidate) {
    bool any = false;
    ForEachHexInArea(N, [&](Hex h) { any = any || isCandidate(h); });
    if (!any) return std::nullopt;
    while (true) {
        const int q = rng.Range(-N, N + 1);
        const int r = rng.Range(HexAreaMinR(N, q), HexAreaMaxR(N, q) + 1);
        const Hex h(q, r, -q - r);
        if (isCandidate(h)) return h;
    }
}

// Dimming at game over: the cells of column q start fading (q + N) * 0.07 s after the call; the
// caller waits 2N * 0.07 + 0.5 s.
[[nodiscard]] constexpr float HexFadeOutDelay(int N, Hex h) {
    return static_cast<float>(h.q + N) * 0.07f;
}
[[nodiscard]] constexpr float HexFadeOutDuration(int N) {
    return static_cast<float>(2 * N) * 0.07f + 0.5f;
}

}  // namespace blockhat
