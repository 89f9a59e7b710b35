// The save inspector run as a program: dump, write, and its refusals of bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "PersistenceTestSupport.h"

namespace {

using blockhat::testing_persistence::Fixture;
using blockhat::testing_persistence::FixtureText;

struct ToolRun {
    // Stays at -1 when the command did not exit normally. Real exit codes run from 0 to 255, so
    // the two cannot be confused.
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadText(const std::string& path) {
    // Binary mode keeps line endings as they are for the exact comparisons. A file that cannot be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs blockhat-save with arguments (already quoted) and an optional file on standard input.
ToolRun RunTool(const testing_support::TempDir& dir, const std::string& arguments,
                const std::string& input = "") {
    // Runs in the same directory reuse these two files. That works because the shell truncates
    // them at the start of a run and the contents are copied into the ToolRun before the next one.
    const std::string out = dir.File("stdout.txt");
    const std::string err = dir.File("stderr.txt");
    // The single quotes keep the shell from splitting paths at spaces, so no path may itself
    // contain a single quote. The arguments go in unchanged, which is why callers quote their own
    // paths.
    std::string command = std::string("'") + BLOCKHAT_SAVE_TOOL + "' " + arguments;
    if (!input.empty()) command += " < '" + input + "'";
    command += " > '" + out + "' 2> '" + err + "'";
    // system() waits for the command to end, so both output files are complete when they are read
    // below.
    const int status = std::system(command.c_str());
    ToolRun run;
    // system() returns a wait status and not the exit code, so the code has to be unpacked, and
    // only after checking that the process exited normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
}

std::string FixturePath(const std::string& name) {
    return std::string(BLOCKHAT_TEST_DATA_DIR) + "/nrbf/" + name;
}

TEST(SaveTool, DumpPrintsTheReferenceDescriptions) {
    testing_support::TempDir dir;
    for (const char* name : {"gamedata_new", "progress_empty", "progress_classic"}) {
        const ToolRun run = RunTool(dir, "dump '" + FixturePath(std::string(name) + ".gd") + "'");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The library's JSON text is held to the same fixture, so the tool may add nothing around
        // it, not even a line break.
        EXPECT_EQ(run.out, FixtureText(std::string(name) + ".json")) << name;
        EXPECT_EQ(run.err, "");
    }
}

// The description goes in on standard input and the path as an argument. The dump then reads the
// file just written, so the two commands are checked against each other as well as against the
// fixtures.
TEST(SaveTool, WriteThenDumpGivesTheSameDescriptionAndTheReferenceBytes) {
    testing_support::TempDir dir;
    for (const char* name : {"gamedata_new", "progress_empty", "progress_classic"}) {
        const std::string written = dir.File(std::string(name) + ".gd");
        const ToolRun writeRun =
            RunTool(dir, "write '" + written + "'", FixturePath(std::string(name) + ".json"));
        // Stops here on failure, since the file read next may not exist.
        ASSERT_EQ(writeRun.exitCode, 0) << writeRun.err;
        const auto bytes = engine::ReadFileBytes(written);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, Fixture(std::string(name) + ".gd")) << name;
        const ToolRun dumpRun = RunTool(dir, "dump '" + written + "'");
        EXPECT_EQ(dumpRun.exitCode, 0);
        EXPECT_EQ(dumpRun.out, FixtureText(std::string(name) + ".json")) << name;
    }
}

TEST(SaveTool, BadInputIsRefusedAndTheFileKept) {
    testing_support::TempDir dir;
    const std::string target = dir.File("progress.gd");
    // The target starts out as a valid save, so the last check can tell whether a refused write
    // left it alone.
    ASSERT_TRUE(engine::WriteFileAtomically(target, Fixture("progress_classic.gd")));
    const std::string input = dir.File("input.json");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(input) << "{\"ProgressData\": {\"progressClassic\": 5}}";
    const ToolRun run = RunTool(dir, "write '" + target + "'", input);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("bad input"), std::string::npos) << run.err;
    // The input also has a number where a game belongs, yet the error expected is about the absent
    // member: missing members are reported ahead of bad values.
    EXPECT_NE(run.err.find("ProgressData: the member \"progressBomb\" is missing"), std::string::npos)
        << run.err;
    // The read gives an optional. If the file had been removed it would be empty and compare
    // unequal, so this covers deletion as well as changed bytes.
    EXPECT_EQ(engine::ReadFileBytes(target), Fixture("progress_classic.gd"));
}

TEST(SaveTool, DamagedOrMissingFilesAreReported) {
    testing_support::TempDir dir;
    const std::string damaged = dir.File("damaged.gd");
    auto bytes = Fixture("progress_classic.gd");
    // Keeps the first 600 bytes, which cuts the stream off before its end record. The fixture has
    // to be longer than that, since resize() would otherwise pad it with zeros.
    bytes.resize(600);
    ASSERT_TRUE(engine::WriteFileAtomically(damaged, bytes));
    ToolRun run = RunTool(dir, "dump '" + damaged + "'");
    EXPECT_EQ(run.exitCode, 1);
    // Standard output must be empty, so a damaged file never yields a partial description that a
    // script could take for a whole one.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("is not a readable saved file"), std::string::npos) << run.err;
    run = RunTool(dir, "dump '" + dir.File("missing.gd") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot read"), std::string::npos) << run.err;
}

TEST(SaveTool, DumpRefusesAMatrixOfAbsurdSizeAtOnce) {
    // A 1 KB progress file whose board claims 200000000 columns of no rows: no element at all, so only a
    // bound on each length stops the dump from printing 200 million empty columns.
    testing_support::TempDir dir;
    const ToolRun run =
        RunTool(dir, "dump '" + std::string(BLOCKHAT_TEST_DATA_DIR) + "/damaged/progress_matrix_bomb.gd'");
    EXPECT_EQ(run.exitCode, 1);
    // Empty output shows that the size was refused before printing began.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("array length 200000000 is more than"), std::string::npos) << run.err;
}

// The four cases are no command, a command without its path, an unknown command, and one argument
// too many. Exit code 2 separates wrong usage from 1, which the other tests expect for files or
// input that cannot be used.
TEST(SaveTool, UsageErrors) {
    testing_support::TempDir dir;
    for (const char* arguments : {"", "dump", "print x.gd", "dump a b"}) {
        const ToolRun run = RunTool(dir, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("usage: blockhat-save"), std::string::npos) << arguments;
    }
}

}  // namespace
