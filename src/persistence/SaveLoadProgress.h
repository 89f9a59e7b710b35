// Writing all saved games in progress to "/progress.gd" and reading them back.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/ProgressData.h"

namespace blockhat {

// The file is never lost to damage: before each save the previous good file becomes
// "progress.gd.bak"; an unreadable file is kept beside it ("progress.gd.bad-<time>", the newest
// kKeptDamagedFiles of them) and the backup is loaded instead, with a warning saying so. A failing
// save (a full disk, a directory in the file's place) is said once and play goes on.
//
// Play saves through WriteLater: the main thread takes a value copy and a worker thread writes it
// (LatestWinsWriter), so a placement never waits for the disk. Whatever reads the file back, and the
// moments the process may end (pause, quit), call Flush first.
class SaveLoadProgress {
  public:
    static constexpr const char* kFileName = "/progress.gd";
    static constexpr const char* kBackupFileName = "/progress.gd.bak";
    static constexpr int kKeptDamagedFiles = 3;

    // Writes the shared record now (see Write).
    static bool SaveGame();
    // Writes a record to "/progress.gd" atomically, after any write still waiting: a temporary file
    // is written, flushed and renamed over the old one, so a crash or a full disk mid-write keeps the
    // previous file. A failure is logged and answered false; the record in memory stays as it is and
    // play goes on.
    static bool Write(const ProgressData& data);
    // The same write on the worker thread: returns at once with a copy of the record taken. A copy
    // still waiting is replaced by this newer one.
    static void WriteLater(const ProgressData& data);
    // Waits until the newest record handed to WriteLater is on disk (or its failure was said).
    static void Flush();
    // The record in "/progress.gd" ("Load file" is logged when it was read); when the file cannot be
    // read or holds another class, the record of the backup, else an empty record. A missing file
    // with no backup gives an empty record silently.
    [[nodiscard]] static ProgressData LoadGame2();
    // Start-up: loads the shared record and writes it straight back, so a damaged file is
    // replaced by one holding what could be loaded.
    static void LoadAndRewriteAtStartUp();
    [[nodiscard]] static std::string FilePath();
    [[nodiscard]] static std::string BackupFilePath();
    // Forgets what this run knows about the file (tests that change the data folder), after a flush.
    static void ResetForTests();
    // Tests: while held, WriteLater's copies wait (the newest wins) until Flush or the release.
    static void HoldWritesForTests(bool hold);
    // Background writes done, and copies replaced by a newer one before they were written.
    [[nodiscard]] static std::uint64_t BackgroundWrites();
    [[nodiscard]] static std::uint64_t ReplacedWrites();
};

}  // namespace blockhat
