// Registration and broadcast of named notifications.
#include "services/notifications/NotificationCenter.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace blockhat {
namespace {

// Keeps an ordered list of component handles for each name and posts by walking a copy of that
// list, so handlers may change registrations in the middle of a post. The center is found by its
// object's name and then remembered in a handle shared by the whole process. A destroyed
// observer's handle stays in its lists until a post under that name comes across it.
engine::Ref<NotificationCenter>& CachedCenter() {
    static engine::Ref<NotificationCenter> center;
    return center;
}

// Compares by address. A handle whose component is gone yields null, so it never equals a living
// component.
bool Same(const engine::Ref<engine::Component>& ref, const engine::Component& c) {
    return ref.get() == &c;
}

}  // namespace

NotificationCenter* NotificationCenter::DefaultCenter() {
    // The handle is asked again on each call, so once the cached center is destroyed the search
    // below runs anew.
    if (NotificationCenter* cached = CachedCenter().get()) return cached;
    engine::Ref<engine::GameObject> object = engine::GameObject::Find(kObjectName);
    // A failed search is not remembered; the next call looks again, which lets a center created
    // later be found.
    if (!object) return nullptr;
    NotificationCenter* center = object->GetComponent<NotificationCenter>();
    if (center == nullptr) return nullptr;
    CachedCenter() = center->GetRef<NotificationCenter>();
    return center;
}

void NotificationCenter::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void NotificationCenter::AddObserver(engine::Component& observer, std::string_view name) {
    if (name.empty()) {
        engine::Log::Debug("Null name specified for notification in AddObserver.");
        return;
    }
    // The map's transparent comparison takes the string_view as it is; a std::string is built only
    // for a new name.
    auto it = notifications_.find(name);
    if (it == notifications_.end())
        it = notifications_.emplace(std::string(name), std::vector<engine::Ref<engine::Component>>{}).first;
    auto& list = it->second;
    // A second entry for the same component would make each post call it twice.
    if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return Same(r, observer); })) {
        list.push_back(observer.GetRef());
    }
}

void NotificationCenter::AddObserver(engine::Component& observer, std::string_view name,
                                     const engine::Component* /*sender*/) {
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(engine::Component& observer, std::string_view name) {
    auto it = notifications_.find(name);
    if (it == notifications_.end()) return;
    // Handles of destroyed components do not match here, so a list holding only those is not empty
    // and keeps its name.
    std::erase_if(it->second, [&](const auto& r) { return Same(r, observer); });
    if (it->second.empty()) notifications_.erase(it);
}

void NotificationCenter::PostNotification(engine::Component* aSender, std::string_view aName) {
    // A null sender becomes an empty handle, which handlers see as an absent sender.
    PostNotification(Notification(aSender != nullptr ? aSender->GetRef() : engine::Ref<engine::Component>{},
                                  std::string(aName)));
}

void NotificationCenter::PostNotification(engine::Component* aSender, std::string_view aName,
                                          Notification::Data aData) {
    PostNotification(Notification(aSender != nullptr ? aSender->GetRef() : engine::Ref<engine::Component>{},
                                  std::string(aName), std::move(aData)));
}

void NotificationCenter::PostNotification(const Notification& notification) {
    if (notification.name.empty()) {
        engine::Log::Debug("Null name sent to PostNotification.");
        return;
    }
    // Leaving here on an unknown name is what makes dereferencing the next lookup valid.
    if (notifications_.find(notification.name) == notifications_.end()) {
        engine::Log::Debug(fmt::format("Notify list not found in PostNotification: {}", notification.name));
        return;
    }
    // Handlers may register and unregister while the walk runs, so it walks a copy and checks each
    // observer against the live list before calling it.
    const auto snapshot = notifications_.find(notification.name)->second;
    // Dead handles are gathered during the walk and erased after it, once no more handlers can
    // run.
    std::vector<engine::Ref<engine::Component>> gone;
    for (const auto& ref : snapshot) {
        engine::Component* observer = ref.get();
        if (observer == nullptr) {
            gone.push_back(ref);
            continue;
        }
        // Looked up afresh for each observer, because a handler that removes the last registration
        // erases the map entry and would leave an older iterator dangling.
        auto live = notifications_.find(notification.name);
        if (live == notifications_.end()) break;  // the whole list was removed by a handler
        // With A, B and C registered, if A's handler removes B, B is still in the copy but is
        // skipped here. An observer that A adds is not in the copy and waits for the next post.
        const bool stillRegistered =
            std::any_of(live->second.begin(), live->second.end(), [&](const auto& r) { return r == ref; });
        if (!stillRegistered) continue;
        if (auto* handler = dynamic_cast<NotificationObserver*>(observer))
            handler->HandleNotification(notification);
    }
    auto live = notifications_.find(notification.name);
    if (live == notifications_.end()) return;
    std::erase_if(live->second, [&](const auto& r) {
        return std::any_of(gone.begin(), gone.end(), [&](const auto& g) { return g == r; });
    });
}

std::vector<engine::Ref<engine::Component>> NotificationCenter::ObserversOf(std::string_view name) const {
    auto it = notifications_.find(name);
    if (it == notifications_.end()) return {};
    return it->second;
}

// Also true for a list that a post's cleanup has emptied, whereas RemoveObserver drops the name
// along with its last entry.
bool NotificationCenter::HasList(std::string_view name) const {
    return notifications_.find(name) != notifications_.end();
}

}  // namespace blockhat
