// The games service's saved-games store, as the cloud copy of the settings record uses it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blockhat {

enum class SavedGameStatus {
    Success,
    AuthenticationError,  // nobody is signed in
    BadInputError,        // an invalid name, or a commit to a saved game that was not opened
    InternalError,        // the store could not be read or written
};

// "Success", "AuthenticationError"... as messages print them.
[[nodiscard]] std::string_view SavedGameStatusName(SavedGameStatus status);

// Where an open may read from, and which version wins when copies disagree.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseOriginal, UseUnmerged };

struct SavedGameMetadata {
    std::string name;
    std::string description;
    std::int64_t totalTimePlayedMs = 0;
    bool isOpen = false;
};

// What a commit changes besides the data; an empty change keeps description and playtime.
struct SavedGameMetadataChange {
    std::optional<std::string> description;
    std::optional<std::int64_t> playedTimeMs;
};

// Completion of an open or a commit: the status and the saved game's metadata.
using SavedGameCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;

// A store of named saved games. Requests complete through their callback on the thread that
// runs the game (a local store may call it before the request returns).
class CloudSaveStore {
  public:
    virtual ~CloudSaveStore() = default;
    // Whether the local player is signed in to the games service.
    [[nodiscard]] virtual bool IsAuthenticated() const = 0;
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                     ConflictResolutionStrategy strategy,
                                                     SavedGameCallback done) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataChange& change,
                              std::vector<std::uint8_t> data, SavedGameCallback done) = 0;
};

}  // namespace blockhat
