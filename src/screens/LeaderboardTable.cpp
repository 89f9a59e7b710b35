// What the leaderboard screen shows of one board: its best players and where the player stands.
#include "screens/LeaderboardTable.h"

#include <set>

namespace blockhat {

const std::vector<GameMode>& LeaderboardModes(bool hex) {
    static const std::vector<GameMode> square = {GameMode::Classic, GameMode::CanRotate, GameMode::Hard,
                                                 GameMode::Bomb, GameMode::DoubleCross};
    static const std::vector<GameMode> hexModes = {GameMode::Classic, GameMode::CanRotate, GameMode::Hard,
                                                   GameMode::Bomb};
    return hex ? hexModes : square;
}

LeaderboardTable MakeLeaderboardTable(const std::vector<LeaderboardEntry>& entries,
                                      const std::string& playerName, std::size_t rowCount) {
    LeaderboardTable table;
    // The entries are runs, highest first, so each player's first entry is their best: one row per
    // player, ranked in the order their best appears. A game left at once reports 0: no run at all.
    std::set<std::string> seen;
    for (const LeaderboardEntry& e : entries) {
        if (e.score <= 0 || !seen.insert(e.playerName).second) continue;
        const int rank = static_cast<int>(seen.size());
        const bool isPlayer = e.playerName == playerName;
        if (isPlayer) table.playerRank = rank;
        if (table.rows.size() < rowCount) table.rows.push_back({rank, e.playerName, e.score, isPlayer});
    }
    table.players = static_cast<int>(seen.size());
    return table;
}

}  // namespace blockhat
