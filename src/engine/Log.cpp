// The one logger for debug-log lines.
#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>

#include "engine/storage/Files.h"

namespace engine {
namespace {

// The log file: buffered writes, rotated by size.
class LogFile {
  public:
    LogFile(std::string path, LogLevel level, LogFileLimits limits)
        : path_(std::move(path)), level_(level), limits_(limits) {}
    ~LogFile() { Close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Appending keeps lines already in the file, so size_ starts from what is on disk and the size
    // limit counts them too. If the size can't be read, counting starts at 0.
    bool Open() {
        file_ = std::fopen(path_.c_str(), "a");
        if (file_ == nullptr) return false;
        // The buffer has to be set before anything else is done with the stream. With full
        // buffering a line may stay in memory until a flush, a close or a full buffer.
        std::setvbuf(file_, nullptr, _IOFBF, 64 * 1024);
        std::error_code error;
        const auto size = std::filesystem::file_size(path_, error);
        size_ = error ? 0 : static_cast<std::size_t>(size);
        return true;
    }
    // fclose also writes out what is still buffered. Clearing the pointer makes a second call do
    // nothing, which the destructor relies on when a rotation has already closed the file.
    void Close() {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
        pendingLines_ = 0;
    }
    [[nodiscard]] LogLevel level() const { return level_; }
    // LogFile has no lock of its own: callers hold LogState::mutex around each call that writes or
    // flushes.
    void Write(LogLevel level, const char* levelName, std::string_view line) {
        if (file_ == nullptr || level < level_ || level_ == LogLevel::Off) return;
        // The 4 covers both brackets, the space and the newline: "hello" at info takes 5 + 4 + 4 =
        // 13 bytes.
        const std::size_t length = line.size() + std::strlen(levelName) + 4;  // "[", "] ", "\n"
        // With maxBytes 100, a 13-byte line still fits at size 87 but rotates at 88. The size_ > 0
        // test lets a line longer than the whole limit go into an empty file instead of rotating
        // for nothing.
        if (size_ > 0 && size_ + length > limits_.maxBytes) Rotate();
        // Rotate leaves no file when the new one can't be opened; this line and later ones are
        // then dropped until SetFile is called again.
        if (file_ == nullptr) return;
        std::fprintf(file_, "[%s] %.*s\n", levelName, static_cast<int>(line.size()), line.data());
        size_ += length;
        ++pendingLines_;
        if (level >= LogLevel::Warning || pendingLines_ >= Log::kFlushEveryLines) Flush();
    }
    void Flush() {
        if (file_ != nullptr && pendingLines_ > 0) std::fflush(file_);
        pendingLines_ = 0;
    }
    void FlushOnTimer(double now) {
        // While nothing waits, the mark follows the clock, so the wait is measured from the last
        // idle look and not from an old flush. With an idle look at 5.0 and a line at 5.3, a call
        // at 5.9 does nothing and one at 6.0 flushes. A clock that jumps back restarts the wait.
        if (pendingLines_ == 0 || now < lastFlushAt_) lastFlushAt_ = now;  // nothing waits, or a new clock
        if (now - lastFlushAt_ < Log::kFlushSeconds) return;
        Flush();
        lastFlushAt_ = now;
    }

  private:
    void Rotate() {
        // Closing first puts the buffered lines into the old file before it is renumbered; Open
        // then measures the size afresh.
        Close();
        RotateNumberedFiles(path_, limits_.keptFiles);
        if (!Open()) file_ = nullptr;
    }

    std::string path_;
    LogLevel level_;
    LogFileLimits limits_;
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
    int pendingLines_ = 0;      // written into the buffer since the last flush
    double lastFlushAt_ = 0.0;  // engine time of the last timed flush, or of the last idle look
};

// The mutex guards the stderr level, the file and the list of captures. The capture pointers are
// not owned: each LogCapture adds itself when built and removes itself when destroyed.
struct LogState {
    std::mutex mutex;
    LogLevel stderrLevel = LogLevel::Info;
    std::unique_ptr<LogFile> file;
    std::vector<LogCapture*> captures;
    // The lowest level any of the three takes, read without the lock (Log::Enabled).
    std::atomic<int> lowestTaken{static_cast<int>(LogLevel::Info)};
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

// Called under the lock after any change of who takes which lines.
void UpdateLowestTaken(LogState& state) {
    LogLevel lowest = LogLevel::Off;
    if (state.stderrLevel != LogLevel::Off) lowest = state.stderrLevel;
    if (state.file && state.file->level() != LogLevel::Off) lowest = std::min(lowest, state.file->level());
    // Captures have no level of their own, so a single one makes even Debug lines worth
    // formatting.
    if (!state.captures.empty()) lowest = LogLevel::Debug;
    // Relaxed order is enough because this number is only a quick filter: Log::Write checks the
    // real levels again under the lock. With stderr at Warning (2) and the file at Info (1) it
    // holds 1, so Debug (0) is turned away early.
    state.lowestTaken.store(static_cast<int>(lowest), std::memory_order_relaxed);
}

// A crash must not wait: the buffer is written only when nobody holds the lock (a crash inside a
// write skips it rather than hang).
void FlushAfterCrash(const char* lastLine) {
    LogState& state = State();
    if (!state.mutex.try_lock()) return;
    if (lastLine != nullptr) std::fprintf(stderr, "[error] %s\n", lastLine);
    if (state.file) {
        if (lastLine != nullptr) state.file->Write(LogLevel::Error, "error", lastLine);
        // This matters when there is no last line, as on a signal; an error line that was written
        // has already flushed the buffer.
        state.file->Flush();
    }
    state.mutex.unlock();
}

constexpr std::array kCrashSignals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// Entry i belongs to kCrashSignals[i]; both the installer and the handler rely on the shared
// index.
std::array<struct sigaction, kCrashSignals.size()> previousActions{};
std::terminate_handler previousTerminate = nullptr;

void OnCrashSignal(int signal) {
    FlushAfterCrash(nullptr);
    // The crash goes on as before: the earlier handler (or the default action) gets the signal again.
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        if (kCrashSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
    }
    // The signal is blocked while its own handler runs, so the raised one is delivered after this
    // function returns and meets the action restored above. Without that restore it would come
    // straight back here.
    std::raise(signal);
}

[[noreturn]] void OnTerminate() {
    std::string what = "the game stopped on an unexpected error";
    // There is no current exception when terminate was called for another reason; the general text
    // then stands alone, as it does for a thrown value that is not a std::exception.
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what += std::string(": ") + e.what();
        } catch (...) {
        }
    }
    FlushAfterCrash(what.c_str());
    if (previousTerminate != nullptr) previousTerminate();
    std::abort();
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            break;
    }
    return "off";
}

}  // namespace

