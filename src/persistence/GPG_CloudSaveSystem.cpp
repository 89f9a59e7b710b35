// The cloud copy of the settings record: its 256-byte block written to the saved game "game_data".
#include "persistence/GPG_CloudSaveSystem.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "persistence/GameData.h"
#include "services/VersionConfig.h"

namespace blockhat {

// Sends the shared settings record to the store through a chain of callbacks: SaveToCloud opens
// the saved game, SavedGameOpened commits the bytes and SavedGameWritten logs the outcome. The
// bytes are made only once the open has succeeded, so they hold the record as it is then, not as
// it was when the save was asked for.
GPG_CloudSaveSystem::GPG_CloudSaveSystem() : saveGameData(VersionConfig::SAVE_GAME_DATA) {}

GPG_CloudSaveSystem& GPG_CloudSaveSystem::Instance() {
    // Lives until static objects are destroyed at program exit, which lets the callbacks below
    // capture a bare this.
    static GPG_CloudSaveSystem instance;
    return instance;
}

void GPG_CloudSaveSystem::SetStore(std::shared_ptr<CloudSaveStore> store) {
    store_ = std::move(store);
}

bool GPG_CloudSaveSystem::Authenticated() const {
    return store_ && store_->IsAuthenticated();
}

std::vector<std::uint8_t> GPG_CloudSaveSystem::ToBytes() const {
    return GameData::GetSharedGamedata().ToBytes();
}

void GPG_CloudSaveSystem::SaveToCloud() {
    if (!saveGameData) return;
    if (!Authenticated()) {
        engine::Log::Debug("Not authenticated!");
        return;
    }
    engine::Log::Debug("Saving progress to the cloud... filename: " + m_saveName);
    // Must be set before the open: a store may run the callback before the request returns, and
    // SavedGameOpened commits only while this is true.
    m_saving = true;
    store_->OpenWithAutomaticConflictResolution(
        m_saveName, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [this](SavedGameStatus status, const SavedGameMetadata& game) { SavedGameOpened(status, game); });
}

void GPG_CloudSaveSystem::SavedGameOpened(SavedGameStatus status, const SavedGameMetadata& game) {
    if (status == SavedGameStatus::Success && m_saving && store_) {
        store_->CommitUpdate(game, SavedGameMetadataChange{}, ToBytes(),
                             [this](SavedGameStatus written, const SavedGameMetadata& result) {
                                 SavedGameWritten(written, result);
                             });
        return;
    }
    engine::Log::Debug("Error opening game: {}", SavedGameStatusName(status));
    // Reached whenever no commit is started; an empty function is skipped.
    if (postUpdateWithNewGameData) postUpdateWithNewGameData();
}

void GPG_CloudSaveSystem::SavedGameWritten(SavedGameStatus status, const SavedGameMetadata& game) {
    if (status == SavedGameStatus::Success) {
        engine::Log::Debug("Game " + game.description + " written");
    } else {
        engine::Log::Debug("Error saving game: {}", SavedGameStatusName(status));
    }
}

}  // namespace blockhat
