// Our event service: each record appended as one JSON line to a file, and kept in memory for tests.
#include "services/JsonLinesEventSink.h"

#include "engine/Log.h"
#include "engine/storage/Files.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstring>
#include <filesystem>

namespace blockhat {

namespace {

const char* KindName(EventKind kind) {
    switch (kind) {
        case EventKind::Event:
            return "event";
        case EventKind::UserProperty:
            return "user_property";
        case EventKind::ScreenView:
            return "screen_view";
        case EventKind::AppActivation:
            return "app_activation";
    }
    // Reached only by a value outside the named kinds.
    return "event";
}

// One clock reading serves both parts, so seconds and milliseconds belong together; 7 ms is padded
// to ".007".
std::string UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                       millis);
}

}  // namespace

// An empty path makes a memory-only sink. keepRecords_ reads the member, since the parameter is
// already moved from, so filePath_ must be declared before it.
JsonLinesEventSink::JsonLinesEventSink(std::string service, std::string filePath, std::size_t fileLimit)
    : service_(std::move(service)),
      filePath_(std::move(filePath)),
      fileLimit_(fileLimit),
      keepRecords_(filePath_.empty()) {}

JsonLinesEventSink::~JsonLinesEventSink() {
    if (file_) std::fclose(file_);
}

std::string JsonLinesEventSink::FormatLine(const EventRecord& record) const {
    nlohmann::json line;
    line["time"] = UtcTimestamp();
    line["service"] = service_;
    line["type"] = KindName(record.kind);
    line["name"] = record.name;
    // An array keeps the parameters' order and any repeated names, and stays [] when there are
    // none.
    nlohmann::json parameters = nlohmann::json::array();
    for (const EventParameter& parameter : record.parameters) {
        nlohmann::json entry;
        entry["name"] = parameter.name;
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            entry["type"] = "text";
            entry["value"] = *text;
        } else if (const auto* whole = std::get_if<std::int64_t>(&parameter.value)) {
            entry["type"] = "integer";
            entry["value"] = *whole;
        } else {
            entry["type"] = "double";
            entry["value"] = std::get<double>(parameter.value);
        }
        parameters.push_back(std::move(entry));
    }
    line["parameters"] = std::move(parameters);
    // Invalid UTF-8 in a name must not stop the game: it is replaced.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The line is built before the lock to keep the locked part short, and before the record is moved
// into memory. Lines from two threads may thus land slightly out of time order.
void JsonLinesEventSink::Record(EventRecord record) {
    const std::string line = FormatLine(record);
    std::lock_guard lock(mutex_);
    WriteLineLocked(line);
    if (!keepRecords_) return;
    records_.push_back(std::move(record));
    if (records_.size() > MEMORY_LIMIT) records_.pop_front();
}

// The caller must hold mutex_, which guards the file handle and its size.
void JsonLinesEventSink::WriteLineLocked(const std::string& line) {
    if (filePath_.empty()) return;
    // A full file makes room first: it becomes "<file>.1" and a new one starts.
    if (file_ && fileSize_ > 0 && fileSize_ + line.size() + 1 > fileLimit_) {
        std::fclose(file_);
        file_ = nullptr;
        engine::RotateNumberedFiles(filePath_, KEPT_FILES);
    }
    // After a failed open the flag stops further attempts, so the warning is not repeated for each
    // record; records can still be kept in memory.
    if (!file_ && !reportedOpenFailure_) {
        file_ = std::fopen(filePath_.c_str(), "a");
        if (!file_) {
            reportedOpenFailure_ = true;
            engine::Log::Warning(fmt::format("Cannot open the {} event file {}: {}", service_, filePath_,
                                             std::strerror(errno)));
            return;
        }
        std::error_code error;
        const auto size = std::filesystem::file_size(filePath_, error);
        // Appending continues an earlier run's file, so counting starts from its present size. If
        // that is already over the limit, this line still goes in and the next one rotates.
        fileSize_ = error ? 0 : static_cast<std::size_t>(size);
    }
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Flushing each line hands it to the system at once, so a crash of the game does not lose it.
    std::fflush(file_);
    fileSize_ += line.size() + 1;
}

// Applies from the next record on; earlier ones are not read back from the file.
void JsonLinesEventSink::KeepRecordsInMemory() {
    std::lock_guard lock(mutex_);
    keepRecords_ = true;
}

// Returns a copy, so the caller can walk it while other threads go on recording.
std::vector<EventRecord> JsonLinesEventSink::Records() const {
    std::lock_guard lock(mutex_);
    return {records_.begin(), records_.end()};
}

std::vector<std::string> JsonLinesEventSink::Names(EventKind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const EventRecord& record : records_) {
        if (record.kind == kind) names.push_back(record.name);
    }
    return names;
}

// Looks only at the records still in memory, and a screen view or user property of the same name
// does not count.
bool JsonLinesEventSink::HasEvent(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const EventRecord& record : records_) {
        if (record.kind == EventKind::Event && record.name == name) return true;
    }
    return false;
}

// Empties the memory only; the file and the choice to keep records stay as they are.
void JsonLinesEventSink::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace blockhat