bool Log::Enabled(LogLevel level) {
    // Off needs its own test: when nobody takes lines, lowestTaken is 4 as well, and 4 >= 4 would
    // let it through.
    return static_cast<int>(level) >= State().lowestTaken.load(std::memory_order_relaxed) &&
           level != LogLevel::Off;
}

void Log::Write(LogLevel level, std::string_view line) {
    if (!Enabled(level)) return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (level >= state.stderrLevel && state.stderrLevel != LogLevel::Off) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    }
    if (state.file) state.file->Write(level, LevelName(level), line);
    // Lock order is the state's mutex first, then the capture's. The capture's readers take only
    // their own mutex, so the two can't wait on each other.
    for (LogCapture* capture : state.captures) capture->Add(line);
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
    UpdateLowestTaken(State());
}

bool Log::SetFile(const std::string& path, LogLevel level, LogFileLimits limits) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The old file is closed before the new one opens, so its buffered lines come first even if
    // the path is the same. If opening then fails, no file is in use and the levels already
    // reflect that.
    state.file.reset();
    UpdateLowestTaken(state);
    if (path.empty()) return true;
    auto file = std::make_unique<LogFile>(path, level, limits);
    if (!file->Open()) return false;
    state.file = std::move(file);
    UpdateLowestTaken(state);
    return true;
}

void Log::Flush() {
    std::lock_guard lock(State().mutex);
    if (State().file) State().file->Flush();
}

void Log::FlushOnTimer(double now) {
    std::lock_guard lock(State().mutex);
    if (State().file) State().file->FlushOnTimer(now);
}

void Log::FlushWhenCrashing() {
    static std::once_flag installed;
    // Installing twice would record our own handlers as the previous ones, and a crash would then
    // be handed back to them without end.
    std::call_once(installed, [] {
        previousTerminate = std::set_terminate(OnTerminate);
        struct sigaction action {};
        action.sa_handler = OnCrashSignal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
            sigaction(kCrashSignals[i], &action, &previousActions[i]);
    });
}

// Names match exactly and in lower case: "Info" or an empty name gives nullopt, leaving the
// fallback to the caller.
std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
    if (name == "debug") return LogLevel::Debug;
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    if (name == "off") return LogLevel::Off;
    return std::nullopt;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
    UpdateLowestTaken(State());
}

LogCapture::~LogCapture() {
    // Taking the lock waits for a Write in progress, so no thread still uses this pointer once the
    // capture is gone.
    std::lock_guard lock(State().mutex);
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
    UpdateLowestTaken(State());
}

void LogCapture::Add(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

// Returns a copy, since other threads may append as soon as the lock is released.
std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
