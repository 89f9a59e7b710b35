// Writing all saved games in progress to "/progress.gd" and reading them back.
#include "persistence/SaveLoadProgress.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/Files.h"
#include "persistence/SaveFileFormat.h"

namespace blockhat {

std::string SaveLoadProgress::FilePath() {
    return engine::Application::persistentDataPath() + kFileName;
}

bool SaveLoadProgress::SaveGame() {
    return Write(ProgressData::GetSharedProgressData());
}

bool SaveLoadProgress::Write(const ProgressData& data) {
    engine::Application::EnsureDataFolder();
    if (engine::WriteFileAtomically(FilePath(), ProgressDataToNrbf(data))) return true;
    engine::Log::Debug(
        fmt::format("{} was not saved; the game goes on with the saved games in memory", kFileName));
    return false;
}

ProgressData SaveLoadProgress::LoadGame2() {
    const std::string path = FilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return ProgressData();
    nrbf::Result<ProgressData> loaded = ReadProgressDataFile(path);
    if (!loaded) {
        engine::Log::Debug(fmt::format("{} cannot be read: {}", kFileName, loaded.error()));
        return ProgressData();
    }
    engine::Log::Debug("Load file");
    return std::move(loaded).value();
}

void SaveLoadProgress::LoadAndRewriteAtStartUp() {
    ProgressData::GetSharedProgressData();
    SaveGame();
}

}  // namespace blockhat
