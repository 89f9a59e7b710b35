// The services' way to the main thread in the game: through the main-thread dispatcher.
#pragma once

#include "services/MainThreadPost.h"
#include "services/notifications/AllInOneMainThreadDispatcher.h"

namespace blockhat {

// A poster that queues on dispatcher; once the dispatcher is gone, actions are logged and dropped.
[[nodiscard]] MainThreadPost PostThroughDispatcher(AllInOneMainThreadDispatcher& dispatcher);

}  // namespace blockhat
