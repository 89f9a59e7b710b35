/*
 * Exercises a key-value store kept in a database file with a write-ahead log beside it. Writes are
 * readable at once, while a background writer syncs them into the main file; Flush or closing the
 * store waits for that. The tests look at the main file through a copy without its log, feed in
 * damaged files, and limit the size to imitate a full disk. PlayerPrefs is checked as a static
 * front for whichever store is attached.
 */
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

TEST(SettingsStore, ValuesSurviveReopeningTheDatabase) {
    testing_support::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = SettingsStore::Open(path);
        ASSERT_TRUE(store);
        store->SetInt("numMagicHat", 7);
        // Eighteen digits do not fit an int, so this value has to come back as the text it was.
        store->SetString("lastOpenTime", "638400000000000000");
        store->SetInt("gone", 1);
        // Set and deleted before closing, so the reopened store shows that deletions are kept too.
        store->DeleteKey("gone");
    }
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("numMagicHat"), 7);
    EXPECT_EQ(store->GetString("lastOpenTime"), "638400000000000000");
    EXPECT_FALSE(store->HasKey("gone"));
}

// The database file alone, as it stands on the disk without its log: a copy opened on its own.
std::unique_ptr<SettingsStore> OpenFileWithoutLog(testing_support::TempDir& dir, const std::string& path) {
    // Only the main file is copied. A value that is still just in the "-wal" file is missing from
    // the copy, which is how the callers tell synced from unsynced.
    const std::string copy = dir.File("copy.db");
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    return SettingsStore::Open(copy);
}

TEST(SettingsStore, AWriteReadsBackAtOnceAndTheWriterSyncsItIntoTheDatabaseFile) {
    testing_support::TempDir dir;
    const std::string path = dir.File("settings.db");
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("bestScored", 4200);
    EXPECT_EQ(store->GetInt("bestScored"), 4200);  // before the writer has synced anything
    store->SetString("skin", "wood");
    EXPECT_EQ(store->GetString("skin"), "wood");
    // The pairs hold string views, so the key texts must live until SetInts returns; literals do.
    const std::pair<std::string_view, int> hats[] = {{"numMagicHat", 3}, {"bestScoredHex", 900}};
    ASSERT_TRUE(store->SetInts(hats));
    EXPECT_EQ(store->GetInt("numMagicHat"), 3);
    // Without this wait the copy below could be taken before the background sync, and the test
    // would depend on timing.
    store->Flush();
    // Synced: the values are in the database file itself, not only in its log.
    auto onDisk = OpenFileWithoutLog(dir, path);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->GetInt("bestScored"), 4200);
    EXPECT_EQ(onDisk->GetString("skin"), "wood");
    EXPECT_EQ(onDisk->GetInt("bestScoredHex"), 900);
    // A deletion is synced the same way.
    store->DeleteKey("skin");
    store->Flush();
    EXPECT_FALSE(OpenFileWithoutLog(dir, path)->HasKey("skin"));
}

TEST(SettingsStore, AQuitRightAfterAWriteKeepsItInTheDatabaseFile) {
    testing_support::TempDir dir;
    const std::string path = dir.File("settings.db");
    // Three rounds on one file: each must find the value the round before left behind, so a lost
    // write shows up at the next opening as well as in the copy.
    for (int hats = 1; hats <= 3; ++hats) {
        auto store = SettingsStore::Open(path);
        ASSERT_TRUE(store);
        // In the first round the key does not exist yet, and the default of 0 equals hats - 1.
        EXPECT_EQ(store->GetInt("numMagicHat"), hats - 1);
        store->SetInt("numMagicHat", hats);
        // No Flush comes first, on purpose: closing alone has to finish the sync.
        store.reset();  // the quit, with the writer's sync maybe still waiting
        EXPECT_EQ(OpenFileWithoutLog(dir, path)->GetInt("numMagicHat"), hats);
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));  // the last connection folded the log in
}

