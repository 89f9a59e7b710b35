// The one logger for debug-log lines: stderr and an optional file; tests capture lines.
#pragma once

#include <fmt/format.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    // The game's diagnostic lines ("Debug.Log" in the rules) are written at Debug level.
    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // Lines below this level are not printed to stderr (the file and captures get every line).
    static void SetStderrLevel(LogLevel level);
    // Appends every line to this file from now on; an empty path closes it. Answers false if it cannot open.
    static bool SetFile(const std::string& path);

    static std::optional<LogLevel> ParseLevel(std::string_view name);
};

// Collects every line logged while it lives (on any thread), for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    friend class Log;
    void Add(std::string_view line);
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace engine
