// The line points of one placement.
#include "core/LinePoints.h"

#include <algorithm>
#include <array>
#include <utility>

namespace blockhat {

// The two counts are sorted into larger and smaller first, so each pair needs one table entry
// whichever way round it comes: 1 and 3 become more = 3, fewer = 1 and give 375.
int DoubleCrossMultiplier(int numRows, int numCols) {
    const int more = std::max(numRows, numCols);
    const int fewer = std::min(numRows, numCols);
    struct Entry {
        int more;
        int fewer;
        int m;
    };
    constexpr std::array<Entry, 10> kTable{{{1, 0, 25},
                                            {2, 0, 75},
                                            {3, 0, 125},
                                            {1, 1, 125},
                                            {2, 1, 200},
                                            {4, 0, 250},
                                            {2, 2, 250},
                                            {3, 1, 375},
                                            {3, 2, 500},
                                            {4, 1, 625}}};
    for (const Entry& e : kTable)
        if (e.more == more && e.fewer == fewer) return e.m;
    // Pairs outside the table end here, such as (3, 3). So would (0, 0), but LinePoints returns 10
    // before asking for it.
    return 1250;
}

int LineCountPoints(int numLines) {
    constexpr std::array<int, 6> kPoints{0, 10, 50, 100, 250, 400};
    // Tested before the cast below, which would turn a negative count into a huge index.
    if (numLines < 0) return 0;
    if (numLines >= static_cast<int>(kPoints.size())) return 550;
    return kPoints[static_cast<std::size_t>(numLines)];
}

int LinePoints(GameMode mode, int numRows, int numCols, int totalNumDots, int totalBombCounter) {
    const int n = numRows + numCols;
    if (mode == GameMode::DoubleCross) {
        if (n == 0) return 10;
        // One line with 8 dots in total gives 8 x 25 + 10 = 210.
        return totalNumDots * DoubleCrossMultiplier(numRows, numCols) + 10;
    }
    return LineCountPoints(n) + 10 * totalBombCounter;
}

}  // namespace blockhat
