// The saved classes in the stream: exact class, library, member and type checks, and hex pieces.
#include "persistence/SaveFileFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "PersistenceTestSupport.h"
#include "persistence/nrbf/NrbfReader.h"
#include "persistence/nrbf/NrbfWriter.h"

namespace blockhat {
namespace {

using testing_persistence::Fixture;
using testing_persistence::FullProgressData;
using testing_persistence::SampleHexGame;

// Replaces the first occurrence of a text of the same length inside a stream.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, const std::string& from,
                                  const std::string& to) {
    // The two texts must have the same length because strings in the stream carry a length prefix:
    // a longer or shorter text would shift the bytes after it, and the test would then fail for
    // the wrong reason.
    EXPECT_EQ(from.size(), to.size());
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // This check does not stop the function, so the copy below has its own guard. Without it, a
    // text that is absent would be written past the end of the buffer.
    EXPECT_NE(at, bytes.end()) << from;
    if (at != bytes.end()) std::copy(to.begin(), to.end(), at);
    return bytes;
}

// The fatal check leaves only this helper, not the calling test, and it keeps error() from being
// asked of a successful result. The helper takes a ProgressData result, so the tests that read
// GameData repeat the two checks by hand.
void ExpectFailure(const nrbf::Result<ProgressData>& result, const std::string& message) {
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(message), std::string::npos) << result.error();
}

// Covers a class name that is unknown, made by changing one letter, and one that is valid but
// belongs to the other kind of save, by reading a progress file as GameData.
TEST(SaveFileFormat, RefusesAnotherClassName) {
    ExpectFailure(
        ProgressDataFromNrbf(Patched(Fixture("progress_classic.gd"), "ProgressData", "ProgressDatb")),
        "the root object is a ProgressDatb, expected a ProgressData");
    const auto gameData = GameDataFromNrbf(Fixture("progress_empty.gd"));
    ASSERT_FALSE(gameData.ok());
    EXPECT_NE(gameData.error().find("expected a GameData"), std::string::npos) << gameData.error();
}

// The first match lies in the library name. The expected text stops after the version, since only
// a part of the error has to match.
TEST(SaveFileFormat, RefusesAnotherLibrary) {
    ExpectFailure(
        ProgressDataFromNrbf(Patched(Fixture("progress_empty.gd"), "Version=0.0.0.0", "Version=1.0.0.0")),
        "comes from library \"Assembly-CSharp, Version=1.0.0.0");
}

// The message counts members from 1: TileData lists shapeColorName, bombCount and dotCount, so
// bombCount at index 1 is reported as member 2.
TEST(SaveFileFormat, RefusesRenamedMembers) {
    ExpectFailure(ProgressDataFromNrbf(Patched(Fixture("progress_classic.gd"), "bombCount", "bombCounx")),
                  "member 2 of class TileData is \"bombCounx\", expected \"bombCount\"");
    const auto data = GameDataFromNrbf(Patched(Fixture("gamedata_new.gd"), "numMagicHat", "numMagicHot"));
    ASSERT_FALSE(data.ok());
    EXPECT_NE(data.error().find("\"numMagicHot\", expected \"numMagicHat\""), std::string::npos)
        << data.error();
}

TEST(SaveFileFormat, RefusesWrongMemberTypes) {
    // GameProgress1010 whose score is an Int64: a stream a real serialiser could write for a
    // different class with the same names.
    nrbf::Result<nrbf::Graph> graph = nrbf::ReadNrbf(Fixture("progress_classic.gd"));
    ASSERT_TRUE(graph.ok());
    nrbf::Graph g = graph.value();
    for (nrbf::Node& node : g.nodes) {
        nrbf::ClassNode* object = node.AsClass();
        if (object == nullptr || object->classInfo->name != "GameProgress1010") continue;
        // Nodes of one class can share a single ClassInfo, so the description is copied, edited
        // and put back on this node instead of being changed in place.
        auto info = std::make_shared<nrbf::ClassInfo>(*object->classInfo);
        info->members[2].type = nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int64);
        object->classInfo = info;
        // A value carries its own primitive type beside the one in the class description. Both
        // change together so that the written stream is consistent and only the check of expected
        // types can refuse it.
        object->values[2].primitive = nrbf::PrimitiveType::Int64;
    }
    ExpectFailure(ProgressDataFromNrbf(nrbf::WriteNrbf(g)),
                  "member pointsScored of class GameProgress1010 has type Int64, expected Int32");
}

