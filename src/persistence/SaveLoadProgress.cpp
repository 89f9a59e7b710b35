// Writing all saved games in progress to "/progress.gd" and reading them back.
#include "persistence/SaveLoadProgress.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/Files.h"
#include "persistence/LatestWinsWriter.h"
#include "persistence/SaveFileFormat.h"

namespace blockhat {
namespace fs = std::filesystem;

namespace {

// What this run knows about the file; written by the worker and the main thread, under `mutex`.
struct FileState {
    std::mutex mutex;
    bool mainIsGood = false;   // read or written by this run: fit to become the backup
    bool problemSaid = false;  // a failing save was reported; later failures stay quiet
    // The saves of play, written in the background. Last, so that at exit its final write runs
    // while the flags and the mutex above still exist.
    LatestWinsWriter writer;
};

FileState& State() {
    static FileState state;
    return state;
}

LatestWinsWriter& Writer() {
    return State().writer;
}

// A copy that shares nothing with the record in play, for the worker thread to write.
template <class Record>
std::shared_ptr<Record> CopyOf(const std::shared_ptr<Record>& record) {
    return record ? std::make_shared<Record>(*record) : nullptr;
}

ProgressData DeepCopy(const ProgressData& data) {
    ProgressData copy;
    copy.progressClassic = CopyOf(data.progressClassic);
    copy.progressBomb = CopyOf(data.progressBomb);
    copy.progressHard = CopyOf(data.progressHard);
    copy.progressRotate = CopyOf(data.progressRotate);
    copy.progressDoubleCross = CopyOf(data.progressDoubleCross);
    copy.progressClassicHex = CopyOf(data.progressClassicHex);
    copy.progressBombHex = CopyOf(data.progressBombHex);
    copy.progressHardHex = CopyOf(data.progressHardHex);
    copy.progressRotateHex = CopyOf(data.progressRotateHex);
    copy.progressTimed = CopyOf(data.progressTimed);
    return copy;
}

// A failing save is said once, until a save succeeds again.
void SayOnce(engine::LogLevel level, const std::string& line) {
    if (State().problemSaid) return;
    State().problemSaid = true;
    engine::Log::Write(level, line);
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void SayItIsADirectory(const std::string& path) {
    SayOnce(engine::LogLevel::Error,
            fmt::format("{} is a directory, so the saved games cannot be kept; remove it and they will be "
                        "saved again",
                        path));
}

// The current file becomes the backup, without copying: a second name for it, then the new file
// is renamed over the first. A kill in between leaves both names on the old file.
void KeepAsBackup(const std::string& path, const std::string& backup) {
    const std::string temp = backup + ".tmp";
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) != 0 || std::rename(temp.c_str(), backup.c_str()) != 0) {
        ::unlink(temp.c_str());
        engine::Log::Debug("{} was not refreshed", SaveLoadProgress::kBackupFileName);
    }
}

// One save, on whichever thread: the folder and the paths are the caller's, taken when the copy was.
bool WriteNow(const ProgressData& data, const std::string& folder, const std::string& path,
              const std::string& backup) {
    const std::lock_guard lock(State().mutex);
    std::error_code error;
    fs::create_directories(folder, error);
    if (IsDirectory(path)) {
        SayItIsADirectory(path);
        return false;
    }
    if (State().mainIsGood && fs::exists(path, error)) KeepAsBackup(path, backup);
    std::string whyNot;
    if (engine::WriteFileAtomically(path, ProgressDataToNrbf(data), whyNot)) {
        State().mainIsGood = true;
        State().problemSaid = false;
        return true;
    }
    SayOnce(engine::LogLevel::Warning,
            fmt::format("{} was not saved; the game goes on with the saved games in memory ({})",
                        SaveLoadProgress::kFileName, whyNot));
    return false;
}

}  // namespace

std::string SaveLoadProgress::FilePath() {
    return engine::Application::persistentDataPath() + kFileName;
}

std::string SaveLoadProgress::BackupFilePath() {
    return engine::Application::persistentDataPath() + kBackupFileName;
}

void SaveLoadProgress::ResetForTests() {
    Flush();
    const std::lock_guard lock(State().mutex);
    State().mainIsGood = false;
    State().problemSaid = false;
}

void SaveLoadProgress::HoldWritesForTests(bool hold) {
    Writer().HoldForTests(hold);
}

std::uint64_t SaveLoadProgress::BackgroundWrites() {
    return Writer().jobsRun();
}

std::uint64_t SaveLoadProgress::ReplacedWrites() {
    return Writer().jobsReplaced();
}

bool SaveLoadProgress::SaveGame() {
    return Write(ProgressData::GetSharedProgressData());
}

bool SaveLoadProgress::Write(const ProgressData& data) {
    // A copy still waiting is older than this record: it goes first, so it can never land after it.
    Flush();
    return WriteNow(data, engine::Application::persistentDataPath(), FilePath(), BackupFilePath());
}

void SaveLoadProgress::WriteLater(const ProgressData& data) {
    Writer().Submit([copy = DeepCopy(data), folder = engine::Application::persistentDataPath(),
                     path = FilePath(), backup = BackupFilePath()] { WriteNow(copy, folder, path, backup); });
}

void SaveLoadProgress::Flush() {
    Writer().Flush();
}

ProgressData SaveLoadProgress::LoadGame2() {
    Flush();
    const std::lock_guard lock(State().mutex);
    const std::string path = FilePath();
    const std::string backup = BackupFilePath();
    if (IsDirectory(path)) {
        SayItIsADirectory(path);
        return ProgressData();
    }
    std::error_code error;
    const bool mainExists = fs::exists(path, error);
    if (!mainExists && !fs::exists(backup, error)) return ProgressData();
    nrbf::Result<ProgressData> loaded =
        mainExists ? ReadProgressDataFile(path) : nrbf::Result<ProgressData>(nrbf::Failure{"it is missing"});
    if (loaded) {
        State().mainIsGood = true;
        engine::Log::Debug("Load file");
        return std::move(loaded).value();
    }
    // Unreadable: the damaged file is kept for a look, never written over, and the backup is tried.
    State().mainIsGood = false;
    std::string kept = "it is missing";
    if (mainExists) {
        const std::optional<std::string> keptPath = engine::KeepDamagedFile(path, kKeptDamagedFiles);
        kept =
            keptPath ? "it was kept as " + fs::path(*keptPath).filename().string() : "it could not be moved";
    }
    nrbf::Result<ProgressData> fromBackup = fs::exists(backup, error)
                                                ? ReadProgressDataFile(backup)
                                                : nrbf::Result<ProgressData>(nrbf::Failure{""});
    if (fromBackup) {
        engine::Log::Warning(fmt::format("{} cannot be read ({}); {}; the saved games were loaded from {}",
                                         kFileName, loaded.error(), kept, kBackupFileName + 1));
        return std::move(fromBackup).value();
    }
    engine::Log::Warning(
        fmt::format("{} cannot be read ({}); {}; there is no readable backup, so the saved "
                    "games start empty",
                    kFileName, loaded.error(), kept));
    return ProgressData();
}

void SaveLoadProgress::LoadAndRewriteAtStartUp() {
    ProgressData::GetSharedProgressData();
    SaveGame();
}

}  // namespace blockhat
