// Saved games in progress: slot rules, the file written after every change, loading, damage and resume
// values.
#include "persistence/ProgressData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PersistenceTestSupport.h"
#include "engine/Log.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveLoadProgress.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {
namespace {

using persistence::GameMode;
using testing_persistence::Fixture;
using testing_persistence::FullProgressData;
using testing_persistence::PersistenceTest;
using testing_persistence::SampleHexGame;
using testing_persistence::SampleSquareGame;

// Follows saved games in progress from the slots of ProgressData to the file progress.gd and back.
// A save during play puts the game into the slot of its mode and leaves the writing to the
// background, so SaveLoadProgress::Flush must run before a test looks at the file; ReadFile does
// this itself. Loading goes through LoadGame2 or, at start-up, through LoadAndRewriteAtStartUp,
// which keep an unreadable file under another name and try progress.gd.bak. The shared record is
// loaded on first use, so files have to be planted before that.
class ProgressDataTest : public PersistenceTest {
  protected:
    std::string ProgressFile() const { return DataFile("/progress.gd"); }
    ProgressData ReadFile() const {
        SaveLoadProgress::Flush();  // play saves in the background
        // Reads from the disk and not from the shared record, so a comparison with a record in
        // memory shows what was really written.
        nrbf::Result<ProgressData> data = ReadProgressDataFile(ProgressFile());
        EXPECT_TRUE(data.ok()) << data.error();
        // The value is asked for only after a successful read; after a failed one the test is
        // already marked and goes on with an empty record.
        return data.ok() ? data.value() : ProgressData();
    }
};

TEST_F(ProgressDataTest, SquareModesChooseTheirSlots) {
    struct Case {
        GameMode mode;
        std::shared_ptr<GameProgress1010> ProgressData::*slot;
    };
    // DailyMode is absent because it has no square slot;
    // DailyModeNeverTouchesTheFileAndAlwaysStartsFresh covers it.
    const Case cases[] = {
        {GameMode::Classic, &ProgressData::progressClassic},
        {GameMode::None, &ProgressData::progressClassic},
        {GameMode::Bomb, &ProgressData::progressBomb},
        {GameMode::Hard, &ProgressData::progressHard},
        {GameMode::CanRotate, &ProgressData::progressRotate},
        {GameMode::DoubleCross, &ProgressData::progressDoubleCross},
        {GameMode::TimeMode, &ProgressData::progressTimed},
    };
    for (const Case& c : cases) {
        // A local record, not the shared one: the file must hold the record on which the save was
        // called.
        ProgressData data;
        auto game = SampleSquareGame(1);
        data.SaveGameProgress1010(game, c.mode);
        EXPECT_EQ(data.*c.slot, game) << static_cast<int>(c.mode);  // the record itself, not a copy
        EXPECT_EQ(data.GetGameProgress1010(c.mode), game);
        EXPECT_EQ(ReadFile(), data);
    }
}

TEST_F(ProgressDataTest, HexModesChooseTheirSlots) {
    struct Case {
        GameMode mode;
        std::shared_ptr<GameProgressHex> ProgressData::*slot;
    };
    // Unlike on the square board, each mode without a hex slot of its own, DailyMode included,
    // falls back to the classic one.
    const Case cases[] = {
        {GameMode::Bomb, &ProgressData::progressBombHex},
        {GameMode::Hard, &ProgressData::progressHardHex},
        {GameMode::CanRotate, &ProgressData::progressRotateHex},
        {GameMode::Classic, &ProgressData::progressClassicHex},
        {GameMode::DoubleCross, &ProgressData::progressClassicHex},
        {GameMode::TimeMode, &ProgressData::progressClassicHex},
        {GameMode::DailyMode, &ProgressData::progressClassicHex},
        {GameMode::None, &ProgressData::progressClassicHex},
    };
    for (const Case& c : cases) {
        ProgressData data;
        auto game = SampleHexGame(2);
        data.SaveGameProgressHex(game, c.mode);
        EXPECT_EQ(data.*c.slot, game) << static_cast<int>(c.mode);
        EXPECT_EQ(data.GetGameProgressHex(c.mode), game);
        EXPECT_EQ(ReadFile(), data);
    }
}

TEST_F(ProgressDataTest, DailyModeNeverTouchesTheFileAndAlwaysStartsFresh) {
    ProgressData& data = ProgressData::GetSharedProgressData();
    data.progressClassic = SampleSquareGame(3);
    ASSERT_TRUE(SaveLoadProgress::SaveGame());
    const auto before = engine::ReadFileBytes(ProgressFile());
    // The time is kept along with the bytes, because rewriting the same content would leave the
    // bytes equal.
    const auto modified = std::filesystem::last_write_time(ProgressFile());

    data.SaveGameProgress1010(SampleSquareGame(4), GameMode::DailyMode);
    // For other modes a null game empties the slot; here it must leave both the record and the
    // file alone.
    data.SaveGameProgress1010(nullptr, GameMode::DailyMode);
    // Gives a write that was wrongly queued the chance to reach the disk before the file is
    // checked.
    SaveLoadProgress::Flush();
    EXPECT_EQ(engine::ReadFileBytes(ProgressFile()), before);
    EXPECT_EQ(std::filesystem::last_write_time(ProgressFile()), modified);
    EXPECT_EQ(data.GetGameProgress1010(GameMode::DailyMode), nullptr);
    EXPECT_EQ(*data.progressClassic, *SampleSquareGame(3));
}

TEST_F(ProgressDataTest, EmptyingOneSlotKeepsTheOtherNine) {
    ProgressData& data = ProgressData::GetSharedProgressData();
    data = FullProgressData();
    data.SaveGameProgress1010(nullptr, GameMode::Bomb);
    // Built by a second call and not copied from data: the slots are shared pointers, so a copy
    // would point to the very same games. The comparison goes by content.
    ProgressData expected = FullProgressData();
    expected.progressBomb = nullptr;
    EXPECT_EQ(data, expected);
    EXPECT_EQ(ReadFile(), expected);
    // Bomb has a square slot and a hex slot, and each is emptied without touching the other.
    data.SaveGameProgressHex(nullptr, GameMode::Bomb);
    expected.progressBombHex = nullptr;
    EXPECT_EQ(ReadFile(), expected);
}

TEST_F(ProgressDataTest, FullRecordRoundTripsFieldByField) {
    ProgressData data = FullProgressData();
    // Empty entries and missing arrays survive too.
    data.progressHard->blockList->push_back(std::nullopt);
    // A missing board or tray must come back as missing, not as an empty one.
    data.progressRotate->matrix.reset();
    data.progressRotate->blockList.reset();
    // The opposite case: an empty tray that is present must not turn into a missing one.
    data.progressBombHex->blockList = std::vector<std::optional<BlockDataHex>>{};
    data.progressHardHex->blockList->front()->points.reset();
    data.progressTimed->blockList->front()->matrix.reset();
    // Write is called directly, so its result tells whether the file is in place and no Flush is
    // needed.
    ASSERT_TRUE(SaveLoadProgress::Write(data));
    const ProgressData read = SaveLoadProgress::LoadGame2();
    EXPECT_EQ(read, data);
    EXPECT_FALSE(read.progressHard->blockList->back().has_value());
    EXPECT_FALSE(read.progressRotate->matrix.has_value());
    EXPECT_EQ(read.progressDoubleCross->matrix->GetLength(0), 7);
    // The first cell stands for s = -4, q = 0, r = 4. With seed 6 the sum is 0 + 4 + 6 = 10, which
    // 3 does not divide, so the cell is empty and must not come back as a default tile.
    EXPECT_FALSE(read.progressClassicHex->matrix->Elements().front().has_value());
}

TEST_F(ProgressDataTest, ReferenceFileLoads) {
    ASSERT_TRUE(engine::WriteFileAtomically(ProgressFile(), Fixture("progress_classic.gd")));
    engine::LogCapture log;
    const ProgressData data = SaveLoadProgress::LoadGame2();
    EXPECT_TRUE(log.Contains("Load file"));
    ASSERT_NE(data.progressClassic, nullptr);
    const GameProgress1010& game = *data.progressClassic;
    EXPECT_EQ(game.pointsScored, 2450);
    EXPECT_EQ(game.bombGenerateCount, 3);
    EXPECT_TRUE(game.didUseHat);
    EXPECT_FALSE(game.didWatchAd);
    EXPECT_TRUE(game.didFreeContinue);
    EXPECT_EQ(game.checkPointStart, 0);
    EXPECT_EQ(game.checkPointToComplete, 1000);
    ASSERT_TRUE(game.matrix.has_value());
    int filled = 0;
    // Empty cells are missing values and not tiles of colour 0, so counting those present gives
    // the number of filled cells.
    for (const auto& tile : game.matrix->Elements()) filled += tile ? 1 : 0;
    EXPECT_EQ(filled, 20);
    EXPECT_EQ((*game.matrix)(0, 7), TileData(4, 0, 0));
    // The two indexes differ here and in the check above, so a board read with rows and columns
    // exchanged would be caught.
    EXPECT_EQ((*game.matrix)(7, 6), TileData(4, 12, 2));
    EXPECT_FALSE((*game.matrix)(0, 0).has_value());
    ASSERT_EQ(game.blockList->size(), 3u);
    const BlockData& corner = *(*game.blockList)[1];
    EXPECT_EQ(corner.blockColor, 1);
    EXPECT_EQ((*corner.matrix)(2, 1), 1);
    EXPECT_EQ((*corner.matrix)(0, 1), 0);
    // One by five and not five by one, which also fixes the order of the two lengths in the file.
    EXPECT_EQ((*game.blockList)[0]->matrix->GetLength(0), 1);
    EXPECT_EQ((*game.blockList)[0]->matrix->GetLength(1), 5);
    for (auto slot : {data.progressBomb, data.progressHard, data.progressRotate, data.progressDoubleCross,
                      data.progressTimed}) {
        EXPECT_EQ(slot, nullptr);
    }
}

TEST_F(ProgressDataTest, MissingFileGivesAnEmptyRecordSilently) {
    // A missing file is the normal state of a first launch, so it must not leave even a warning in
    // the log.
    engine::LogCapture log;
    EXPECT_EQ(SaveLoadProgress::LoadGame2(), ProgressData());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProgressDataTest, TruncatedFileAtEveryOffsetGivesAnEmptyRecord) {
    const auto bytes = Fixture("progress_classic.gd");
    // The loop stops one byte short of the whole file, so each prefix lacks something, and the
    // last lacks a single byte.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::span<const std::uint8_t> prefix(bytes.data(), length);
        EXPECT_FALSE(ProgressDataFromNrbf(prefix).ok()) << length;
    }
    // And through the file, at a few offsets.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{500}, bytes.size() - 1}) {
        ASSERT_TRUE(engine::WriteFileAtomically(
            ProgressFile(),
            std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length))));
        EXPECT_EQ(SaveLoadProgress::LoadGame2(), ProgressData()) << length;
    }
}

