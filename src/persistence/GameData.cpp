// The player's settings, best scores and magic hats: the one shared record, its stored keys and its byte
// block.
#include "persistence/GameData.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/SaveLoad.h"

namespace blockhat {

using persistence::GameMode;

namespace {

// The process-wide record, absent until first asked for.
std::optional<GameData>& Shared() {
    // A function-local static is built on the first call, so it does not depend on the
    // initialization order of other files. Being empty is what makes GetSharedGamedata load the
    // record.
    static std::optional<GameData> sharedGameData;
    return sharedGameData;
}

// Reads the block field by field; running past its end raises the end-of-data error.
class BlockReader {
  public:
    explicit BlockReader(std::span<const std::uint8_t> block) : block_(block) {}

    std::int32_t Int32() {
        Need(4);
        std::uint32_t v = 0;
        // Assembles the value lowest byte first, whatever the machine's byte order: bytes 44, 1,
        // 0, 0 give 44 + (1 << 8) = 300. The work is done unsigned so that a bit shifted into the
        // top place is well defined.
        for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(block_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    bool Bool() {
        Need(1);
        return block_[pos_++] != 0;
    }

  private:
    // Derives from std::exception so that the handler in FromBytes catches it.
    struct EndOfData : std::exception {
        const char* what() const noexcept override { return "Unable to read beyond the end of the stream."; }
    };
    void Need(std::size_t n) const {
        // pos_ moves only after this check passes, so it never exceeds the size and the
        // subtraction cannot wrap. With 2 bytes left, Int32 throws before touching the block.
        if (block_.size() - pos_ < n) throw EndOfData();
    }
    // A view, not a copy: the bytes must outlive the reader.
    std::span<const std::uint8_t> block_;
    std::size_t pos_ = 0;
};

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    // Mirror of BlockReader::Int32, lowest byte first: 300 is stored as 44, 1, 0, 0. The unsigned
    // copy keeps negative values intact through the shifts, so -1 becomes four bytes of 255.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The slot of a mode on each board kind; Self is GameData or const GameData.
template <class Self>
auto& BestScore1010Slot(Self& data, GameMode mode) {
    // Getter and setter both go through this one mapping, so they cannot disagree on a mode's
    // field. It returns a reference, const when Self is const.
    switch (mode) {
        case GameMode::CanRotate:
            return data.bestScoredRotate;
        case GameMode::Bomb:
            return data.bestScoredBomb;
        case GameMode::Hard:
            return data.bestScoredHard;
        case GameMode::DoubleCross:
            return data.bestScoredDoubleCross;
        default:
            return data.bestScored;  // Classic, DailyMode, TimeMode, None
    }
}

template <class Self>
auto& BestScoreHexSlot(Self& data, GameMode mode) {
    // Unlike the 1010 mapping, DoubleCross has no field of its own here and shares bestScoredHex
    // with the default modes.
    switch (mode) {
        case GameMode::CanRotate:
            return data.bestScoredRotateHex;
        case GameMode::Bomb:
            return data.bestScoredBombHex;
        case GameMode::Hard:
            return data.bestScoredHardHex;
        default:
            return data.bestScoredHex;  // Classic, DoubleCross, DailyMode, TimeMode, None
    }
}

}  // namespace

GameData::GameData(std::span<const std::uint8_t> block) {
    FromBytes(block);
}

GameData& GameData::GetSharedGamedata() {
    // Loads at most once until a reset; when nothing is stored, a default record takes its place
    // and is not written here.
    if (!Shared()) {
        std::optional<GameData> loaded = SaveLoad::LoadGame();
        Shared() = loaded ? *loaded : GameData();
        engine::Log::Debug(fmt::format("settings record loaded: best {} hex {}, hats {}",
                                       Shared()->bestScored, Shared()->bestScoredHex, Shared()->numMagicHat));
    }
    return *Shared();
}

void GameData::ResetSharedGamedataForTests() {
    // Destroys the record, so references obtained earlier from GetSharedGamedata must not be used
    // afterwards.
    Shared().reset();
    SaveLoad::ForgetLastWrittenForTests();
}

bool GameData::Save() const {
    // Load reads these same keys, so a field added here needs its counterpart there and in
    // SameStoredFields. Switches are stored as 1 or 0. isAdmobEnable is not among them; it travels
    // only in the byte block.
    const std::pair<std::string_view, int> values[] = {
        {KEY_BEST_SCORE, bestScored},
        {KEY_BEST_SCORE_BOMB, bestScoredBomb},
        {KEY_BEST_SCORE_HARD, bestScoredHard},
        {KEY_BEST_SCORE_ROTATE, bestScoredRotate},
        {KEY_BEST_SCORE_DOUBLE_CROSS, bestScoredDoubleCross},
        {KEY_BEST_SCORE_HEX, bestScoredHex},
        {KEY_BEST_SCORE_HEX_BOMB, bestScoredBombHex},
        {KEY_BEST_SCORE_HEX_ROTATE, bestScoredRotateHex},
        {KEY_BEST_SCORE_HEX_HARD, bestScoredHardHex},
        {KEY_NUM_MAGIC_HATS, numMagicHat},
        {KEY_IS_MUSIC_OFF, isMusicOff ? 1 : 0},
        {KEY_IS_SOUND_OFF, isSoundOff ? 1 : 0},
        {KEY_IS_VIBRATION_OFF, isVibrationOff ? 1 : 0},
        {KEY_IS_KEY_HINT_SHOWN, isKeyHintShown ? 1 : 0},
    };
    return engine::PlayerPrefs::SetInts(values);
}

void GameData::ClampToSaneRanges() {
    for (std::int32_t* value :
         {&bestScored, &bestScoredBomb, &bestScoredHard, &bestScoredRotate, &bestScoredDoubleCross,
          &bestScoredHex, &bestScoredBombHex, &bestScoredRotateHex, &bestScoredHardHex, &numMagicHat}) {
        *value = std::max<std::int32_t>(*value, 0);
    }
}

bool GameData::SameStoredFields(const GameData& other) const {
    // std::tie makes tuples of references, so the fields are compared without being copied. The
    // list matches the one in Save: two records that differ only in isAdmobEnable count as the
    // same.
    const auto stored = [](const GameData& d) {
        return std::tie(d.bestScored, d.bestScoredBomb, d.bestScoredHard, d.bestScoredRotate,
                        d.bestScoredDoubleCross, d.bestScoredHex, d.bestScoredBombHex, d.bestScoredRotateHex,
                        d.bestScoredHardHex, d.numMagicHat, d.isMusicOff, d.isSoundOff, d.isVibrationOff,
                        d.isKeyHintShown);
    };
    return stored(*this) == stored(other);
}

std::optional<GameData> GameData::Load() {
    using engine::PlayerPrefs;
    // Save includes this key in each write, so its presence stands for a stored record. Without it
    // the other keys are not read, even if some exist.
    if (!PlayerPrefs::HasKey(KEY_NUM_MAGIC_HATS)) return std::nullopt;
    GameData data;
    data.bestScored = PlayerPrefs::GetInt(KEY_BEST_SCORE, 0);
    data.bestScoredBomb = PlayerPrefs::GetInt(KEY_BEST_SCORE_BOMB, 0);
    data.bestScoredHard = PlayerPrefs::GetInt(KEY_BEST_SCORE_HARD, 0);
    data.bestScoredRotate = PlayerPrefs::GetInt(KEY_BEST_SCORE_ROTATE, 0);
    data.bestScoredDoubleCross = PlayerPrefs::GetInt(KEY_BEST_SCORE_DOUBLE_CROSS, 0);
    data.bestScoredHex = PlayerPrefs::GetInt(KEY_BEST_SCORE_HEX, 0);
    data.bestScoredBombHex = PlayerPrefs::GetInt(KEY_BEST_SCORE_HEX_BOMB, 0);
    data.bestScoredRotateHex = PlayerPrefs::GetInt(KEY_BEST_SCORE_HEX_ROTATE, 0);
    data.bestScoredHardHex = PlayerPrefs::GetInt(KEY_BEST_SCORE_HEX_HARD, 0);
    data.numMagicHat = PlayerPrefs::GetInt(KEY_NUM_MAGIC_HATS, 0);
    // Only exactly 1 means on; a missing key or any other number, such as 2, reads as false.
    data.isMusicOff = PlayerPrefs::GetInt(KEY_IS_MUSIC_OFF, 0) == 1;
    data.isSoundOff = PlayerPrefs::GetInt(KEY_IS_SOUND_OFF, 0) == 1;
    data.isVibrationOff = PlayerPrefs::GetInt(KEY_IS_VIBRATION_OFF, 0) == 1;
    data.isKeyHintShown = PlayerPrefs::GetInt(KEY_IS_KEY_HINT_SHOWN, 0) == 1;
    data.ClampToSaneRanges();
    return data;
}

std::int32_t GameData::GetBestScore1010(GameMode mode) const {
    return BestScore1010Slot(*this, mode);
}

std::int32_t GameData::GetBestScoreHex(GameMode mode) const {
    return BestScoreHexSlot(*this, mode);
}

void GameData::SetBestScore1010(std::int32_t value, GameMode mode) {
    std::int32_t& slot = BestScore1010Slot(*this, mode);
    // A best score only rises: with 150 held, 120 changes nothing and 180 replaces it. The change
    // stays in memory until Save is called.
    if (value > slot) slot = value;
}

void GameData::SetBestScoreHex(std::int32_t value, GameMode mode) {
    std::int32_t& slot = BestScoreHexSlot(*this, mode);
    if (value > slot) slot = value;
}

std::vector<std::uint8_t> GameData::ToBytes() const {
    std::vector<std::uint8_t> block;
    block.reserve(kBlockSize);
    PutInt32(block, Header);
    block.push_back(isAdmobEnable ? 1 : 0);
    // The order of this list is the format, since FromBytes finds the fields by position alone.
    // Swapping two entries would put scores in the wrong fields when a block is read.
    for (std::int32_t score :
         {bestScored, bestScoredBomb, bestScoredHard, bestScoredRotate, bestScoredDoubleCross, bestScoredHex,
          bestScoredBombHex, bestScoredRotateHex, numMagicHat}) {
        PutInt32(block, score);
    }
    // Sound comes before music here, and the hard hex score follows both flags instead of standing
    // with the other scores; FromBytes expects the same.
    block.push_back(isSoundOff ? 1 : 0);
    block.push_back(isMusicOff ? 1 : 0);
    PutInt32(block, bestScoredHardHex);
    // The fields take 4 + 1 + 9 * 4 + 2 + 4 = 47 bytes; zeros fill the rest up to kBlockSize.
    block.resize(kBlockSize, 0);
    return block;
}

void GameData::FromBytes(std::span<const std::uint8_t> block) {
    try {
        BlockReader in(block);
        const std::int32_t header = in.Int32();
        // Checked before any field is assigned, so a block with another header leaves none of its
        // values in the record.
        if (header != Header) {
            throw UnsupportedMatchFormatException(
                fmt::format("Board data header {} not recognized.", header));
        }
        // Fields are assigned as they are read. A block of 13 bytes covers the header, this flag
        // and two scores; the read of bestScoredHard then throws, and it and the later fields keep
        // their former values.
        isAdmobEnable = in.Bool();
        bestScored = in.Int32();
        bestScoredBomb = in.Int32();
        bestScoredHard = in.Int32();
        bestScoredRotate = in.Int32();
        bestScoredDoubleCross = in.Int32();
        bestScoredHex = in.Int32();
        bestScoredBombHex = in.Int32();
        bestScoredRotateHex = in.Int32();
        numMagicHat = in.Int32();
        isSoundOff = in.Bool();
        isMusicOff = in.Bool();
        bestScoredHardHex = in.Int32();
    } catch (const std::exception& error) {
        engine::Log::Debug(error.what());
    }
    // Runs after a failed read too, so negative scores from a partly read block are also raised to
    // 0.
    ClampToSaneRanges();
}

}  // namespace blockhat
