// The one logger for debug-log lines: stderr and an optional file; tests capture lines.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// The log file's bounds: once it would pass maxBytes it becomes "<file>.1" (the older ones move up
// to "<file>.<keptFiles>", the oldest is dropped) and a new file starts.
struct LogFileLimits {
    std::size_t maxBytes = 1u << 20;
    int keptFiles = 3;
};

class Log {
  public:
    // The file's buffer is written out at least this often (FlushOnTimer) and after this many lines.
    static constexpr double kFlushSeconds = 1.0;
    static constexpr int kFlushEveryLines = 64;

    // The game's diagnostic lines ("Debug.Log" in the rules) are written at Debug level.
    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    // The same with fmt arguments, formatted only when the line goes somewhere, so a debug line costs
    // next to nothing at the info level: Log::Debug("placed at {} {}", x, y).
    template <class First, class... Rest>
    static void Debug(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        if (Enabled(LogLevel::Debug))
            Write(LogLevel::Debug,
                  fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...));
    }
    template <class First, class... Rest>
    static void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        if (Enabled(LogLevel::Info))
            Write(LogLevel::Info,
                  fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...));
    }

    // Whether a line of this level reaches stderr, the file or a capture; without a lock.
    [[nodiscard]] static bool Enabled(LogLevel level);

    // Lines below this level are not printed to stderr (captures get every line).
    static void SetStderrLevel(LogLevel level);
    // Appends the lines of at least `level` to this file from now on, buffered, rotated within
    // `limits`; an empty path flushes and closes it. Answers false if it cannot open. The buffer is
    // written out at a warning or an error, every kFlushEveryLines lines, by FlushOnTimer, by Flush
    // and when the process crashes (FlushWhenCrashing).
    static bool SetFile(const std::string& path, LogLevel level = LogLevel::Info, LogFileLimits limits = {});
    // Writes the file's buffer out now (at quit).
    static void Flush();
    // Called every frame with the engine's unscaled time: writes the buffer out when lines have
    // waited kFlushSeconds or more.
    static void FlushOnTimer(double now);
    // From now on a crash (an uncaught exception, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL) first
    // writes the buffer out, so the lines before it are kept; then the crash goes on as it would.
    static void FlushWhenCrashing();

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
