// Our event service: each record appended as one JSON line to a file, and kept in memory for tests.
#pragma once

#include "services/EventSink.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace blockhat {

// A line looks like {"time":"2026-12-22T21:30:00.123Z","service":"analytics","type":"event",
// "name":"Press_Button","parameters":[{"name":"ButtonName","type":"text","value":"free_gift"}]}.
// Records from any thread; each line is flushed as written. A file that cannot be opened is logged once.
// The file is rotated at FILE_LIMIT bytes ("<file>.1" to "<file>.<KEPT_FILES>"). Records are kept in
// memory (the newest MEMORY_LIMIT) by a sink without a file, and by one with a file only when asked
// (KeepRecordsInMemory), so the shipped game's sinks hold nothing for tests.
class JsonLinesEventSink : public EventSink {
  public:
    // File names in the data folder of the three services we provide this way.
    static constexpr std::string_view ANALYTICS_FILE = "analytics_events.jsonl";
    static constexpr std::string_view SOCIAL_FILE = "social_events.jsonl";
    static constexpr std::string_view ATTRIBUTION_FILE = "attribution_events.jsonl";
    // Records kept in memory at most; older ones are dropped first.
    static constexpr std::size_t MEMORY_LIMIT = 1000;
    // The event file's size cap, and the rotated files kept beside it.
    static constexpr std::size_t FILE_LIMIT = 1u << 20;
    static constexpr int KEPT_FILES = 2;

    // service marks every line ("analytics", "social", "attribution"); an empty path keeps memory only.
    // fileLimit is FILE_LIMIT but in tests.
    JsonLinesEventSink(std::string service, std::string filePath, std::size_t fileLimit = FILE_LIMIT);
    ~JsonLinesEventSink() override;
    JsonLinesEventSink(const JsonLinesEventSink&) = delete;
    JsonLinesEventSink& operator=(const JsonLinesEventSink&) = delete;

    void Record(EventRecord record) override;

    // From now on a sink with a file keeps its records in memory too (tests that read them).
    void KeepRecordsInMemory();

    // What was recorded so far and kept (newest last).
    [[nodiscard]] std::vector<EventRecord> Records() const;
    // Names of the records of one kind, in order.
    [[nodiscard]] std::vector<std::string> Names(EventKind kind = EventKind::Event) const;
    [[nodiscard]] bool HasEvent(std::string_view name) const;
    void Clear();

    // The JSON line written for a record.
    [[nodiscard]] std::string FormatLine(const EventRecord& record) const;

  private:
    void WriteLineLocked(const std::string& line);

    std::string service_;
    std::string filePath_;
    std::size_t fileLimit_;
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::size_t fileSize_ = 0;
    bool reportedOpenFailure_ = false;
    bool keepRecords_;
    std::deque<EventRecord> records_;
};

}  // namespace blockhat
