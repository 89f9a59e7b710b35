// Saved games through the games service.
#include "persistence/GamesServiceSaveStore.h"

namespace blockhat {

GamesServiceSaveStore::GamesServiceSaveStore(std::shared_ptr<GamesService> games)
    : games_(std::move(games)) {}

// A store built with a null games service answers false here, so both operations below report
// AuthenticationError instead of calling through a null pointer.
bool GamesServiceSaveStore::IsAuthenticated() const {
    return games_ && games_->IsAuthenticated();
}

// The callback runs before this returns, on the caller's thread. No saved bytes are read: the
// handle carries the name, which doubles as the description, and an open mark that CommitUpdate
// asks for.
void GamesServiceSaveStore::OpenWithAutomaticConflictResolution(const std::string& name,
                                                                DataSource /*source*/,
                                                                ConflictResolutionStrategy /*strategy*/,
                                                                SavedGameCallback done) {
    SavedGameMetadata game;
    game.name = name;
    game.description = name;
    if (!IsAuthenticated()) {
        done(SavedGameStatus::AuthenticationError, game);
        return;
    }
    game.isOpen = true;
    done(SavedGameStatus::Success, game);
}

void GamesServiceSaveStore::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataChange& change,
                                         std::vector<std::uint8_t> data, SavedGameCallback done) {
    SavedGameMetadata result = game;
    if (change.description) result.description = *change.description;
    if (change.playedTimeMs) result.totalTimePlayedMs = *change.playedTimeMs;
    // Tested before the sign-in, so a handle that was never opened gets BadInputError even when
    // the player is signed out.
    if (!game.isOpen) {
        done(SavedGameStatus::BadInputError, result);
        return;
    }
    if (!IsAuthenticated()) {
        done(SavedGameStatus::AuthenticationError, result);
        return;
    }
    // Only the copy is closed, and it is closed even when the write fails; the caller's own handle
    // still says open.
    result.isOpen = false;
    done(games_->WriteSavedGame(game.name, data) ? SavedGameStatus::Success : SavedGameStatus::InternalError,
         result);
}

}  // namespace blockhat
