// Writing all saved games in progress to "/progress.gd" and reading them back.
#include "persistence/SaveLoadProgress.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/Files.h"
#include "persistence/SaveFileFormat.h"

namespace blockhat {
namespace fs = std::filesystem;

namespace {

// What this run knows about the file.
struct FileState {
    bool mainIsGood = false;   // read or written by this run: fit to become the backup
    bool problemSaid = false;  // a failing save was reported; later failures stay quiet
};

FileState& State() {
    static FileState state;
    return state;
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

void SayItIsADirectory() {
    SayOnce(engine::LogLevel::Error,
            fmt::format("{} is a directory, so the saved games cannot be kept; remove it and they will be "
                        "saved again",
                        SaveLoadProgress::FilePath()));
}

// The current file becomes the backup, without copying: a second name for it, then the new file
// is renamed over the first. A kill in between leaves both names on the old file.
void KeepAsBackup(const std::string& path, const std::string& backup) {
    const std::string temp = backup + ".tmp";
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) != 0 || std::rename(temp.c_str(), backup.c_str()) != 0) {
        ::unlink(temp.c_str());
        engine::Log::Debug(fmt::format("{} was not refreshed", SaveLoadProgress::kBackupFileName));
    }
}

}  // namespace

std::string SaveLoadProgress::FilePath() {
    return engine::Application::persistentDataPath() + kFileName;
}

std::string SaveLoadProgress::BackupFilePath() {
    return engine::Application::persistentDataPath() + kBackupFileName;
}

void SaveLoadProgress::ResetForTests() {
    State() = FileState();
}

bool SaveLoadProgress::SaveGame() {
    return Write(ProgressData::GetSharedProgressData());
}

bool SaveLoadProgress::Write(const ProgressData& data) {
    engine::Application::EnsureDataFolder();
    const std::string path = FilePath();
    if (IsDirectory(path)) {
        SayItIsADirectory();
        return false;
    }
    std::error_code error;
    if (State().mainIsGood && fs::exists(path, error)) KeepAsBackup(path, BackupFilePath());
    std::string whyNot;
    if (engine::WriteFileAtomically(path, ProgressDataToNrbf(data), whyNot)) {
        State().mainIsGood = true;
        State().problemSaid = false;
        return true;
    }
    SayOnce(engine::LogLevel::Warning,
            fmt::format("{} was not saved; the game goes on with the saved games in memory ({})", kFileName,
                        whyNot));
    return false;
}

ProgressData SaveLoadProgress::LoadGame2() {
    const std::string path = FilePath();
    const std::string backup = BackupFilePath();
    if (IsDirectory(path)) {
        SayItIsADirectory();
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
