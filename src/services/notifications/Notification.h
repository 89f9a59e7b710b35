// The record handed to notification handlers: who posted, the name, and an optional key/value table.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace blockhat {

struct Notification {
    using Data = std::map<std::string, std::any>;

    Notification(engine::Ref<engine::Component> aSender, std::string aName)
        : sender(std::move(aSender)), name(std::move(aName)) {}
    Notification(engine::Ref<engine::Component> aSender, std::string aName, Data aData)
        : sender(std::move(aSender)), name(std::move(aName)), data(std::move(aData)) {}

    engine::Ref<engine::Component> sender;  // may be absent
    std::string name;
    std::optional<Data> data;  // absent unless given
};

// A component that wants notifications implements this; it is called for every name it registered for
// and looks at `notification.name` to pick its handler. A registered component that does not implement it
// is skipped without complaint.
class NotificationObserver {
  public:
    virtual ~NotificationObserver() = default;
    virtual void HandleNotification(const Notification& notification) = 0;
};

}  // namespace blockhat
