// The services' way to the main thread in the game: through the main-thread dispatcher.
#include "services/DispatcherPost.h"

#include "engine/Log.h"

#include <utility>

namespace blockhat {

MainThreadPost PostThroughDispatcher(AllInOneMainThreadDispatcher& dispatcher) {
    engine::Ref<AllInOneMainThreadDispatcher> handle = dispatcher.GetRef<AllInOneMainThreadDispatcher>();
    return [handle](std::function<void()> action) {
        if (AllInOneMainThreadDispatcher* live = handle.get()) {
            live->Enqueue(std::move(action));
        } else {
            engine::Log::Warning("The main-thread dispatcher is gone; a service result was dropped");
        }
    };
}

}  // namespace blockhat