TEST(SaveFileFormat, RefusesAMissingMember) {
    nrbf::Result<nrbf::Graph> graph = nrbf::ReadNrbf(Fixture("gamedata_new.gd"));
    ASSERT_TRUE(graph.ok());
    nrbf::Graph g = graph.value();
    auto& root = *g.nodes[g.root].AsClass();
    // The root gets its own shortened description. The last member and the last value are removed
    // together, which keeps the two lists equally long, and the count drops from 19 to 18.
    auto info = std::make_shared<nrbf::ClassInfo>(*root.classInfo);
    info->members.pop_back();
    root.classInfo = info;
    root.values.pop_back();
    const auto data = GameDataFromNrbf(nrbf::WriteNrbf(g));
    ASSERT_FALSE(data.ok());
    EXPECT_NE(data.error().find("class GameData has 18 members, expected 19"), std::string::npos)
        << data.error();
}

TEST(SaveFileFormat, HexPiecesRoundTripWithInlineHexValues) {
    ProgressData data;
    data.progressRotateHex = SampleHexGame(3);
    const auto bytes = ProgressDataToNrbf(data);
    // Hex is a struct: its instances sit inside the array record, so the stream names the class
    // "Hex" once with its members and later points share that metadata.
    const std::string hexClass = "\x03Hex";
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), hexClass.begin(), hexClass.end()), bytes.end());
    nrbf::Result<ProgressData> read = ProgressDataFromNrbf(bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), data);
    // A concrete point is checked as well, so the test cannot pass on two records that are equal
    // only because both lost their pieces.
    EXPECT_EQ((*read.value().progressRotateHex->blockList)[2]->points->back(), Hex(2, 0, -2));
}

TEST(SaveFileFormat, SharedObjectsAreCopiedAtEachPlace) {
    // Two slots referring to one game object (a stream our writer never makes, but a valid one).
    nrbf::Result<nrbf::Graph> graph = nrbf::ReadNrbf(Fixture("progress_classic.gd"));
    ASSERT_TRUE(graph.ok());
    nrbf::Graph g = graph.value();
    auto& root = *g.nodes[g.root].AsClass();
    // A value refers to its object by node index, so copying it makes both slots point at the same
    // node.
    root.values[9] = root.values[0];  // progressTimed = progressClassic
    nrbf::Result<ProgressData> read = ProgressDataFromNrbf(nrbf::WriteNrbf(g));
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_NE(read.value().progressTimed, nullptr);
    // The first comparison follows the pointers and needs equal contents. The second compares the
    // pointers themselves, so a later change to one game cannot show up in the other slot.
    EXPECT_EQ(*read.value().progressTimed, *read.value().progressClassic);
    EXPECT_NE(read.value().progressTimed, read.value().progressClassic);
}

TEST(SaveFileFormat, SaveRecordReadsEitherRoot) {
    nrbf::Result<SaveRecord> settings = SaveRecordFromNrbf(Fixture("gamedata_new.gd"));
    ASSERT_TRUE(settings.ok());
    EXPECT_TRUE(std::holds_alternative<GameData>(settings.value()));
    // The progress record is written in memory instead of being read from a fixture, so this half
    // also covers a round trip of the full record through the generic entry point.
    nrbf::Result<SaveRecord> progress = SaveRecordFromNrbf(ProgressDataToNrbf(FullProgressData()));
    ASSERT_TRUE(progress.ok()) << progress.error();
    EXPECT_EQ(std::get<ProgressData>(progress.value()), FullProgressData());
}

TEST(SaveFileFormat, RefusesFilesTooLargeToBeSaves) {
    testing_support::TempDir dir;
    const std::string path = dir.File("huge.gd");
    {
        // The inner block closes the stream, and so flushes it, before the file is read back.
        std::ofstream out(path, std::ios::binary);
        // Seeking to the limit and writing one byte gives a file of kMaxSaveFileSize + 1 bytes,
        // the smallest size over the limit, without filling a buffer of that size.
        out.seekp(static_cast<std::streamoff>(kMaxSaveFileSize));
        out.put('\0');
    }
    const auto result = ReadProgressDataFile(path);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("more than a saved file can be"), std::string::npos) << result.error();
}

}  // namespace
}  // namespace blockhat
