// The settings record: first launch, stored keys, the legacy import, best-score slots and the byte block.
#include "persistence/GameData.h"

#include <gtest/gtest.h>

#include "PersistenceTestSupport.h"
#include "engine/Log.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveLoad.h"

namespace blockhat {
namespace {

using persistence::GameMode;
using testing_persistence::Fixture;
using testing_persistence::PersistenceTest;

// Checks the settings record against the empty data folder and in-memory store that the base
// fixture attaches for each test. A record travels three ways here: as stored keys through
// SaveLoad::SaveGame and GameData::Load, as a 256-byte block through ToBytes and FromBytes, and as
// the legacy savedGames.gd file, which SaveLoad::LoadGame turns to when the hat key is absent. The
// first GetSharedGamedata call loads the shared record, so a test has to put its keys or files in
// place before that call and reset the record to imitate another launch.
class GameDataTest : public PersistenceTest {};

TEST_F(GameDataTest, FirstLaunchGivesANewRecordThatIsNotWrittenYet) {
    const GameData& data = GameData::GetSharedGamedata();
    EXPECT_EQ(data.numMagicHat, 3);
    EXPECT_FALSE(data.isSoundOff);
    EXPECT_FALSE(data.isMusicOff);
    EXPECT_FALSE(data.isVibrationOff);
    // Both boards are asked for each mode, so a mode that reads from a shared slot must start at 0
    // too.
    for (GameMode mode : {GameMode::None, GameMode::CanRotate, GameMode::Classic, GameMode::Bomb,
                          GameMode::Hard, GameMode::DoubleCross, GameMode::DailyMode, GameMode::TimeMode}) {
        EXPECT_EQ(data.GetBestScore1010(mode), 0);
        EXPECT_EQ(data.GetBestScoreHex(mode), 0);
    }
    // The hat key is the sign of a stored record, so its absence shows that merely reading the
    // defaults stored nothing.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameData::KEY_NUM_MAGIC_HATS));
    // Defaults that nobody changed are still written by the first save; the skip for an unchanged
    // record must not cover one that was never stored.
    SaveLoad::SaveGame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_NUM_MAGIC_HATS), 3);
}

TEST_F(GameDataTest, SavedRecordIsLoadedOnTheNextLaunch) {
    GameData& data = GameData::GetSharedGamedata();
    data.numMagicHat = 17;
    data.bestScoredHardHex = 420;
    data.isMusicOff = true;
    data.isVibrationOff = true;
    data.isKeyHintShown = true;
    data.isHex = true;  // memory only
    SaveLoad::SaveGame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_IS_MUSIC_OFF), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_IS_SOUND_OFF), 0);

    // Without this reset the next call would answer the same object from memory, and the checks
    // below would pass even if nothing had been stored.
    GameData::ResetSharedGamedataForTests();
    const GameData& loaded = GameData::GetSharedGamedata();
    EXPECT_EQ(loaded.numMagicHat, 17);
    EXPECT_EQ(loaded.bestScoredHardHex, 420);
    EXPECT_TRUE(loaded.isMusicOff);
    EXPECT_TRUE(loaded.isVibrationOff);
    EXPECT_TRUE(loaded.isKeyHintShown);
    EXPECT_FALSE(loaded.isSoundOff);
    // It was true before the save, so false here shows that the flag is not carried by the stored
    // keys.
    EXPECT_FALSE(loaded.isHex);
}

TEST_F(GameDataTest, MissingKeysReadAsZeroOnceHatsAreStored) {
    // The hat key alone is enough for Load to answer a record; the fields whose keys are absent
    // then fall back to zero or false.
    engine::PlayerPrefs::SetInt(GameData::KEY_NUM_MAGIC_HATS, 5);
    engine::PlayerPrefs::SetInt(GameData::KEY_IS_MUSIC_OFF, 2);  // only exactly 1 is true
    const std::optional<GameData> data = GameData::Load();
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->numMagicHat, 5);
    EXPECT_FALSE(data->isSoundOff);
    EXPECT_FALSE(data->isMusicOff);
    // A record stored before the key hint existed has not shown it.
    EXPECT_FALSE(data->isKeyHintShown);
    EXPECT_EQ(data->bestScored, 0);
    // Nothing was stored for this flag, yet it stays true: the rule that a missing key reads as
    // zero does not reach it.
    EXPECT_TRUE(data->isAdmobEnable);
}

