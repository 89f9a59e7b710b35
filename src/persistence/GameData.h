// The player's settings, best scores and magic hats: the one shared record, its stored keys and its byte
// block.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/GameMode.h"

namespace blockhat {

class GameData {
  public:
    // Fields in declaration order (the legacy file and the JSON description list them so).
    bool isHex = false;  // board kind of the last game started from the menus; memory only
    bool isRated = false;
    bool isAdmobEnable = true;
    bool isAdmobEnableTemp = true;
    std::int32_t bestScored = 0;  // square classic, and every square mode without a slot of its own
    std::int32_t bestScoredBomb = 0;
    std::int32_t bestScoredHard = 0;
    std::int32_t bestScoredRotate = 0;
    std::int32_t bestScoredDoubleCross = 0;
    std::int32_t bestScoredHex = 0;  // hex classic, and every hex mode without a slot of its own
    std::int32_t bestScoredBombHex = 0;
    std::int32_t bestScoredRotateHex = 0;
    std::int32_t bestScoredHardHex = 0;
    std::int32_t numMagicHat = 3;
    bool isDayMode = false;
    std::int32_t currentSkinIndex = 0;
    bool isSoundOff = false;
    bool isMusicOff = false;
    bool isVibrationOff = false;
    // The keys' hint was shown (once ever). Kept in the stored settings only, not in the cloud block or
    // the legacy file, so their formats stay as they were; a record stored before reads it as false.
    bool isKeyHintShown = false;

    // Tag at the start of the byte block.
    static constexpr std::int32_t Header = 600673;
    // Length of the block ToBytes returns, and of its meaningful start.
    static constexpr std::size_t kBlockSize = 256;
    static constexpr std::size_t kContentSize = 47;

    // Keys of the stored settings; each holds an integer.
    static constexpr std::string_view KEY_BEST_SCORE = "bestScored";
    static constexpr std::string_view KEY_BEST_SCORE_BOMB = "bestScoredBomb";
    static constexpr std::string_view KEY_BEST_SCORE_HARD = "bestScoredHard";
    static constexpr std::string_view KEY_BEST_SCORE_ROTATE = "bestScoredRotate";
    static constexpr std::string_view KEY_BEST_SCORE_DOUBLE_CROSS = "bestScoredDoubleCross";
    static constexpr std::string_view KEY_BEST_SCORE_HEX = "bestScoredHex";
    static constexpr std::string_view KEY_BEST_SCORE_HEX_BOMB = "bestScoredBombHex";
    static constexpr std::string_view KEY_BEST_SCORE_HEX_ROTATE = "bestScoredRotateHex";
    static constexpr std::string_view KEY_BEST_SCORE_HEX_HARD = "bestScoredHardHex";
    // Its presence marks that a record was ever saved.
    static constexpr std::string_view KEY_NUM_MAGIC_HATS = "numMagicHat";
    static constexpr std::string_view KEY_IS_MUSIC_OFF = "isMusicOff";
    static constexpr std::string_view KEY_IS_SOUND_OFF = "isSoundOff";
    static constexpr std::string_view KEY_IS_VIBRATION_OFF = "isVibrationOff";
    static constexpr std::string_view KEY_IS_KEY_HINT_SHOWN = "isKeyHintShown";

    // Raised by FromBytes for a block with the wrong tag, and caught there.
    class UnsupportedMatchFormatException : public std::exception {
      public:
        explicit UnsupportedMatchFormatException(std::string message) : message_(std::move(message)) {}
        const char* what() const noexcept override { return message_.c_str(); }

      private:
        std::string message_;
    };

    // A new record: 3 hats, sound, music and haptics on, every best score 0.
    GameData() = default;
    // A new record to which FromBytes(block) is then applied.
    explicit GameData(std::span<const std::uint8_t> block);

    // The shared record, loaded on the first call (SaveLoad::LoadGame, else a new record that is
    // not written until the next SaveLoad::SaveGame).
    static GameData& GetSharedGamedata();
    // Forgets the shared record so the next GetSharedGamedata loads again (tests and tools).
    static void ResetSharedGamedataForTests();

    // Writes the stored fields (best scores, hats, the three switches as 1/0) to the stored settings,
    // all in one transaction; answers false (the store has said why) when they could not be written.
    bool Save() const;
    // The record kept in the stored settings, or nothing when "numMagicHat" was never stored.
    // Missing keys read as 0; a switch is on only when its stored integer is exactly 1. Values outside
    // their range (ClampToSaneRanges) are brought back into it.
    [[nodiscard]] static std::optional<GameData> Load();
    // Best scores and the hat count are never negative; a damaged or edited record is mended so.
    void ClampToSaneRanges();
    // Equal in every field Save writes.
    [[nodiscard]] bool SameStoredFields(const GameData& other) const;

    // Best score of a mode on each board kind, and raising it (a lower value changes nothing).
    [[nodiscard]] std::int32_t GetBestScore1010(persistence::GameMode mode) const;
    [[nodiscard]] std::int32_t GetBestScoreHex(persistence::GameMode mode) const;
    void SetBestScore1010(std::int32_t value, persistence::GameMode mode);
    void SetBestScoreHex(std::int32_t value, persistence::GameMode mode);

    // The 256-byte block sent to the cloud: 47 bytes of content (little-endian Int32s, one-byte
    // booleans) followed by zeros.
    [[nodiscard]] std::vector<std::uint8_t> ToBytes() const;
    // Reads a block into this record. A wrong tag or a block ending early is logged and leaves the
    // fields not yet read as they were; trailing bytes are ignored.
    void FromBytes(std::span<const std::uint8_t> block);

    friend bool operator==(const GameData&, const GameData&) = default;
};

}  // namespace blockhat