TEST_F(ProgressDataTest, DamagedFilesGiveAnEmptyRecord) {
    auto flippedRoot = Fixture("progress_classic.gd");
    flippedRoot[0x5D] = 0xFA;  // the root class record's type
    // This file is well formed but holds a settings record, so the class at its root must be
    // checked and not only the format.
    auto otherClass = Fixture("gamedata_new.gd");
    auto absurdLength = Fixture("progress_classic.gd");
    // The board array's first length (at 0x2EC) becomes 0x7FFFFFFF.
    absurdLength[0x2EC] = 0xFF;
    absurdLength[0x2ED] = 0xFF;
    absurdLength[0x2EE] = 0xFF;
    // The lowest byte comes first, so 0x7F goes last and the length is the positive number
    // 2147483647. It has to be refused, since the file holds nowhere near that many entries.
    absurdLength[0x2EF] = 0x7F;
    const std::vector<std::vector<std::uint8_t>> files{flippedRoot, otherClass, absurdLength,
                                                       std::vector<std::uint8_t>(64, 0)};
    for (const auto& file : files) {
        ASSERT_TRUE(engine::WriteFileAtomically(ProgressFile(), file));
        EXPECT_EQ(SaveLoadProgress::LoadGame2(), ProgressData());
    }
}

// The folder is listed in no particular order, so callers should rely on the number of names, or
// on the name when there is just one.
std::vector<std::string> KeptDamagedCopies(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // test for the prefix.
        if (name.rfind("progress.gd.bad-", 0) == 0) names.push_back(name);
    }
    return names;
}