TEST_F(GameDataTest, SaveGameWritesTheChangedRecordAndSkipsAnUnchangedOne) {
    GameData& data = GameData::GetSharedGamedata();
    data.numMagicHat = 9;
    SaveLoad::SaveGame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_NUM_MAGIC_HATS), 9);
    // Called after every change, it costs nothing when nothing changed: the store is not touched.
    engine::PlayerPrefs::Store().SetInt(GameData::KEY_NUM_MAGIC_HATS, 4);
    // The 4 was put into the store behind the record's back. It survives this save because the
    // record still equals what was last saved.
    SaveLoad::SaveGame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_NUM_MAGIC_HATS), 4);
    // One changed field is enough to write the whole record, so the hats in the store go from 4
    // back to 9 along with the new bomb score.
    data.bestScoredBomb = 70;
    SaveLoad::SaveGame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_NUM_MAGIC_HATS), 9);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_BEST_SCORE_BOMB), 70);
    // Another store attached (or the keys deleted): the next save writes again.
    engine::PlayerPrefs::DeleteAll();
    // The record has not changed since the last save, so comparing it with the last saved values
    // is not enough; the save must also notice that its keys are gone.
    SaveLoad::SaveGame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_BEST_SCORE_BOMB), 70);
}

TEST_F(GameDataTest, ASaveOnAFullDiskWritesEveryFieldOrNone) {
    testing_support::TempDir dir;
    // This test needs a store in a real file that can be filled up. Attach hands back the
    // fixture's store, which is owned here until the last line returns it.
    auto previous = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(dir.File("settings.db")));
    GameData& data = GameData::GetSharedGamedata();
    // Saved while there is still room, so the store holds the old pair, score 0 and 3 hats, before
    // the size is limited.
    SaveLoad::SaveGame();
    engine::PlayerPrefs::Store().LimitSizeForTests();
    // Fill the database so that no further row fits.
    for (int i = 0; i < 40; ++i)
        engine::PlayerPrefs::SetString("filler_" + std::to_string(i), std::string(3000, 'x'));
    data.bestScored = 1234;
    data.numMagicHat = 2;
    SaveLoad::SaveGame();
    // Both fields or neither: one transaction.
    const int stored = engine::PlayerPrefs::GetInt(GameData::KEY_BEST_SCORE);
    // The save may succeed or fail here; the test only compares the two outcomes. The pairs 1234
    // with 2 and 0 with 3 pass, while a mixed pair such as 1234 with 3 fails.
    EXPECT_EQ(stored == 1234, engine::PlayerPrefs::GetInt(GameData::KEY_NUM_MAGIC_HATS) == 2);
    // The same file is opened again as a new store. The record is unchanged since the attempt on
    // the full disk, but the save that follows must still bring it to the file.
    engine::PlayerPrefs::Attach(engine::SettingsStore::Open(dir.File("settings.db")));
    SaveLoad::SaveGame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_BEST_SCORE), 1234);
    // Putting the fixture's store back also destroys the file-backed one, before the local folder
    // that holds its file goes out of scope.
    engine::PlayerPrefs::Attach(std::move(previous));
}

