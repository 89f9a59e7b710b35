// The cloud copy of the settings record: its 256-byte block written to the saved game "game_data".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/CloudSaveStore.h"

namespace blockhat {

// Each switch of sound or music starts one independent write; nothing is retried and the local
// record is never changed here. Everything returns at once while the build switch is off.
class GPG_CloudSaveSystem {
  public:
    // The single instance, made on the first call.
    static GPG_CloudSaveSystem& Instance();
    // Name of the saved game that holds the copy.
    static inline const std::string m_saveName = "game_data";

    // The pending open is for writing.
    bool m_saving = false;
    // The build switch SAVE_GAME_DATA (VersionConfig); kept here so tests can turn it on.
    bool saveGameData;
    // Posts the notification "UpdateWithNewGameData" (the services object as sender); set by the
    // start-up code that owns the notification center.
    std::function<void()> postUpdateWithNewGameData;

    // The games service's saved-games store; without one nobody counts as signed in.
    void SetStore(std::shared_ptr<CloudSaveStore> store);

    [[nodiscard]] bool Authenticated() const;
    // Starts writing the shared record's block to "game_data" (the audio settings call it after a switch).
    void SaveToCloud();
    // The shared settings record's 256-byte block.
    [[nodiscard]] std::vector<std::uint8_t> ToBytes() const;
    // Completion handlers of the open and the commit.
    void SavedGameOpened(SavedGameStatus status, const SavedGameMetadata& game);
    void SavedGameWritten(SavedGameStatus status, const SavedGameMetadata& game);

    GPG_CloudSaveSystem(const GPG_CloudSaveSystem&) = delete;
    GPG_CloudSaveSystem& operator=(const GPG_CloudSaveSystem&) = delete;

  private:
    GPG_CloudSaveSystem();
    std::shared_ptr<CloudSaveStore> store_;
};

}  // namespace blockhat
