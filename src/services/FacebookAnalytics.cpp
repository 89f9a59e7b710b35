// Forwards selected events to the social network's app-event service.
#include "services/FacebookAnalytics.h"

#include <cassert>

namespace blockhat {

FacebookAnalytics::FacebookAnalytics(std::shared_ptr<EventSink> socialSink) : sink_(std::move(socialSink)) {
    assert(sink_ && "FacebookAnalytics needs the social event service");
    instance = this;
    // Constructing the object reports the app's activation, so that record precedes any event sent
    // through TrackEvent. InitSuccess is set only afterwards.
    sink_->Record(EventRecord(EventKind::AppActivation, "activate_app"));
    InitSuccess = true;
}

FacebookAnalytics::~FacebookAnalytics() {
    // A newer object may have replaced this one as instance, and is then left in place.
    if (instance == this) instance = nullptr;
}

void FacebookAnalytics::TrackEvent(const std::string& name,
                                   const std::optional<std::map<std::string, std::string>>& parameters) {
    std::vector<EventParameter> list;
    // No map and an empty map both send the event without parameters. Otherwise each pair becomes
    // a text parameter, in key order.
    if (parameters) {
        for (const auto& [key, value] : *parameters) list.emplace_back(key, EventParameter::Value(value));
    }
    sink_->Record(EventRecord(EventKind::Event, name, std::move(list)));
}

}  // namespace blockhat
