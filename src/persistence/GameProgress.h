// The empty base of the two saved-game records, and the gift checkpoint a resumed game starts from.
#pragma once

#include <cstdint>
#include <optional>

#include "persistence/Array2D.h"
#include "persistence/TileData.h"

namespace blockhat {

// A board's filled cells; an empty optional is an empty cell.
using TileMatrix = Array2D<std::optional<TileData>>;

struct GameProgress {
    // The two gift-checkpoint values a resumed game continues with.
    struct CheckPoints {
        std::int32_t checkPointStart = 0;
        std::int32_t checkPointToComplete = 0;
        CheckPoints() = default;
        CheckPoints(std::int32_t start, std::int32_t toComplete)
            : checkPointStart(start), checkPointToComplete(toComplete) {}
        friend bool operator==(const CheckPoints&, const CheckPoints&) = default;
    };

    // The saved values, unless the start is 0 or lies above the score: then the start becomes the
    // score rounded down to a multiple of 1000 and the segment needs bonusGiftCheckPoint points
    // (the remote setting "BonusGiftCheckPoint").
    [[nodiscard]] static CheckPoints ResumedCheckPoints(std::int32_t pointsScored,
                                                        std::int32_t checkPointStart,
                                                        std::int32_t checkPointToComplete);

    friend bool operator==(const GameProgress&, const GameProgress&) = default;
};

}  // namespace blockhat
