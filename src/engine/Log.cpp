// The one logger for debug-log lines.
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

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

    bool Open() {
        file_ = std::fopen(path_.c_str(), "a");
        if (file_ == nullptr) return false;
        std::setvbuf(file_, nullptr, _IOFBF, 64 * 1024);
        std::error_code error;
        const auto size = std::filesystem::file_size(path_, error);
        size_ = error ? 0 : static_cast<std::size_t>(size);
        return true;
    }
    void Close() {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
    }
    void Write(LogLevel level, const char* levelName, std::string_view line) {
        if (file_ == nullptr || level < level_ || level_ == LogLevel::Off) return;
        const std::size_t length = line.size() + std::strlen(levelName) + 4;  // "[", "] ", "\n"
        if (size_ > 0 && size_ + length > limits_.maxBytes) Rotate();
        if (file_ == nullptr) return;
        std::fprintf(file_, "[%s] %.*s\n", levelName, static_cast<int>(line.size()), line.data());
        size_ += length;
        if (level >= LogLevel::Warning) std::fflush(file_);
    }

  private:
    void Rotate() {
        Close();
        std::error_code error;
        const auto numbered = [&](int n) { return path_ + "." + std::to_string(n); };
        std::filesystem::remove(numbered(limits_.keptFiles), error);
        for (int n = limits_.keptFiles - 1; n >= 1; --n)
            std::filesystem::rename(numbered(n), numbered(n + 1), error);
        if (limits_.keptFiles > 0) {
            std::filesystem::rename(path_, numbered(1), error);
        } else {
            std::filesystem::remove(path_, error);
        }
        if (!Open()) file_ = nullptr;
    }

    std::string path_;
    LogLevel level_;
    LogFileLimits limits_;
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
};

struct LogState {
    std::mutex mutex;
    LogLevel stderrLevel = LogLevel::Info;
    std::unique_ptr<LogFile> file;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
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

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (level >= state.stderrLevel && state.stderrLevel != LogLevel::Off) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    }
    if (state.file) state.file->Write(level, LevelName(level), line);
    for (LogCapture* capture : state.captures) capture->Add(line);
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

bool Log::SetFile(const std::string& path, LogLevel level, LogFileLimits limits) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.reset();
    if (path.empty()) return true;
    auto file = std::make_unique<LogFile>(path, level, limits);
    if (!file->Open()) return false;
    state.file = std::move(file);
    return true;
}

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
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void LogCapture::Add(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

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