TEST(SettingsStore, MissingOrOtherKindAnswersTheDefault) {
    auto store = SettingsStore::Open(":memory:");
    ASSERT_TRUE(store);
    store->SetString("text", "abc");
    store->SetInt("number", -3);
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    // A value of the other kind is not converted: "abc" gives the default 5, and below, the number
    // -3 read as a string gives "d", not "-3".
    EXPECT_EQ(store->GetInt("text", 5), 5);
    EXPECT_EQ(store->GetString("number", "d"), "d");
    EXPECT_TRUE(store->HasKey("text"));
    // Writing the other kind replaces the value.
    store->SetInt("text", 9);
    EXPECT_EQ(store->GetInt("text"), 9);
    EXPECT_EQ(store->GetString("text", "none"), "none");
}

TEST(SettingsStore, TwoOpenCopiesSeeEachOthersWrites) {
    testing_support::TempDir dir;
    // Two separate connections to one file. Neither is flushed or reopened between the calls, so a
    // store must not answer from values it remembered earlier.
    auto first = SettingsStore::Open(dir.File("shared.db"));
    auto second = SettingsStore::Open(dir.File("shared.db"));
    ASSERT_TRUE(first && second);
    first->SetInt("NumGames", 3);
    EXPECT_EQ(second->GetInt("NumGames"), 3);
    second->DeleteAll();
    EXPECT_FALSE(first->HasKey("NumGames"));
}

TEST(SettingsStore, UnopenablePathAnswersNothing) {
    EXPECT_EQ(SettingsStore::Open("/nonexistent-folder/for/sure/settings.db"), nullptr);
}

std::vector<std::string> FilesStartingWith(const testing_support::TempDir& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // A search from position 0 that must match at 0 is a starts-with test. Logs are skipped,
        // or one damaged database moved together with its log would count as two.
        if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal"))
            names.push_back(name);  // journals go along
    }
    // The directory is listed in no particular order, so sorting makes the answer repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int CountLines(const LogCapture& capture, std::string_view text) {
    const auto lines = capture.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// A database of a few pages whose later pages are overwritten with noise, as a bad sector leaves it.
Bytes CorruptedDatabase(const testing_support::TempDir& dir) {
    const std::string path = dir.File("healthy.db");
    {
        // The store closes at the end of this scope, which brings its values into the main file
        // before the bytes are read. 200 values of 100 characters make 20,000 bytes of text, well
        // past the 4096 kept below.
        auto store = SettingsStore::Open(path);
        for (int i = 0; i < 200; ++i) store->SetString("key_" + std::to_string(i), std::string(100, 'v'));
    }
    Bytes bytes = ReadFileBytes(path).value();
    // The first 4096 bytes stay, so the file still begins like a real database. The noise is a
    // fixed formula cut to a byte, the same in every run: byte 4096 becomes 7, the next 38, then
    // 69.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return bytes;
}

TEST(SettingsStore, ADamagedDatabaseIsMovedAsideAndAFreshOneStarted) {
    // The healthy database is built in a folder of its own, away from the folders whose files are
    // counted.
    testing_support::TempDir scratch;
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"noise after the header",
         ReadFileBytes(std::string(BLOCKHAT_TEST_DATA_DIR) + "/damaged/settings_garbage.db").value()},
        {"plain text",
         ReadFileBytes(std::string(BLOCKHAT_TEST_DATA_DIR) + "/damaged/settings_text.db").value()},
        {"corrupted pages", CorruptedDatabase(scratch)},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so a file moved aside by one case is not counted in the
        // next.
        testing_support::TempDir dir;
        const std::string path = dir.File("settings.db");
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes)) << c.name;
        LogCapture log;
        auto store = SettingsStore::Open(path);
        ASSERT_TRUE(store) << c.name;
        store->SetInt("numMagicHat", 4);
        EXPECT_EQ(store->GetInt("numMagicHat"), 4) << c.name;
        // Closed while the log is still being captured, so a complaint made on closing would be
        // counted too.
        store.reset();
        // Said once, as a warning naming where the damaged file went; nothing else complains.
        EXPECT_EQ(CountLines(log, "moved to"), 1) << c.name;
        // Together with the count above: one line about the move and no second line from the
        // store.
        EXPECT_EQ(CountLines(log, "settings:"), 1) << c.name;
        const auto kept = FilesStartingWith(dir, "settings.db.bad-");
        ASSERT_EQ(kept.size(), 1u) << c.name;
        // The damaged file is moved as it is, byte for byte, so its contents can still be
        // examined.
        EXPECT_EQ(ReadFileBytes(dir.File(kept[0])), c.bytes) << c.name;
        // The fresh database is sound: it opens again without a word.
        LogCapture again;
        // The 4 was written after the damage was found, so reading it shows that the fresh file
        // took the old path and kept its data.
        EXPECT_EQ(SettingsStore::Open(path)->GetInt("numMagicHat"), 4) << c.name;
        EXPECT_TRUE(again.Lines().empty()) << c.name;
    }
}

