// Saving the shared settings record to the stored settings, and loading it (with the legacy-file import).
#pragma once

#include <optional>
#include <string>

#include "persistence/GameData.h"

namespace blockhat {

class SaveLoad {
  public:
    // Name of the legacy settings file in the persistent data folder; only ever read.
    static constexpr const char* kLegacyFileName = "/savedGames.gd";

    // Writes the shared record to the stored settings in one transaction. Call it after changing any
    // field of the record (a best score, the hats, a switch): what the player earned is kept the
    // moment it changes, not only on pause and quit. An unchanged record is not written again, so
    // calling it often costs nothing; a write that failed is tried again by the next call.
    static void SaveGame();
    // Forgets what was last written (tests that swap the record or the store).
    static void ForgetLastWrittenForTests();
    // The stored settings' record; else, when the legacy file exists, the record it holds (a new
    // record if it cannot be read or holds another class); else nothing.
    [[nodiscard]] static std::optional<GameData> LoadGame();
    // Full path of the legacy file.
    [[nodiscard]] static std::string LegacyFilePath();
};

}  // namespace blockhat
