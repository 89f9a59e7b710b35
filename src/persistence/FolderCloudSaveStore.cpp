// The local saved-games store: each saved game is a file in a folder, written atomically.
#include "persistence/FolderCloudSaveStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/storage/Files.h"

namespace blockhat {

// Keeps a saved game as a data file and an optional description file in one folder, and answers
// requests through their callback before the call returns. An open checks the sign-in and the
// name, creates the folder and hands out metadata marked open. A commit takes that metadata back
// and refuses it unless the mark is set; the store itself keeps no list of open games.
FolderCloudSaveStore::FolderCloudSaveStore(std::string folder, std::function<bool()> isSignedIn)
    : folder_(std::move(folder)), isSignedIn_(std::move(isSignedIn)) {}

bool FolderCloudSaveStore::IsAuthenticated() const {
    // An empty function counts as signed out; calling it without this test would throw
    // std::bad_function_call.
    return isSignedIn_ && isSignedIn_();
}

bool FolderCloudSaveStore::IsValidName(const std::string& name) {
    // Refusing '.' also keeps the two kinds of file apart: a game named "a.description" would
    // otherwise share its data path with the description of game "a".
    return !name.empty() && name.size() <= 100 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::string FolderCloudSaveStore::DataPath(const std::string& name) const {
    return folder_ + "/" + name;
}

std::string FolderCloudSaveStore::DescriptionPath(const std::string& name) const {
    return folder_ + "/" + name + ".description";
}

void FolderCloudSaveStore::OpenWithAutomaticConflictResolution(const std::string& name, DataSource /*source*/,
                                                               ConflictResolutionStrategy /*strategy*/,
                                                               SavedGameCallback done) {
    SavedGameMetadata game;
    game.name = name;
    if (!IsAuthenticated()) return done(SavedGameStatus::AuthenticationError, game);
    if (!IsValidName(name)) return done(SavedGameStatus::BadInputError, game);
    std::error_code error;
    // A folder that already exists is no error, and the error_code form reports failure without
    // throwing.
    std::filesystem::create_directories(folder_, error);
    if (error) return done(SavedGameStatus::InternalError, game);
    // A game without a description file still opens, with an empty description.
    if (const auto description = engine::ReadFileBytes(DescriptionPath(name))) {
        game.description.assign(description->begin(), description->end());
    }
    game.isOpen = true;
    done(SavedGameStatus::Success, game);
}

void FolderCloudSaveStore::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataChange& change,
                                        std::vector<std::uint8_t> data, SavedGameCallback done) {
    SavedGameMetadata result = game;
    if (!IsAuthenticated()) return done(SavedGameStatus::AuthenticationError, result);
    if (!game.isOpen || !IsValidName(game.name)) return done(SavedGameStatus::BadInputError, result);
    // An absent description leaves the file alone; one that is present but empty overwrites it
    // with no bytes.
    if (change.description) {
        const std::vector<std::uint8_t> text(change.description->begin(), change.description->end());
        if (!engine::WriteFileAtomically(DescriptionPath(game.name), text)) {
            return done(SavedGameStatus::InternalError, result);
        }
        result.description = *change.description;
    }
    if (change.playedTimeMs) result.totalTimePlayedMs += *change.playedTimeMs;
    if (!engine::WriteFileAtomically(DataPath(game.name), data))
        return done(SavedGameStatus::InternalError, result);
    // Cleared only after the data is written, so committing again with the returned metadata needs
    // a new open.
    result.isOpen = false;
    done(SavedGameStatus::Success, result);
}

std::optional<std::vector<std::uint8_t>> FolderCloudSaveStore::ReadData(const std::string& name) const {
    if (!IsValidName(name)) return std::nullopt;
    return engine::ReadFileBytes(DataPath(name));
}

}  // namespace blockhat
