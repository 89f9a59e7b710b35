// The saved files' binary form: the settings record and the saved games as binary-serialised object graphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "persistence/nrbf/NrbfResult.h"

namespace blockhat {

// The code library every saved class is said to come from. A file naming another library is
// not read.
inline constexpr std::string_view kSaveLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Saved files larger than this are not read (a real one is a few kilobytes).
inline constexpr std::size_t kMaxSaveFileSize = 4u << 20;

// Expanding a file into records copies an object each time it is referenced; this bounds the
// elements made, so a small file sharing one big array many times cannot exhaust memory.
inline constexpr std::size_t kMaxDecodedElements = 1u << 20;

// Either record a saved file can hold.
using SaveRecord = std::variant<GameData, ProgressData>;

// The stream of one record, laid out as BinaryFormatter lays it out.
[[nodiscard]] std::vector<std::uint8_t> GameDataToNrbf(const GameData& data);
[[nodiscard]] std::vector<std::uint8_t> ProgressDataToNrbf(const ProgressData& data);
[[nodiscard]] std::vector<std::uint8_t> SaveRecordToNrbf(const SaveRecord& record);

// Reads a stream holding the record. Every class must be the game's, from kSaveLibraryName, with
// exactly the members and member types of the saved classes; a failure says what is wrong.
[[nodiscard]] nrbf::Result<GameData> GameDataFromNrbf(std::span<const std::uint8_t> bytes);
[[nodiscard]] nrbf::Result<ProgressData> ProgressDataFromNrbf(std::span<const std::uint8_t> bytes);
// Reads whichever of the two records the stream's root is.
[[nodiscard]] nrbf::Result<SaveRecord> SaveRecordFromNrbf(std::span<const std::uint8_t> bytes);

// The same from files, refusing files above kMaxSaveFileSize.
[[nodiscard]] nrbf::Result<std::vector<std::uint8_t>> ReadSaveFileBytes(const std::string& path);
[[nodiscard]] nrbf::Result<GameData> ReadGameDataFile(const std::string& path);
[[nodiscard]] nrbf::Result<ProgressData> ReadProgressDataFile(const std::string& path);
[[nodiscard]] nrbf::Result<SaveRecord> ReadSaveRecordFile(const std::string& path);

}  // namespace blockhat