std::vector<std::uint8_t> DamagedFixture(const std::string& name) {
    // A missing file makes value() throw and so ends the test at once, unlike Fixture, which goes
    // on with empty bytes.
    return engine::ReadFileBytes(std::string(BLOCKHAT_TEST_DATA_DIR) + "/damaged/" + name).value();
}

TEST_F(ProgressDataTest, AnUnreadableFileIsKeptBesideAndTheBackupLoaded) {
    for (const char* name : {"progress_truncated.gd", "progress_zero_bytes.gd", "progress_flipped_bits.gd",
                             "progress_matrix_bomb.gd"}) {
        // Each round needs an empty folder: a damaged copy kept in the round before would break
        // the count of exactly one.
        std::filesystem::remove_all(dir_.path());
        std::filesystem::create_directories(dir_.path());
        // Without the reset, later rounds could pass on the game loaded in the first one.
        ProgressData::ResetSharedProgressDataForTests();
        const auto damaged = DamagedFixture(name);
        ASSERT_TRUE(engine::WriteFileAtomically(ProgressFile(), damaged));
        ASSERT_TRUE(
            engine::WriteFileAtomically(DataFile("/progress.gd.bak"), Fixture("progress_classic.gd")));
        engine::LogCapture log;
        SaveLoadProgress::LoadAndRewriteAtStartUp();
        // The saved games of the backup are played on, and written back as the main file.
        const auto& classic = ProgressData::GetSharedProgressData().progressClassic;
        ASSERT_NE(classic, nullptr) << name;
        EXPECT_EQ(classic->pointsScored, 2450) << name;
        // The main file must equal the backup byte for byte, so writing a loaded record has to
        // reproduce the form of the file exactly.
        EXPECT_EQ(engine::ReadFileBytes(ProgressFile()), Fixture("progress_classic.gd")) << name;
        // The damaged file is kept beside it, and a warning says what happened.
        const auto kept = KeptDamagedCopies(dir_.path());
        // An ASSERT, because the next lines use kept[0] and must not run on an empty list.
        ASSERT_EQ(kept.size(), 1u) << name;
        EXPECT_EQ(engine::ReadFileBytes(DataFile("/" + kept[0])), damaged) << name;
        EXPECT_TRUE(log.Contains("/progress.gd cannot be read")) << name;
        EXPECT_TRUE(log.Contains("kept as " + kept[0])) << name;
        EXPECT_TRUE(log.Contains("loaded from progress.gd.bak")) << name;
    }
}

