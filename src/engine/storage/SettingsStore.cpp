// Stored key/value settings in SQLite.
#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include "engine/Log.h"

namespace engine {
namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Log::Error(fmt::format("settings: cannot prepare '{}': {}", sql, sqlite3_errmsg(db)));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            Log::Error(fmt::format("settings: {}", sqlite3_errmsg(db_)));
        }
        return rc;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        Log::Error(fmt::format("settings: cannot open {}: {}", path, db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    std::unique_ptr<SettingsStore> store(new SettingsStore(db));
    store->Exec("PRAGMA journal_mode=WAL");
    store->Exec("PRAGMA synchronous=NORMAL");
    store->Exec(
        "CREATE TABLE IF NOT EXISTS settings ("
        " key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)");
    return store;
}

SettingsStore::~SettingsStore() { sqlite3_close(db_); }

void SettingsStore::Exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error(fmt::format("settings: '{}' failed: {}", sql, error ? error : "unknown error"));
    }
    sqlite3_free(error);
}

std::optional<SettingsStore::Row> SettingsStore::Read(std::string_view key) const {
    Statement stmt(db_, "SELECT int_value, text_value FROM settings WHERE key = ?1");
    if (!stmt) return std::nullopt;
    stmt.BindText(1, key);
    if (stmt.Step() != SQLITE_ROW) return std::nullopt;
    Row row;
    if (sqlite3_column_type(stmt.get(), 0) != SQLITE_NULL) row.intValue = sqlite3_column_int64(stmt.get(), 0);
    if (sqlite3_column_type(stmt.get(), 1) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        row.textValue = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 1)));
    }
    return row;
}

bool SettingsStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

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
    Statement stmt(db_, "INSERT OR REPLACE INTO settings (key, int_value, text_value) VALUES (?1, ?2, NULL)");
    if (!stmt) return;
    stmt.BindText(1, key);
    sqlite3_bind_int64(stmt.get(), 2, value);
    stmt.Step();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Statement stmt(db_, "INSERT OR REPLACE INTO settings (key, int_value, text_value) VALUES (?1, NULL, ?2)");
    if (!stmt) return;
    stmt.BindText(1, key);
    stmt.BindText(2, value);
    stmt.Step();
}

void SettingsStore::DeleteKey(std::string_view key) {
    Statement stmt(db_, "DELETE FROM settings WHERE key = ?1");
    if (!stmt) return;
    stmt.BindText(1, key);
    stmt.Step();
}

void SettingsStore::DeleteAll() { Exec("DELETE FROM settings"); }

namespace {
std::unique_ptr<SettingsStore>& CurrentStore() {
    static std::unique_ptr<SettingsStore> current;
    return current;
}
}  // namespace

std::unique_ptr<SettingsStore> PlayerPrefs::Attach(std::unique_ptr<SettingsStore> store) {
    std::swap(CurrentStore(), store);
    return store;
}

SettingsStore& PlayerPrefs::Store() {
    auto& current = CurrentStore();
    if (!current) current = SettingsStore::Open(":memory:");
    return *current;
}

}  // namespace engine
