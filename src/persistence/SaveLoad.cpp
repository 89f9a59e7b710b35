// Saving the shared settings record to the stored settings, and loading it (with the legacy-file import).
#include "persistence/SaveLoad.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "persistence/SaveFileFormat.h"

namespace blockhat {

std::string SaveLoad::LegacyFilePath() {
    return engine::Application::persistentDataPath() + kLegacyFileName;
}

void SaveLoad::SaveGame() {
    GameData::GetSharedGamedata().Save();
}

std::optional<GameData> SaveLoad::LoadGame() {
    if (std::optional<GameData> stored = GameData::Load()) return stored;
    const std::string path = LegacyFilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    nrbf::Result<GameData> legacy = ReadGameDataFile(path);
    if (!legacy) {
        engine::Log::Debug(fmt::format("{} cannot be read: {}", kLegacyFileName, legacy.error()));
        return GameData();
    }
    return std::move(legacy).value();
}

}  // namespace blockhat
