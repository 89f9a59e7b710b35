// Stored key/value settings (integers and texts) in an SQLite database: durable and crash-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// One settings database. Every Set is committed at once, so a crash never loses a written value;
// two running copies of the game share the file safely (SQLite locking with a busy timeout).
// A key holds either an integer or a text; reading it as the other kind answers the default.
class SettingsStore {
public:
    // Opens (creating if needed) the database at path; ":memory:" gives a private in-memory store.
    // Answers nothing and logs why when the file cannot be opened.
    static std::unique_ptr<SettingsStore> Open(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    explicit SettingsStore(sqlite3* db) : db_(db) {}
    struct Row {
        std::optional<std::int64_t> intValue;
        std::optional<std::string> textValue;
    };
    std::optional<Row> Read(std::string_view key) const;
    void Exec(const char* sql) const;
    sqlite3* db_;
};

// The process-wide settings the game reads and writes (PlayerPrefs in the rules).
// Until a store is attached it uses a private in-memory one, so tests need no set-up.
class PlayerPrefs {
public:
    // Makes store the current settings; answers the one it replaces.
    static std::unique_ptr<SettingsStore> Attach(std::unique_ptr<SettingsStore> store);
    static SettingsStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Every write is already durable; kept so callers can say where the rules save.
    static void Save() {}
};

}  // namespace engine