TEST_F(ProgressDataTest, WithoutABackupAnUnreadableFileIsStillKeptAndSaidSo) {
    const auto damaged = DamagedFixture("progress_truncated.gd");
    ASSERT_TRUE(engine::WriteFileAtomically(ProgressFile(), damaged));
    engine::LogCapture log;
    EXPECT_EQ(SaveLoadProgress::LoadGame2(), ProgressData());
    // The player gets an empty record, but the damaged bytes are still set aside before a later
    // save can replace the file.
    ASSERT_EQ(KeptDamagedCopies(dir_.path()).size(), 1u);
    EXPECT_TRUE(log.Contains("no readable backup"));
}

TEST_F(ProgressDataTest, EachSaveKeepsThePreviousGoodFileAsTheBackup) {
    ProgressData& data = ProgressData::GetSharedProgressData();
    data.SaveGameProgress1010(SampleSquareGame(1), GameMode::Classic);
    // The first save has to be on disk before its bytes are read and before the second one is
    // queued; otherwise there may be no earlier file to become the backup.
    SaveLoadProgress::Flush();
    const auto first = engine::ReadFileBytes(ProgressFile());
    data.SaveGameProgress1010(SampleSquareGame(2), GameMode::Classic);
    SaveLoadProgress::Flush();
    EXPECT_EQ(engine::ReadFileBytes(DataFile("/progress.gd.bak")), first);
    EXPECT_EQ(ReadFile().progressClassic->pointsScored, SampleSquareGame(2)->pointsScored);
}

