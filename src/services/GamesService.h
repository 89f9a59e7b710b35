// The games service as the game sees it: sign-in, leaderboard scores, saved games.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace blockhat {

// One reported score.
struct LeaderboardEntry {
    LeaderboardEntry(std::string entryPlayer, std::int64_t entryScore, std::int64_t entryTime)
        : playerName(std::move(entryPlayer)), score(entryScore), reportedAtUnixSeconds(entryTime) {}
    std::string playerName;
    std::int64_t score;
    std::int64_t reportedAtUnixSeconds;
    bool operator==(const LeaderboardEntry&) const = default;
};

// Answers arrive on the main thread (the provider posts them there).
class GamesService {
  public:
    virtual ~GamesService() = default;

    // Signs the local player in; done tells whether it worked.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    [[nodiscard]] virtual bool IsAuthenticated() const = 0;
    [[nodiscard]] virtual std::string LocalPlayerName() const = 0;

    // Reports score to a leaderboard; done tells whether it was recorded. Needs a signed-in player.
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score,
                             std::function<void(bool)> done) = 0;
    // The best count scores of a leaderboard, highest first (equal scores: earlier report first).
    [[nodiscard]] virtual std::vector<LeaderboardEntry> TopScores(const std::string& leaderboardId,
                                                                  int count) const = 0;
    // Waits until the reports handed in so far are stored (at quit and on going to the background).
    virtual void Flush() {}

    // Saved games by name; names are letters, digits, "_" and "-" (others are refused).
    [[nodiscard]] virtual bool WriteSavedGame(const std::string& name,
                                              const std::vector<std::uint8_t>& bytes) = 0;
    [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>> ReadSavedGame(
        const std::string& name) const = 0;
};

}  // namespace blockhat
