// What the leaderboard screen shows of one board: its top runs and where the player stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "services/GamesService.h"

namespace blockhat {

// The boards of a board kind, in tab order (the time mode has none).
[[nodiscard]] const std::vector<GameMode>& LeaderboardModes(bool hex);

struct LeaderboardTable {
    struct Row {
        int rank;
        std::string player;
        std::int64_t score;
        bool isPlayer;
    };
    // The players' best runs, highest first, one row per player (at most the rows asked for).
    std::vector<Row> rows;
    // The player's place among the players of the board (1 = first), absent without a score there.
    std::optional<int> playerRank;
    int players = 0;
};

// Builds the table from the board's entries (runs, highest first, as the games service answers them):
// the best run above 0 of each of the first `rowCount` players, and the player's rank among them all.
[[nodiscard]] LeaderboardTable MakeLeaderboardTable(const std::vector<LeaderboardEntry>& entries,
                                                    const std::string& playerName, std::size_t rowCount);

}  // namespace blockhat