TEST(SettingsStore, OnlyAFewDamagedDatabasesAreKept) {
    testing_support::TempDir dir;
    const auto garbage =
        ReadFileBytes(std::string(BLOCKHAT_TEST_DATA_DIR) + "/damaged/settings_text.db").value();
    // Three rounds more than the limit. Each round puts garbage over the fresh database, and the
    // store opened from it is a temporary that closes before the next round. Every opening moves
    // one file aside, so the surplus must be deleted and the names must differ.
    for (int i = 0; i < SettingsStore::kKeptDamagedFiles + 3; ++i) {
        ASSERT_TRUE(WriteFileAtomically(dir.File("settings.db"), garbage));
        ASSERT_TRUE(SettingsStore::Open(dir.File("settings.db")));
    }
    EXPECT_EQ(FilesStartingWith(dir, "settings.db.bad-").size(),
              static_cast<std::size_t>(SettingsStore::kKeptDamagedFiles));
}

TEST(SettingsStore, SeveralIntegersAreWrittenAllOrNothing) {
    testing_support::TempDir dir;
    auto store = SettingsStore::Open(dir.File("settings.db"));
    ASSERT_TRUE(store);
    const std::pair<std::string_view, int> first[] = {{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_TRUE(store->SetInts(first));
    EXPECT_EQ(store->GetInt("a") + store->GetInt("b") + store->GetInt("c"), 6);
    // A disk that fills up in the middle of the batch keeps every old value.
    store->LimitSizeForTests();
    // The batch below holds views into these strings, so the vector is filled completely before
    // the first view is taken. Fifty keys of 2000 characters need over 100,000 bytes. The letter
    // repeats every ten keys, and the number at the end keeps them distinct.
    std::vector<std::string> bigKeys;
    for (int i = 0; i < 50; ++i)
        bigKeys.push_back(std::string(2000, static_cast<char>('k' + i % 10)) + std::to_string(i));
    std::vector<std::pair<std::string_view, int>> second{{"a", 10}, {"b", 20}};
    for (const auto& key : bigKeys) second.emplace_back(key, 1);
    // The small keys stand on both sides of the large ones: a and b come before the space runs
    // out, c after it. Finding 1, 2 and 3 again shows that the early writes were undone as well.
    second.emplace_back("c", 30);
    EXPECT_FALSE(store->SetInts(second));
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_EQ(store->GetInt("c"), 3);
}

TEST(SettingsStore, AFullDiskKeepsTheLastValuesAndIsReportedOnce) {
    testing_support::TempDir dir;
    const std::string path = dir.File("settings.db");
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("numMagicHat", 5);
    store->LimitSizeForTests();
    LogCapture log;
    // 40 values of 3000 characters come to 120,000 bytes, more than the limit allows, so the later
    // ones are refused.
    for (int i = 0; i < 40; ++i) store->SetString("filler_" + std::to_string(i), std::string(3000, 'x'));
    EXPECT_FALSE(store->HasKey("filler_39"));
    // Many writes fail in a row, but only the first failure is logged; otherwise a full disk would
    // flood the log.
    EXPECT_EQ(CountLines(log, "cannot write"), 1);
    EXPECT_EQ(store->GetInt("numMagicHat"), 5);
    store.reset();
    EXPECT_EQ(SettingsStore::Open(path)->GetInt("numMagicHat"), 5);
}

TEST(PlayerPrefs, UsesTheAttachedStore) {
    // Attach takes the new store and hands back the one it replaces, which is kept here so that it
    // can be restored.
    auto previous = PlayerPrefs::Attach(SettingsStore::Open(":memory:"));
    PlayerPrefs::SetInt("key_a", 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("key_a"));
    // Puts the earlier store back for other tests and receives the one used here, which must hold
    // the value written through the static calls.
    auto mine = PlayerPrefs::Attach(std::move(previous));
    EXPECT_EQ(mine->GetInt("key_a"), 1);
}

}  // namespace
}  // namespace engine
