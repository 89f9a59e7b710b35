// Stored key/value settings in SQLite.
#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/ShownInput.h"
#include "engine/storage/Files.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A prepared statement that finalises itself; failures are reported by the caller.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int Step() { return sqlite3_step(stmt_); }
    // Done (or a row) without an error.
    bool StepOk() {
        const int rc = Step();
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

int ExecCode(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

bool IsDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool InWalMode(sqlite3* db) {
    Statement mode(db, "PRAGMA journal_mode");
    if (!mode || mode.Step() != SQLITE_ROW) return false;
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    return name != nullptr && std::string_view(name) == "wal";
}

// Opens path and makes it ready: WAL journal, the settings table, a quick check of every page.
// Answers the handle, or nothing with the reason and whether the file itself is damaged.
struct Opened {
    sqlite3* db = nullptr;
    std::string problem;
    bool damaged = false;
};

Opened OpenChecked(const std::string& path) {
    Opened result;
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    const auto fail = [&](int code) {
        result.problem = db ? sqlite3_errmsg(db) : "out of memory";
        result.damaged = IsDamage(code);
        sqlite3_close_v2(db);
        return result;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, 5000);
    // The game's connection never syncs the disk: its commits go into the log, and the store's writer
    // thread checkpoints it (the log synced before its pages are copied, the database file after).
    for (const char* sql :
         {"PRAGMA synchronous=OFF", "PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0"}) {
        if ((rc = ExecCode(db, sql)) != SQLITE_OK) return fail(rc);
    }
    // Where no log can be kept (a file system without shared memory) each commit syncs, as without one.
    if (!InWalMode(db) && (rc = ExecCode(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    rc = ExecCode(db,
                  "CREATE TABLE IF NOT EXISTS settings ("
                  " key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)");
    if (rc != SQLITE_OK) return fail(rc);
    Statement check(db, "PRAGMA quick_check");
    if (!check) return fail(sqlite3_errcode(db));
    rc = check.Step();
    if (rc != SQLITE_ROW) return fail(rc);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        result.problem = verdict ? ShownInput(verdict, 120) : "the check found damage";
        result.damaged = true;
        sqlite3_close_v2(db);
        return result;
    }
    result.db = db;
    return result;
}

// The database file and its journal, moved aside together.
std::optional<std::string> MoveDamagedDatabase(const std::string& path) {
    std::optional<std::string> kept = KeepDamagedFile(path, SettingsStore::kKeptDamagedFiles);
    if (!kept) return kept;
    std::error_code error;
    if (fs::exists(path + "-wal", error)) fs::rename(path + "-wal", *kept + "-wal", error);
    fs::remove(path + "-shm", error);
    return kept;
}

// A private folder holding a copy of a database (and its journal) from a read-only folder.
std::optional<std::string> CopyToPrivateFolder(const std::string& path, std::string& copyPath) {
    std::string pattern = (fs::temp_directory_path() / "blockhat-settings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    std::error_code error;
    copyPath = pattern + "/settings.db";
    fs::copy_file(path, copyPath, error);
    if (!error && fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copyPath + "-wal", error);
    if (error) {
        fs::remove_all(pattern, error);
        return std::nullopt;
    }
    return pattern;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
    if (path == ":memory:") {
        Opened opened = OpenChecked(path);
        if (!opened.db) return nullptr;
        return std::unique_ptr<SettingsStore>(new SettingsStore(opened.db, path));
    }
    const fs::path folder =
        fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        Log::Error(
            fmt::format("settings: cannot open {}: the folder {} does not exist", path, folder.string()));
        return nullptr;
    }
    // A folder that cannot be written (a read-only mount): even reading a WAL database needs files
    // beside it, so the stored values are read from a private copy.
    if (::access(folder.c_str(), W_OK) != 0)
        return OpenPrivateCopy(path, fmt::format("the data folder {} cannot be written", folder.string()));
    Opened opened = OpenChecked(path);
    if (!opened.db && opened.damaged) {
        // A damaged file is kept for a look and replaced by a fresh database, said once.
        const std::optional<std::string> kept = MoveDamagedDatabase(path);
        if (kept) {
            Log::Warning(
                fmt::format("settings: {} is damaged ({}); it was moved to {} and fresh settings "
                            "were started",
                            path, opened.problem, kept.value()));
            opened = OpenChecked(path);
        }
    }
    // Nothing can be written there (a full disk: the journal cannot be created): the stored values are
    // still played with, from a private copy.
    if (!opened.db) return OpenPrivateCopy(path, fmt::format("cannot open {} ({})", path, opened.problem));
    return std::unique_ptr<SettingsStore>(new SettingsStore(opened.db, path));
}

std::unique_ptr<SettingsStore> SettingsStore::OpenPrivateCopy(const std::string& path,
                                                              const std::string& why) {
    std::error_code error;
    std::string copyPath = ":memory:";
    std::optional<std::string> copyFolder;
    if (fs::exists(path, error)) copyFolder = CopyToPrivateFolder(path, copyPath);
    Opened opened = OpenChecked(copyPath);
    if (!opened.db && copyFolder) {
        fs::remove_all(*copyFolder, error);
        copyFolder.reset();
        opened = OpenChecked(":memory:");
    }
    if (!opened.db) return nullptr;
    Log::Warning(fmt::format("settings: {}; playing with {}, and changes will not be kept", why,
                             copyFolder ? "the stored settings" : "fresh settings"));
    std::unique_ptr<SettingsStore> store(new SettingsStore(opened.db, path));
    store->privateCopy_ = copyFolder.value_or(std::string());
    return store;
}

SettingsStore::~SettingsStore() {
    writer_.Flush();
    syncDb_.reset();
    // The last connection to close checkpoints the log into the database file, synced at quit.
    (void)ExecCode(db_, "PRAGMA synchronous=NORMAL");
    sqlite3_close_v2(db_);
    if (privateCopy_ && !privateCopy_->empty()) {
        std::error_code ignored;
        fs::remove_all(*privateCopy_, ignored);
    }
}

void SettingsStore::CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SettingsStore::Flush() {
    writer_.Flush();
}

void SettingsStore::SyncSoon() {
    // An in-memory store and a private copy have nothing to keep on the disk.
    if (path_ == ":memory:" || privateCopy_) return;
    if (syncQueued_.exchange(true)) return;  // the sync already waiting covers this write too
    writer_.Submit([this] {
        syncQueued_ = false;  // a write from now on asks for a sync of its own
        SyncWrites();
    });
}

void SettingsStore::SyncWrites() {
    if (!syncDb_) {
        sqlite3* db = nullptr;
        const int rc =
            sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
        syncDb_.reset(db);
        if (rc != SQLITE_OK) {
            Log::Debug(fmt::format("settings: the writer cannot open {}: {}", path_,
                                   db ? sqlite3_errmsg(db) : "out of memory"));
            syncDb_.reset();
            return;
        }
        sqlite3_busy_timeout(db, 5000);
        // Synced log before its pages are copied, synced database file after.
        (void)ExecCode(db, "PRAGMA synchronous=NORMAL");
    }
    const int rc =
        sqlite3_wal_checkpoint_v2(syncDb_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::Debug(fmt::format("settings: the sync of {} failed: {}", path_, sqlite3_errmsg(syncDb_.get())));
}

void SettingsStore::Report(std::string_view what) const {
    if (problemReported_) {
        Log::Debug(fmt::format("settings: the {} failed again ({})", what, sqlite3_errmsg(db_)));
        return;
    }
    problemReported_ = true;
    Log::Warning(fmt::format("settings: cannot {} {}: {}; the game goes on with the values last stored", what,
                             path_, sqlite3_errmsg(db_)));
}

bool SettingsStore::Exec(const char* sql) const {
    if (ExecCode(db_, sql) == SQLITE_OK) return true;
    Report("write");
    return false;
}

std::optional<SettingsStore::Row> SettingsStore::Read(std::string_view key) const {
    Statement stmt(db_, "SELECT int_value, text_value FROM settings WHERE key = ?1");
    if (!stmt) {
        Report("read");
        return std::nullopt;
    }
    stmt.BindText(1, key);
    const int rc = stmt.Step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Report("read");
        return std::nullopt;
    }
    Row row;
    if (sqlite3_column_type(stmt.get(), 0) != SQLITE_NULL) row.intValue = sqlite3_column_int64(stmt.get(), 0);
    if (sqlite3_column_type(stmt.get(), 1) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        row.textValue = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 1)));
    }
    return row;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto row = Read(key);
    if (!row || !row->intValue) return defaultValue;
    return static_cast<int>(*row->intValue);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto row = Read(key);
    if (!row || !row->textValue) return std::string(defaultValue);
    return *row->textValue;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    const std::pair<std::string_view, int> one[] = {{key, value}};
    (void)SetInts(one);
}

bool SettingsStore::SetInts(std::span<const std::pair<std::string_view, int>> values) {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    Statement stmt(db_, "INSERT OR REPLACE INTO settings (key, int_value, text_value) VALUES (?1, ?2, NULL)");
    bool ok = static_cast<bool>(stmt);
    for (std::size_t i = 0; ok && i < values.size(); ++i) {
        sqlite3_reset(stmt.get());
        stmt.BindText(1, values[i].first);
        sqlite3_bind_int64(stmt.get(), 2, values[i].second);
        ok = stmt.StepOk();
    }
    if (ok && ExecCode(db_, "COMMIT") == SQLITE_OK) {
        Recovered();
        SyncSoon();
        return true;
    }
    Report("write");
    ExecCode(db_, "ROLLBACK");
    return false;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Statement stmt(db_, "INSERT OR REPLACE INTO settings (key, int_value, text_value) VALUES (?1, NULL, ?2)");
    if (stmt) {
        stmt.BindText(1, key);
        stmt.BindText(2, value);
        if (stmt.StepOk()) {
            Recovered();
            SyncSoon();
            return;
        }
    }
    Report("write");
}

void SettingsStore::DeleteKey(std::string_view key) {
    Statement stmt(db_, "DELETE FROM settings WHERE key = ?1");
    if (stmt) {
        stmt.BindText(1, key);
        if (stmt.StepOk()) {
            SyncSoon();
            return;
        }
    }
    Report("write");
}

void SettingsStore::DeleteAll() {
    if (Exec("DELETE FROM settings")) SyncSoon();
}

void SettingsStore::LimitSizeForTests() {
    Statement count(db_, "PRAGMA page_count");
    if (count && count.Step() == SQLITE_ROW) {
        const auto pages = sqlite3_column_int64(count.get(), 0);
        (void)Exec(fmt::format("PRAGMA max_page_count={}", pages).c_str());
    }
}

namespace {
std::unique_ptr<SettingsStore>& CurrentStore() {
    static std::unique_ptr<SettingsStore> current;
    return current;
}
std::uint64_t& CurrentGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}
}  // namespace

std::unique_ptr<SettingsStore> PlayerPrefs::Attach(std::unique_ptr<SettingsStore> store) {
    std::swap(CurrentStore(), store);
    ++CurrentGeneration();
    return store;
}

SettingsStore& PlayerPrefs::Store() {
    auto& current = CurrentStore();
    if (!current) current = SettingsStore::Open(":memory:");
    return *current;
}

std::uint64_t PlayerPrefs::Generation() {
    return CurrentGeneration();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    ++CurrentGeneration();
    Store().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    ++CurrentGeneration();
    Store().DeleteAll();
}

}  // namespace engine
