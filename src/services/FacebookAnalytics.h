// Forwards selected events to the social network's app-event service.
#pragma once

#include "services/EventSink.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace blockhat {

class FacebookAnalytics {
  public:
    static inline FacebookAnalytics* instance = nullptr;
    // The app was activated on the social service.
    bool InitSuccess = false;

    // Becomes the instance; our social service is ready at once, so the app is activated right away.
    explicit FacebookAnalytics(std::shared_ptr<EventSink> socialSink);
    ~FacebookAnalytics();
    FacebookAnalytics(const FacebookAnalytics&) = delete;
    FacebookAnalytics& operator=(const FacebookAnalytics&) = delete;

    // Logs an app event with no value to sum.
    void TrackEvent(const std::string& name,
                    const std::optional<std::map<std::string, std::string>>& parameters = {});

  private:
    std::shared_ptr<EventSink> sink_;
};

}  // namespace blockhat