TEST_F(GameDataTest, LoadedValuesAreClampedToTheirRange) {
    engine::PlayerPrefs::SetInt(GameData::KEY_NUM_MAGIC_HATS, -5);
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // literal.
    engine::PlayerPrefs::SetInt(GameData::KEY_BEST_SCORE, -2147483647 - 1);
    engine::PlayerPrefs::SetInt(GameData::KEY_BEST_SCORE_HEX_HARD, -1);
    engine::PlayerPrefs::SetInt(GameData::KEY_BEST_SCORE_BOMB, 2147483647);
    const std::optional<GameData> data = GameData::Load();
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->numMagicHat, 0);
    EXPECT_EQ(data->bestScored, 0);
    EXPECT_EQ(data->bestScoredHardHex, 0);
    // Only the lower end is cut off: the largest 32-bit score comes back unchanged.
    EXPECT_EQ(data->bestScoredBomb, 2147483647);
    // The cloud block as well.
    GameData source;
    source.numMagicHat = -40;
    source.bestScoredHex = -7;
    // ToBytes writes the negative numbers as they are, so it is the reading constructor that has
    // to raise them to 0.
    const GameData fromBlock(source.ToBytes());
    EXPECT_EQ(fromBlock.numMagicHat, 0);
    EXPECT_EQ(fromBlock.bestScoredHex, 0);
}

TEST_F(GameDataTest, NoRecordWithoutTheHatKey) {
    engine::PlayerPrefs::SetInt(GameData::KEY_BEST_SCORE, 900);
    // A best score of 900 is stored, but Load goes by the hat key alone and answers nothing
    // instead of a record with default hats.
    EXPECT_FALSE(GameData::Load().has_value());
}

TEST_F(GameDataTest, BestScoreNeverDecreasesAndModesShareSlots) {
    GameData data;
    data.SetBestScore1010(800, GameMode::Classic);
    // A lower score is ignored, so the 800 set before stays.
    data.SetBestScore1010(500, GameMode::Classic);
    EXPECT_EQ(data.bestScored, 800);
    data.SetBestScore1010(900, GameMode::TimeMode);
    EXPECT_EQ(data.bestScored, 900);
    data.SetBestScore1010(950, GameMode::DailyMode);
    EXPECT_EQ(data.GetBestScore1010(GameMode::Classic), 950);
    // On the hex board DoubleCross uses the common slot, while on the square board it has one of
    // its own, as the last two lines of this test show.
    data.SetBestScoreHex(300, GameMode::DoubleCross);
    EXPECT_EQ(data.bestScoredHex, 300);
    EXPECT_EQ(data.GetBestScoreHex(GameMode::DoubleCross), data.bestScoredHex);
    data.SetBestScore1010(70, GameMode::DoubleCross);
    EXPECT_EQ(data.bestScoredDoubleCross, 70);
}

TEST_F(GameDataTest, EachModeHasItsSlot) {
    struct Slot {
        GameMode mode;
        // Pointers to members let each row name the exact field, so the test sees where a score
        // landed and not only that the setter and getter agree.
        std::int32_t GameData::*square;
        std::int32_t GameData::*hex;
    };
    const Slot slots[] = {
        {GameMode::CanRotate, &GameData::bestScoredRotate, &GameData::bestScoredRotateHex},
        {GameMode::Bomb, &GameData::bestScoredBomb, &GameData::bestScoredBombHex},
        {GameMode::Hard, &GameData::bestScoredHard, &GameData::bestScoredHardHex},
        {GameMode::DoubleCross, &GameData::bestScoredDoubleCross, &GameData::bestScoredHex},
        {GameMode::Classic, &GameData::bestScored, &GameData::bestScoredHex},
        {GameMode::DailyMode, &GameData::bestScored, &GameData::bestScoredHex},
        {GameMode::TimeMode, &GameData::bestScored, &GameData::bestScoredHex},
        {GameMode::None, &GameData::bestScored, &GameData::bestScoredHex},
    };
    for (const Slot& slot : slots) {
        // A new record for each row: several rows share a slot, and a score left by an earlier row
        // would hide a setter that does nothing.
        GameData data;
        // Square and hex get different values, so a mode that mixed up the two boards would show
        // 22 where 11 belongs.
        data.SetBestScore1010(11, slot.mode);
        data.SetBestScoreHex(22, slot.mode);
        EXPECT_EQ(data.*slot.square, 11) << static_cast<int>(slot.mode);
        EXPECT_EQ(data.*slot.hex, 22) << static_cast<int>(slot.mode);
        EXPECT_EQ(data.GetBestScore1010(slot.mode), 11);
        EXPECT_EQ(data.GetBestScoreHex(slot.mode), 22);
    }
}

