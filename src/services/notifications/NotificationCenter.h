// Broadcasts named notifications to the components registered for each name (main thread only, no lock).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/notifications/Notification.h"

namespace blockhat {

// Lives on the launch scene's object "Default Notification Center", kept across scene loads.
class NotificationCenter : public engine::Clonable<NotificationCenter> {
  public:
    static constexpr std::string_view kObjectName = "Default Notification Center";

    // Kept across scene loads from its creation on.
    void Awake() override;

    // The cached center while it lives; otherwise the center on the active object named
    // "Default Notification Center", which is then cached; nullptr when there is none.
    [[nodiscard]] static NotificationCenter* DefaultCenter();

    // Registers the observer for the name once (a second registration changes nothing).
    // An empty name is logged and ignored.
    void AddObserver(engine::Component& observer, std::string_view name);
    // The sender is accepted for callers that pass one, and ignored.
    void AddObserver(engine::Component& observer, std::string_view name, const engine::Component* sender);
    // Unregisters; a name whose list becomes empty leaves the table. Unknown names do nothing.
    void RemoveObserver(engine::Component& observer, std::string_view name);

    // Calls HandleNotification of every live observer of the name, in registration order; observers found
    // destroyed are removed from the list afterwards (the name stays, even with an empty list). An observer
    // removed by an earlier handler of the same post is not called.
    void PostNotification(engine::Component* aSender, std::string_view aName);
    void PostNotification(engine::Component* aSender, std::string_view aName, Notification::Data aData);
    void PostNotification(const Notification& notification);

    // Observers registered for the name (live or not), in order; empty when the name has no list.
    [[nodiscard]] std::vector<engine::Ref<engine::Component>> ObserversOf(std::string_view name) const;
    [[nodiscard]] bool HasList(std::string_view name) const;

  private:
    std::map<std::string, std::vector<engine::Ref<engine::Component>>, std::less<>> notifications_;
};

}  // namespace blockhat
