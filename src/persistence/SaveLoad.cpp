// Saving the shared settings record to the stored settings, and loading it (with the legacy-file import).
#include "persistence/SaveLoad.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/SaveFileFormat.h"

namespace blockhat {

std::string SaveLoad::LegacyFilePath() {
    return engine::Application::persistentDataPath() + kLegacyFileName;
}

namespace {

// The stored fields as last written, and to which store (by its attach generation).
struct LastWritten {
    GameData record;
    std::uint64_t storeGeneration = 0;
};

std::optional<LastWritten>& Written() {
    static std::optional<LastWritten> written;
    return written;
}

}  // namespace

void SaveLoad::SaveGame() {
    const GameData& data = GameData::GetSharedGamedata();
    const std::uint64_t generation = engine::PlayerPrefs::Generation();
    std::optional<LastWritten>& written = Written();
    if (written && written->storeGeneration == generation && written->record.SameStoredFields(data)) return;
    // Said before the write, so that a run killed at any moment has logged at most one change more
    // than it stored (the kill campaign checks this).
    engine::Log::Debug("settings record: storing best {} hex {}, hats {}", data.bestScored,
                       data.bestScoredHex, data.numMagicHat);
    if (data.Save()) {
        written = LastWritten{data, generation};
    } else {
        written.reset();
    }
}

void SaveLoad::ForgetLastWrittenForTests() {
    Written().reset();
}

std::optional<GameData> SaveLoad::LoadGame() {
    if (std::optional<GameData> stored = GameData::Load()) return stored;
    const std::string path = LegacyFilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    nrbf::Result<GameData> legacy = ReadGameDataFile(path);
    if (!legacy) {
        engine::Log::Debug("{} cannot be read: {}", kLegacyFileName, legacy.error());
        return GameData();
    }
    GameData imported = std::move(legacy).value();
    imported.ClampToSaneRanges();
    return imported;
}

}  // namespace blockhat