TEST_F(GameDataTest, ToBytesOfANewRecord) {
    const std::vector<std::uint8_t> block = GameData().ToBytes();
    ASSERT_EQ(block.size(), 256u);
    // Four header bytes come first, then isAdmobEnable as 1, its value in a new record.
    std::vector<std::uint8_t> expected{0x61, 0x2A, 0x09, 0x00, 0x01};
    // Eight scores of four bytes each, all 0 in a new record, follow the five bytes above and end
    // at offset 37.
    expected.resize(5 + 32, 0);
    // Ten bytes: the hat count 3 in four bytes with the lowest first, one byte for each of the
    // sound and music flags, and four bytes for bestScoredHardHex.
    for (int b : {3, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        expected.push_back(static_cast<std::uint8_t>(b));  // hats, flags, hard hex
    // The fields end at offset 47; zeros fill the block up to its fixed 256 bytes.
    expected.resize(256, 0);
    EXPECT_EQ(block, expected);
}

TEST_F(GameDataTest, ByteBlockRoundTripsItsFields) {
    GameData data;
    // Each field of the block gets a value other than its default, and the scores all differ, so a
    // skipped field or two swapped ones would break the comparison.
    data.isAdmobEnable = false;
    data.bestScored = 1;
    data.bestScoredBomb = 2;
    data.bestScoredHard = 3;
    data.bestScoredRotate = 4;
    data.bestScoredDoubleCross = 5;
    data.bestScoredHex = 6;
    data.bestScoredBombHex = 7;
    data.bestScoredRotateHex = 8;
    data.numMagicHat = 9;
    data.isSoundOff = true;
    data.isMusicOff = true;
    data.bestScoredHardHex = -10;
    data.isVibrationOff = true;  // not in the block
    const auto block = data.ToBytes();
    // The hats start at 5 + 32 = 37 and take four bytes, the flags sit at 41 and 42, and so this
    // score starts at 43. The low byte of -10 is 256 - 10 = 246, or 0xF6.
    EXPECT_EQ(block[43], 0xF6);  // bestScoredHardHex after the two flags
    const GameData read(block);
    GameData expected = data;
    expected.isVibrationOff = false;
    expected.bestScoredHardHex = 0;  // written as it is, read back clamped: no score is negative
    EXPECT_EQ(read, expected);
}

TEST_F(GameDataTest, WrongHeaderIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    GameData data;
    data.numMagicHat = 8;
    std::vector<std::uint8_t> block = GameData().ToBytes();
    // The header is read with its lowest byte first, so 7, 0, 0, 0 is the number 7 that the log
    // must name.
    block[0] = 7;
    block[1] = 0;
    block[2] = 0;
    block[3] = 0;
    data.FromBytes(block);
    EXPECT_TRUE(log.Contains("Board data header 7 not recognized."));
    // The rest of the block is valid and holds 3 hats; the 8 would be gone if reading went on
    // after the header was refused.
    EXPECT_EQ(data.numMagicHat, 8);
    GameData fresh;
    fresh.numMagicHat = 8;
    EXPECT_EQ(data, fresh);
}

TEST_F(GameDataTest, ShortBlockKeepsTheFieldsAfterTheBreak) {
    GameData source;
    source.bestScored = 111;
    source.bestScoredBomb = 222;
    source.numMagicHat = 99;
    auto block = source.ToBytes();
    // The cut falls at 4 + 1 + 4 + 2 = 11 bytes.
    block.resize(11);  // header, flag, bestScored and half of bestScoredBomb
    engine::LogCapture log;
    GameData data;
    data.FromBytes(block);
    EXPECT_EQ(data.bestScored, 111);
    // The half-read score keeps its default 0 instead of a number made of two bytes, and the hats
    // after it stay at 3, not 99. The break is logged and no exception reaches the caller.
    EXPECT_EQ(data.bestScoredBomb, 0);
    EXPECT_EQ(data.numMagicHat, 3);
    EXPECT_TRUE(log.Contains("Unable to read beyond the end of the stream."));
}

TEST_F(GameDataTest, TrailingBytesOfABlockAreIgnored) {
    GameData source;
    source.numMagicHat = 12;
    auto block = source.ToBytes();
    // The extra bytes are not zero, so they would be noticed if they were taken for fields.
    block.resize(block.size() + 100, 0xEE);
    EXPECT_EQ(GameData(block).numMagicHat, 12);
}

// The legacy settings file.

TEST_F(GameDataTest, LegacyFileIsImportedWhenNoSettingsAreStored) {
    GameData legacy;
    legacy.numMagicHat = 41;
    legacy.bestScoredRotateHex = 1234;
    ASSERT_TRUE(engine::WriteFileAtomically(DataFile("/savedGames.gd"), GameDataToNrbf(legacy)));
    // No hat key is stored in this test, which is what sends the load on to the file.
    const std::optional<GameData> loaded = SaveLoad::LoadGame();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, legacy);
    EXPECT_TRUE(std::filesystem::exists(DataFile("/savedGames.gd")));  // read, never removed
}

TEST_F(GameDataTest, LegacyFixtureReadsAsANewRecord) {
    ASSERT_TRUE(engine::WriteFileAtomically(DataFile("/savedGames.gd"), Fixture("gamedata_new.gd")));
    EXPECT_EQ(GameData::GetSharedGamedata(), GameData());
}

TEST_F(GameDataTest, StoredSettingsWinAndTheLegacyFileIsNeverOpened) {
    engine::PlayerPrefs::SetInt(GameData::KEY_NUM_MAGIC_HATS, 6);
    // A folder in the legacy file's place cannot be opened as a file: any attempt would fail and
    // be logged, and the load would answer a new record with 3 hats.
    std::filesystem::create_directories(DataFile("/savedGames.gd"));
    engine::LogCapture log;
    const std::optional<GameData> loaded = SaveLoad::LoadGame();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->numMagicHat, 6);
    // The result alone could not show that the file was left alone, since a failed attempt might
    // be hidden; the log would name it.
    EXPECT_FALSE(log.Contains("savedGames.gd"));
}

TEST_F(GameDataTest, UnreadableLegacyFileGivesANewRecord) {
    GameData legacy;
    // A count other than the default 3, so that a field taken from the shortened file would show
    // up in the comparison with a new record.
    legacy.numMagicHat = 50;
    const auto bytes = GameDataToNrbf(legacy);
    const std::vector<std::vector<std::uint8_t>> damaged{
        {},                                                         // empty
        std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3),  // cut short
        Fixture("progress_empty.gd"),                               // another class
        std::vector<std::uint8_t>(1000, 0xAB),                      // noise
    };
    for (const auto& file : damaged) {
        ASSERT_TRUE(engine::WriteFileAtomically(DataFile("/savedGames.gd"), file));
        const std::optional<GameData> loaded = SaveLoad::LoadGame();
        // A file that exists but cannot be read still gives a record, whereas no file at all gives
        // nothing, as the next test shows.
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, GameData());
    }
}

TEST_F(GameDataTest, NoStoredSettingsAndNoLegacyFileGiveNothing) {
    EXPECT_FALSE(SaveLoad::LoadGame().has_value());
}

}  // namespace
}  // namespace blockhat
