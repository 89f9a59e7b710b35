// Our games service: a local profile, leaderboards in an SQLite database, saved games in a folder.
#include "services/LocalGamesService.h"

#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/Files.h"
#include "engine/storage/SettingsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <filesystem>

namespace blockhat {

namespace {

// A prepared statement that finalises itself; values are always bound, never pasted into the SQL.
class Statement {
  public:
    // On failure the statement stays null, so callers must test the object before they bind or
    // step. The connection has to outlive it.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            engine::Log::Error(
                fmt::format("games service: cannot prepare '{}': {}", sql, sqlite3_errmsg(db)));
            statement_ = nullptr;
        }
    }
    // Finalising a null statement does nothing, so a failed preparation needs no special case.
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return statement_ != nullptr; }
    sqlite3_stmt* get() const { return statement_; }
    void BindText(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text may be a temporary that is
        // gone before the step. Indexes start at 1, matching ?1 in the SQL.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

LocalGamesService::Options LocalGamesService::DefaultOptions(MainThreadPost postToMainThread) {
    const std::string& folder = engine::Application::persistentDataPath();
    return Options{folder + "/" + std::string(DATABASE_FILE), folder + "/" + std::string(SAVED_GAMES_FOLDER),
                   std::move(postToMainThread), SystemSeconds};
}

std::unique_ptr<LocalGamesService> LocalGamesService::Open(Options options) {
    assert(options.postToMainThread && "the games service needs a way to reach the main thread");
    // Filled in before the options are stored, so ReportScore can call the clock without a test.
    if (!options.clock) options.clock = SystemSeconds;
    sqlite3* db = nullptr;
    // The connection is shared: inserts run on the writer thread while TopScores queries on its
    // caller's thread, so SQLite has to serialise access to it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(options.databasePath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        engine::Log::Error(fmt::format("games service: cannot open {}: {}", options.databasePath,
                                       db ? sqlite3_errmsg(db) : "out of memory"));
        // A failed open may still hand back a connection, which must be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    // One transaction: a fresh database is made with one sync.
    const char* schema =
        "BEGIN;"
        "CREATE TABLE IF NOT EXISTS scores ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, leaderboard TEXT NOT NULL, player TEXT NOT NULL,"
        " score INTEGER NOT NULL, reported_at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, score DESC, id);"
        "COMMIT";
    // IF NOT EXISTS lets this run at each opening without touching stored scores. The index has
    // the filter and order of the query in TopScores, so the best rows are found without sorting
    // the table.
    if (sqlite3_exec(db, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        engine::Log::Error(fmt::format("games service: cannot create the leaderboard table: {}",
                                       error ? error : "unknown error"));
        // SQLite allocated the message, so it must be released with its own function, after the
        // log line has used it.
        sqlite3_free(error);
        sqlite3_close(db);
        return nullptr;
    }
    // From here the service owns the connection and its destructor closes it.
    return std::unique_ptr<LocalGamesService>(new LocalGamesService(std::move(options), db));
}

LocalGamesService::LocalGamesService(Options options, sqlite3* db) : options_(std::move(options)), db_(db) {}

LocalGamesService::~LocalGamesService() {
    // Queued inserts use db_ and this object, so they have to finish before the connection is
    // closed.
    writer_.Flush();
    sqlite3_close(db_);
}

void LocalGamesService::Flush() {
    writer_.Flush();
}

void LocalGamesService::Authenticate(std::function<void(bool)> done) {
    // Only the value 1 makes sign-in fail; a missing setting counts as online.
    const bool offline = engine::PlayerPrefs::GetInt(KEY_OFFLINE, 0) == 1;
    {
        // The block ends the lock before logging and posting. The state is already set when this
        // returns, so a report made right afterwards is judged by it, even before done has run.
        std::lock_guard lock(mutex_);
        authenticated_ = !offline;
    }
    engine::Log::Debug(offline ? "Games service: sign-in failed (offline setting)"
                               : "Games service: signed in");
    options_.postToMainThread([done = std::move(done), offline] {
        if (done) done(!offline);
    });
}

bool LocalGamesService::IsAuthenticated() const {
    // The flag is set under the same mutex, so it may be read from another thread than the one
    // signing in.
    std::lock_guard lock(mutex_);
    return authenticated_;
}

std::string LocalGamesService::LocalPlayerName() const {
    return LOCAL_PLAYER_NAME;
}

