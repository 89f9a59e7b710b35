// Our games service: a local profile, leaderboards in an SQLite database, saved games in a folder.
// The database is written (and synced) by a writer thread of its own, in the order of the reports, so
// the game never waits for the disk when it reports a score; reading the leaderboard first waits for
// the reports handed in before.
#pragma once

#include "engine/storage/DiskWriter.h"
#include "services/GamesService.h"
#include "services/MainThreadPost.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace blockhat {

class LocalGamesService : public GamesService {
  public:
    // Stored integer setting: 1 makes every sign-in fail, as if the device were offline.
    static constexpr std::string_view KEY_OFFLINE = "games_service_offline";
    static constexpr std::string_view DATABASE_FILE = "games_service.db";
    static constexpr std::string_view SAVED_GAMES_FOLDER = "saved_games";
    static constexpr const char* LOCAL_PLAYER_NAME = "Local player";

    struct Options {
        // The leaderboard database; ":memory:" keeps it in memory.
        std::string databasePath;
        // Folder of the saved games (created when the first one is written).
        std::string savedGamesFolder;
        MainThreadPost postToMainThread;
        // The clock of the report times, in seconds since 1970 (the system clock unless a test sets one).
        std::function<std::int64_t()> clock;
    };
    // The database and folder in the persistent data folder.
    [[nodiscard]] static Options DefaultOptions(MainThreadPost postToMainThread);

    // Nothing (and a log line) when the database cannot be opened.
    [[nodiscard]] static std::unique_ptr<LocalGamesService> Open(Options options);
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    void Authenticate(std::function<void(bool)> done) override;
    [[nodiscard]] bool IsAuthenticated() const override;
    [[nodiscard]] std::string LocalPlayerName() const override;
    void ReportScore(const std::string& leaderboardId, std::int64_t score,
                     std::function<void(bool)> done) override;
    [[nodiscard]] std::vector<LeaderboardEntry> TopScores(const std::string& leaderboardId,
                                                          int count) const override;
    void Flush() override;
    [[nodiscard]] bool WriteSavedGame(const std::string& name,
                                      const std::vector<std::uint8_t>& bytes) override;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadSavedGame(
        const std::string& name) const override;

    [[nodiscard]] static bool IsValidSavedGameName(std::string_view name);

  private:
    LocalGamesService(Options options, sqlite3* db);
    // On the writer thread.
    [[nodiscard]] bool InsertScore(const std::string& leaderboardId, std::int64_t score,
                                   std::int64_t reportedAt);

    Options options_;
    sqlite3* db_;
    mutable std::mutex mutex_;
    bool authenticated_ = false;
    // Last, so its thread has run every report before the database closes. Mutable: a read waits for it.
    mutable engine::DiskWriter writer_;
};

}  // namespace blockhat
