// Where analytics, social app events and attribution events go: one record per call, fire and forget.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace blockhat {

// A named event parameter: a text, a whole number or a floating-point number.
struct EventParameter {
    using Value = std::variant<std::string, std::int64_t, double>;
    EventParameter(std::string parameterName, Value parameterValue)
        : name(std::move(parameterName)), value(std::move(parameterValue)) {}
    EventParameter(std::string parameterName, const char* text)
        : name(std::move(parameterName)), value(std::string(text)) {}
    EventParameter(std::string parameterName, int number)
        : name(std::move(parameterName)), value(static_cast<std::int64_t>(number)) {}
    std::string name;
    Value value;
    bool operator==(const EventParameter&) const = default;
};

enum class EventKind { Event, UserProperty, ScreenView, AppActivation };

struct EventRecord {
    EventRecord(EventKind recordKind, std::string recordName,
                std::vector<EventParameter> recordParameters = {})
        : kind(recordKind), name(std::move(recordName)), parameters(std::move(recordParameters)) {}
    EventKind kind;
    // Event name, property name, or screen name.
    std::string name;
    // Event parameters; a user property's value is the one parameter "value".
    std::vector<EventParameter> parameters;
};

// Implementations must accept records from any thread.
class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void Record(EventRecord record) = 0;
};

}  // namespace blockhat
