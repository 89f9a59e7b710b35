/*
 * Checks that a file is replaced whole or not at all: new bytes go through a neighbour named path
 * + ".tmp", which is gone afterwards whether the write succeeds or fails. Failures are answered
 * with false and a log line, and reading a missing file gives an empty optional.
 */
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/Log.h"

namespace engine {
namespace {

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(Files, AtomicWriteReplacesTheFile) {
    testing_support::TempDir dir;
    const std::string path = dir.File("progress.gd");
    ASSERT_TRUE(WriteFileAtomically(path, Text("old")));
    ASSERT_TRUE(WriteFileAtomically(path, Text("new contents")));
    EXPECT_EQ(ReadFileBytes(path), Text("new contents"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Files, InterruptedWriteLeavesTheOldFileIntact) {
    testing_support::TempDir dir;
    const std::string path = dir.File("progress.gd");
    ASSERT_TRUE(WriteFileAtomically(path, Text("the previous save")));
    LogCapture log;
    // A hook that answers false makes the write fail part-way. It stays set for later writes, so
    // it is cleared before anything else is checked.
    SetAtomicWriteFaultForTests([](std::size_t) { return false; });
    EXPECT_FALSE(WriteFileAtomically(path, Bytes(200000, 7)));
    SetAtomicWriteFaultForTests(nullptr);
    EXPECT_EQ(ReadFileBytes(path), Text("the previous save"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(log.Contains("cannot write"));
}

TEST(Files, WriteIntoMissingFolderFails) {
    LogCapture log;
    EXPECT_FALSE(WriteFileAtomically("/nonexistent-folder/x.gd", Text("x")));
    EXPECT_TRUE(log.Contains("cannot write"));
}

TEST(Files, ReadOfMissingFileAnswersNothing) {
    EXPECT_FALSE(ReadFileBytes("/nonexistent-folder/x.gd").has_value());
}

}  // namespace
}  // namespace engine