TEST_F(ProgressDataTest, OnlyAFewDamagedFilesAreKept) {
    // Four rounds more than the limit, so that old copies have to be given up for new ones.
    for (int i = 0; i < SaveLoadProgress::kKeptDamagedFiles + 4; ++i) {
        // Thirty equal bytes are no saved game, and planting them anew gives each round another
        // damaged file to set aside.
        ASSERT_TRUE(engine::WriteFileAtomically(ProgressFile(), std::vector<std::uint8_t>(30, 0x42)));
        (void)SaveLoadProgress::LoadGame2();
    }
    EXPECT_EQ(KeptDamagedCopies(dir_.path()).size(),
              static_cast<std::size_t>(SaveLoadProgress::kKeptDamagedFiles));
}

TEST_F(ProgressDataTest, ADirectoryInThePlaceOfTheFileGivesOneClearError) {
    std::filesystem::create_directories(ProgressFile());
    // Capturing starts before the shared record is first used, so messages from the failed load
    // are counted together with those from the saves.
    engine::LogCapture log;
    ProgressData& data = ProgressData::GetSharedProgressData();
    EXPECT_EQ(data, ProgressData());
    // Five saves in a row hit the same obstacle, and repeating the message for each of them would
    // flood the log during play.
    for (int i = 0; i < 5; ++i) data.SaveGameProgress1010(SampleSquareGame(i), GameMode::Classic);
    const auto lines = log.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("progress.gd") != std::string::npos; }),
        1)
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(log.Contains("is a directory"));
    EXPECT_TRUE(std::filesystem::is_directory(ProgressFile()));
    // A directory is not a damaged save, so it stays where it is and is not set aside under
    // another name.
    EXPECT_TRUE(KeptDamagedCopies(dir_.path()).empty());
}

TEST_F(ProgressDataTest, StartUpRewritesADamagedFile) {
    ASSERT_TRUE(engine::WriteFileAtomically(ProgressFile(), std::vector<std::uint8_t>(100, 0x42)));
    SaveLoadProgress::LoadAndRewriteAtStartUp();
    // With no backup the record is empty, and its written form must match the reference file of an
    // empty record byte for byte.
    EXPECT_EQ(engine::ReadFileBytes(ProgressFile()), Fixture("progress_empty.gd"));
}

TEST_F(ProgressDataTest, StartUpKeepsAGoodFile) {
    ASSERT_TRUE(engine::WriteFileAtomically(ProgressFile(), Fixture("progress_classic.gd")));
    SaveLoadProgress::LoadAndRewriteAtStartUp();
    // Loading and rewriting a good file must not change a single byte of it.
    EXPECT_EQ(engine::ReadFileBytes(ProgressFile()), Fixture("progress_classic.gd"));
    EXPECT_EQ(ProgressData::GetSharedProgressData().progressClassic->pointsScored, 2450);
}

TEST_F(ProgressDataTest, FailedWriteKeepsThePreviousFileAndTheRecordInMemory) {
    ProgressData& data = ProgressData::GetSharedProgressData();
    data.SaveGameProgress1010(SampleSquareGame(1), GameMode::Classic);
    SaveLoadProgress::Flush();
    // These bytes are the reference for the failed save below, which must leave the old file
    // whole.
    const auto previous = engine::ReadFileBytes(ProgressFile());
    ASSERT_TRUE(previous.has_value());

    engine::LogCapture log;
    engine::SetAtomicWriteFaultForTests([](std::size_t) { return false; });  // a full disk
    auto next = SampleSquareGame(2);
    data.SaveGameProgress1010(next, GameMode::Classic);
    // The background write has to run, and fail, while the fault is still set. If the fault were
    // removed first, a late write could succeed.
    SaveLoadProgress::Flush();
    engine::SetAtomicWriteFaultForTests(nullptr);

    EXPECT_EQ(engine::ReadFileBytes(ProgressFile()), previous);
    // Both sides are pointers to the same game: memory moves on to the new state although the disk
    // still holds the old one.
    EXPECT_EQ(data.progressClassic, next);
    EXPECT_TRUE(log.Contains("/progress.gd was not saved; the game goes on with the saved games in memory"));
    // The next save succeeds again.
    data.SaveGameProgress1010(next, GameMode::Classic);
    EXPECT_EQ(ReadFile(), data);
}

