// Names of the saved-games store's statuses, as messages print them.
#include "persistence/CloudSaveStore.h"

namespace blockhat {

std::string_view SavedGameStatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success:
            return "Success";
        case SavedGameStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameStatus::BadInputError:
            return "BadInputError";
        case SavedGameStatus::InternalError:
            return "InternalError";
    }
    return "InternalError";
}

}  // namespace blockhat
