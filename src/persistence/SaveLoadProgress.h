// Writing all saved games in progress to "/progress.gd" and reading them back.
#pragma once

#include <string>

#include "persistence/ProgressData.h"

namespace blockhat {

class SaveLoadProgress {
  public:
    static constexpr const char* kFileName = "/progress.gd";

    // Writes the shared record (see Write).
    static bool SaveGame();
    // Writes a record to "/progress.gd" atomically: a temporary file is written, flushed and renamed
    // over the old one, so a crash or a full disk mid-write keeps the previous file. A failure is
    // logged and answered false; the record in memory stays as it is and play goes on.
    static bool Write(const ProgressData& data);
    // The record in "/progress.gd": an empty record when the file is missing, cannot be read or
    // holds another class (and "Load file" is logged when it was read).
    [[nodiscard]] static ProgressData LoadGame2();
    // Start-up: loads the shared record and writes it straight back, so a damaged file is
    // replaced by one holding what could be loaded.
    static void LoadAndRewriteAtStartUp();
    [[nodiscard]] static std::string FilePath();
};

}  // namespace blockhat
