// What the leaderboard screen shows of one board: its top runs and where the player stands.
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
    for (std::size_t i = 0; i < entries.size() && i < rowCount; ++i) {
        const LeaderboardEntry& e = entries[i];
        table.rows.push_back({static_cast<int>(i) + 1, e.playerName, e.score, e.playerName == playerName});
    }
    // The entries are highest first, so each player's first entry is their best: players count in the
    // order their best appears.
    std::set<std::string> seen;
    for (const LeaderboardEntry& e : entries) {
        if (!seen.insert(e.playerName).second) continue;
        if (e.playerName == playerName) table.playerRank = static_cast<int>(seen.size());
    }
    table.players = static_cast<int>(seen.size());
    return table;
}

}  // namespace blockhat