// Called from the writer thread by ReportScore. Each report adds a row, even for a score the
// player has already reached, so a board can list the same player several times.
bool LocalGamesService::InsertScore(const std::string& leaderboardId, std::int64_t score,
                                    std::int64_t reportedAt) {
    Statement insert(db_,
                     "INSERT INTO scores (leaderboard, player, score, reported_at) VALUES (?1, ?2, ?3, ?4)");
    if (!insert) return false;
    insert.BindText(1, leaderboardId);
    insert.BindText(2, LOCAL_PLAYER_NAME);
    insert.BindInt(3, score);
    insert.BindInt(4, reportedAt);
    // An insert returns no rows, so SQLITE_DONE is its only success.
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        engine::Log::Error(fmt::format("games service: cannot record a score: {}", sqlite3_errmsg(db_)));
        return false;
    }
    return true;
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, std::int64_t score,
                                    std::function<void(bool)> done) {
    // One path for each outcome: done runs through the main-thread post, also for refusals found
    // at once. It is moved out when called, so one copy of answer must be called once only.
    auto answer = [post = options_.postToMainThread, done = std::move(done)](bool recorded) mutable {
        post([done = std::move(done), recorded] {
            if (done) done(recorded);
        });
    };
    if (leaderboardId.empty()) {
        engine::Log::Debug("Games service: no leaderboard given; score not reported");
        answer(false);
        return;
    }
    // Sign-in is checked when the score is handed in. Signing out before the row is written does
    // not stop it.
    if (!IsAuthenticated()) {
        engine::Log::Debug("Games service: not signed in; score not reported");
        answer(false);
        return;
    }
    // The time of the report is now; the row is written (and synced) by the writer thread.
    writer_.Submit([this, leaderboardId, score, reportedAt = options_.clock(), answer]() mutable {
        // The captured this stays valid because the destructor flushes the writer first. The time
        // was taken at submission, so a slow queue does not shift it.
        answer(InsertScore(leaderboardId, score, reportedAt));
    });
}

std::vector<LeaderboardEntry> LocalGamesService::TopScores(const std::string& leaderboardId,
                                                           int count) const {
    std::vector<LeaderboardEntry> entries;
    // SQLite reads a negative LIMIT as no limit, so such counts must end here.
    if (count <= 0) return entries;
    writer_.Flush();  // the reports handed in before are part of the answer
    Statement query(db_,
                    "SELECT player, score, reported_at FROM scores WHERE leaderboard = ?1 "
                    "ORDER BY score DESC, id ASC LIMIT ?2");
    if (!query) return entries;
    query.BindText(1, leaderboardId);
    // With scores 50, 70 and 70 reported in that order and a count of 2, the two 70s are returned,
    // the earlier one first, because equal scores are ordered by id.
    query.BindInt(2, count);
    // An error ends the loop just as the last row does, so the result then holds the rows read so
    // far.
    while (sqlite3_step(query.get()) == SQLITE_ROW) {
        const auto* player = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
        entries.emplace_back(player ? player : "", sqlite3_column_int64(query.get(), 1),
                             sqlite3_column_int64(query.get(), 2));
    }
    return entries;
}

// The name becomes a file name in the saved-games folder. Without slashes and dots it cannot name
// a path elsewhere: "../x" is refused, and so is "slot.1". The explicit ranges keep the check
// independent of the locale.
bool LocalGamesService::IsValidSavedGameName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

bool LocalGamesService::WriteSavedGame(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    if (!IsValidSavedGameName(name)) {
        engine::Log::Warning(fmt::format("Games service: refused saved-game name \"{}\"", name));
        return false;
    }
    std::error_code error;
    // A folder that already exists is not an error, so this can run before each write.
    std::filesystem::create_directories(options_.savedGamesFolder, error);
    if (error) {
        engine::Log::Error(
            fmt::format("Games service: cannot create {}: {}", options_.savedGamesFolder, error.message()));
        return false;
    }
    // Runs on the caller's thread, not through the writer, so the result is known on return.
    return engine::WriteFileAtomically(options_.savedGamesFolder + "/" + name, bytes);
}

std::optional<std::vector<std::uint8_t>> LocalGamesService::ReadSavedGame(const std::string& name) const {
    // The same check as for writing, made before the name is joined to the folder path.
    if (!IsValidSavedGameName(name)) {
        engine::Log::Warning(fmt::format("Games service: refused saved-game name \"{}\"", name));
        return std::nullopt;
    }
    return engine::ReadFileBytes(options_.savedGamesFolder + "/" + name);
}

}  // namespace blockhat
