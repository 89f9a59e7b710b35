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
// Records from any thread; each line is flushed as written. A file that cannot be opened is logged once
// and the records are still kept in memory.
class JsonLinesEventSink : public EventSink {
  public:
    // File names in the data folder of the three services we provide this way.
    static constexpr std::string_view ANALYTICS_FILE = "analytics_events.jsonl";
    static constexpr std::string_view SOCIAL_FILE = "social_events.jsonl";
    static constexpr std::string_view ATTRIBUTION_FILE = "attribution_events.jsonl";
    // Records kept in memory; older ones are dropped first.
    static constexpr std::size_t MEMORY_LIMIT = 10000;

    // service marks every line ("analytics", "social", "attribution"); an empty path keeps memory only.
    JsonLinesEventSink(std::string service, std::string filePath);
    ~JsonLinesEventSink() override;
    JsonLinesEventSink(const JsonLinesEventSink&) = delete;
    JsonLinesEventSink& operator=(const JsonLinesEventSink&) = delete;

    void Record(EventRecord record) override;

    // What was recorded so far (newest last).
    [[nodiscard]] std::vector<EventRecord> Records() const;
    // Names of the records of one kind, in order.
    [[nodiscard]] std::vector<std::string> Names(EventKind kind = EventKind::Event) const;
    [[nodiscard]] bool HasEvent(std::string_view name) const;
    void Clear();

    // The JSON line written for a record.
    [[nodiscard]] std::string FormatLine(const EventRecord& record) const;

  private:
    std::string service_;
    std::string filePath_;
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool reportedOpenFailure_ = false;
    std::deque<EventRecord> records_;
};

}  // namespace blockhat