TEST_F(ProgressDataTest, SharedRecordIsLoadedOnce) {
    ASSERT_TRUE(engine::WriteFileAtomically(ProgressFile(), Fixture("progress_classic.gd")));
    ProgressData& first = ProgressData::GetSharedProgressData();
    // With the file gone, a second load would give an empty record, so the checks below can pass
    // only if the record is kept in memory.
    std::filesystem::remove(ProgressFile());
    EXPECT_EQ(&ProgressData::GetSharedProgressData(), &first);
    EXPECT_NE(first.progressClassic, nullptr);
}

TEST_F(ProgressDataTest, ResumedCheckpointRounding) {
    // This value is shared by the whole process, so it is put back at the end for the tests that
    // run later.
    const int saved = FirebaseRemoteConfig::bonusGiftCheckPoint;
    FirebaseRemoteConfig::bonusGiftCheckPoint = 1500;
    // The arguments are the score, the saved start and the segment length. The segment from 0 to
    // 300 lies behind the score of 2450, so a new one begins at the score rounded down to 2000,
    // with the configured length of 1500.
    EXPECT_EQ(GameProgress::ResumedCheckPoints(2450, 0, 300), GameProgress::CheckPoints(2000, 1500));
    // A start of 3000 lies beyond the score, so the saved pair is dropped in the same way.
    EXPECT_EQ(GameProgress::ResumedCheckPoints(2450, 3000, 300), GameProgress::CheckPoints(2000, 1500));
    EXPECT_EQ(GameProgress::ResumedCheckPoints(999, 0, 300), GameProgress::CheckPoints(0, 1500));
    // The score lies between 2000 and 3000, so the saved pair is kept, its own length of 1000
    // included.
    EXPECT_EQ(GameProgress::ResumedCheckPoints(2450, 2000, 1000), GameProgress::CheckPoints(2000, 1000));
    // A start equal to the score still counts as inside the segment and is kept without rounding.
    EXPECT_EQ(GameProgress::ResumedCheckPoints(2450, 2450, 700), GameProgress::CheckPoints(2450, 700));
    // Damaged values: a start of -2^31 (a hat on every placement), a segment of no points, a negative score.
    EXPECT_EQ(GameProgress::ResumedCheckPoints(2450, -2147483647 - 1, 1000),
              GameProgress::CheckPoints(2000, 1500));
    EXPECT_EQ(GameProgress::ResumedCheckPoints(2450, 2000, 0), GameProgress::CheckPoints(2000, 1500));
    EXPECT_EQ(GameProgress::ResumedCheckPoints(2450, 2000, -7), GameProgress::CheckPoints(2000, 1500));
    // The start lies below the score and the length is positive, yet the pair is dropped: with a
    // negative score the segment begins at 0.
    EXPECT_EQ(GameProgress::ResumedCheckPoints(-40, -50, 1000), GameProgress::CheckPoints(0, 1500));
    FirebaseRemoteConfig::bonusGiftCheckPoint = saved;
}

TEST_F(ProgressDataTest, SnapshotHelpers) {
    EXPECT_EQ(TileData::GetTileData(4, 7, 2), TileData(4, 7, 2));
    // The hex form takes no third value, which is then 0.
    EXPECT_EQ(TileData::GetTileDataHex(4, 7), TileData(4, 7, 0));
    EXPECT_FALSE(TileData(3).IsIce());
    EXPECT_EQ(TileData(3), TileData(3, 0, 0));

    GameProgressHex game;
    const BlockDataHex a({Hex(0, 0, 0)}, 0, 1);
    const BlockDataHex b({Hex(0, 0, 0), Hex(1, -1, 0)}, 1, 2);
    game.SaveBlockList({a, std::nullopt, b});
    ASSERT_TRUE(game.blockList.has_value());
    // The empty entry is dropped and the others keep their order, so places in the saved list need
    // not match places in the tray.
    EXPECT_EQ(*game.blockList, (std::vector<std::optional<BlockDataHex>>{a, b}));
    game.SaveBlockList({});
    // Saving no pieces leaves a list that is present but empty, which the file keeps apart from a
    // missing one.
    EXPECT_TRUE(game.blockList->empty());
}

}  // namespace
}  // namespace blockhat
