// Stored key/value settings (integers and texts) in an SQLite database: durable and crash-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/DiskWriter.h"

struct sqlite3;

namespace engine {

// One settings database. Every Set is committed at once (into the write-ahead log, which the next read
// sees and a crash of the game never loses) and synced to the disk soon after by a writer thread of the
// store's own (a checkpoint), so the caller never waits for the disk; Flush waits for that sync (at quit
// and on going to the background). Two running copies of the game share the file safely (SQLite
// locking with a busy timeout).
// A key holds either an integer or a text; reading it as the other kind answers the default.
//
// Trouble with the file never stops the game, and each kind is said once, as a warning:
// - a file that is not a database, or a damaged one, is moved aside ("settings.db.bad-<time>",
//   the newest kKeptDamagedFiles kept) and a fresh database is started;
// - in a folder that cannot be written (a read-only mount), the stored values are read from a
//   private copy and changes last until the game quits;
// - a database that cannot be opened for writing (a full disk) is also played from a private copy;
// - a write that fails (a full disk) keeps the values last written; the game goes on.
class SettingsStore {
  public:
    static constexpr int kKeptDamagedFiles = 3;

    // Opens (creating if needed) the database at path; ":memory:" gives a private in-memory store.
    // Answers nothing and logs why when no database can be had there at all (no such folder).
    static std::unique_ptr<SettingsStore> Open(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    // Writes every pair in one transaction: all of them or, when the write fails, none.
    bool SetInts(std::span<const std::pair<std::string_view, int>> values);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Waits until every write so far is synced to the disk.
    void Flush();

    // False when the values can be read but no longer kept (a read-only folder).
    [[nodiscard]] bool Writable() const { return !privateCopy_.has_value(); }
    // Test seam: the database may not grow beyond its present size, as on a full disk.
    void LimitSizeForTests();

  private:
    SettingsStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    // The values stored at path, from a copy in a private folder (or fresh ones when there are none).
    static std::unique_ptr<SettingsStore> OpenPrivateCopy(const std::string& path, const std::string& why);
    struct Row {
        std::optional<std::int64_t> intValue;
        std::optional<std::string> textValue;
    };
    std::optional<Row> Read(std::string_view key) const;
    bool Exec(const char* sql) const;
    // A failed statement: the first failure of a run is a warning, the rest are debug lines.
    void Report(std::string_view what) const;
    void Recovered() const { problemReported_ = false; }
    // After a committed write: the writer thread syncs it soon (one sync covers the writes before it).
    void SyncSoon();
    // On the writer thread: copies the log into the database file, syncing both.
    void SyncWrites();

    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };

    sqlite3* db_;
    std::string path_;
    std::optional<std::string> privateCopy_;  // the folder holding the copy of a read-only database
    mutable bool problemReported_ = false;
    std::unique_ptr<sqlite3, CloseConnection> syncDb_;  // the writer thread's own connection
    std::atomic<bool> syncQueued_ = false;
    // Last, so its thread has stopped before the connections close.
    DiskWriter writer_;
};

// The process-wide settings the game reads and writes (PlayerPrefs in the rules).
// Until a store is attached it uses a private in-memory one, so tests need no set-up.
class PlayerPrefs {
  public:
    // Makes store the current settings; answers the one it replaces.
    static std::unique_ptr<SettingsStore> Attach(std::unique_ptr<SettingsStore> store);
    static SettingsStore& Store();
    // Counts the attaches and whole-store changes, so a cache of written values knows when it is stale.
    static std::uint64_t Generation();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool SetInts(std::span<const std::pair<std::string_view, int>> values) {
        return Store().SetInts(values);
    }
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every write is already stored (and synced soon after); kept so callers can say where the rules save.
    static void Save() {}
    // Waits until every write is synced to the disk (at quit and on going to the background).
    static void Flush() { Store().Flush(); }
};

}  // namespace engine
