// The rules of the timed games that need no scene: ice cells, the clock's text and the win bonuses.
#include "core/TimedModeRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace blockhat {

// Picks random board cells and turns the time left and the filled cells into clock text and
// points, keeping no state between calls. The clock text and the time bonus both go through
// ClockSeconds, so the points match the seconds shown.
std::vector<CellIndex> PickIceCells(const FillGrid& cells, int count, engine::Rng& rng) {
    FillGrid taken = cells;
    int empty = 0;
    for (int x = 0; x < taken.width(); ++x)
        for (int y = 0; y < taken.height(); ++y)
            if (!taken(x, y).filled) ++empty;
    // With 64 cells, 50 of them filled, a count of 17 becomes 14. Without this cap the loop would
    // redraw forever once no empty cell was left.
    const int wanted = std::clamp(count, 0, empty);
    std::vector<CellIndex> picked;
    picked.reserve(static_cast<std::size_t>(wanted));
    while (static_cast<int>(picked.size()) < wanted) {
        const int x = rng.Range(0, taken.width());
        const int y = rng.Range(0, taken.height());
        if (taken(x, y).filled) continue;
        taken(x, y).filled = true;
        picked.emplace_back(x, y);
    }
    return picked;
}

int ClockSeconds(float secondsLeft) {
    return std::max(0, static_cast<int>(std::lround(secondsLeft)));
}

std::string ClockText(float secondsLeft) {
    const int seconds = ClockSeconds(secondsLeft);
    // Minutes do not roll over into hours: 3725 s reads 62:05.
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

int TimeBonusPoints(float secondsLeft) {
    return TimedModeRules::kPointsPerSecond * ClockSeconds(secondsLeft);
}

int TileBonusPoints(int filledCells) {
    return TimedModeRules::kPointsPerCell * std::max(0, filledCells);
}

}  // namespace blockhat
