// The JSON description: the reference descriptions byte for byte, round trips, and clear errors for bad
// input.
#include "persistence/SaveFileJson.h"

#include <gtest/gtest.h>

#include "PersistenceTestSupport.h"

namespace blockhat {
namespace {

using testing_persistence::Fixture;
using testing_persistence::FixtureText;
using testing_persistence::FullProgressData;

// Compares whole texts, so spacing, member order and line breaks are part of the format and not
// just the values.
TEST(SaveFileJson, DescribesTheReferenceFilesExactly) {
    for (const char* name : {"gamedata_new", "progress_empty", "progress_classic"}) {
        nrbf::Result<SaveRecord> record = SaveRecordFromNrbf(Fixture(std::string(name) + ".gd"));
        ASSERT_TRUE(record.ok()) << record.error();
        EXPECT_EQ(SaveRecordToJson(record.value()), FixtureText(std::string(name) + ".json")) << name;
    }
}

TEST(SaveFileJson, ReadsTheReferenceDescriptionsBackToTheSameRecords) {
    for (const char* name : {"gamedata_new", "progress_empty", "progress_classic"}) {
        nrbf::Result<SaveRecord> fromJson = SaveRecordFromJson(FixtureText(std::string(name) + ".json"));
        ASSERT_TRUE(fromJson.ok()) << fromJson.error();
        // The record is compared through its stream. A field that was lost or changed while
        // reading the JSON would show up as different bytes.
        EXPECT_EQ(SaveRecordToNrbf(fromJson.value()), Fixture(std::string(name) + ".gd")) << name;
    }
}

TEST(SaveFileJson, FullRecordRoundTrips) {
    ProgressData data = FullProgressData();
    // These three edits cover the ways something can be absent: a null piece within a list, a
    // matrix that is null, and a list that is present but empty. The last must not come back as
    // null.
    data.progressHard->blockList->push_back(std::nullopt);
    data.progressRotate->matrix.reset();
    data.progressBombHex->blockList = std::vector<std::optional<BlockDataHex>>{};
    const std::string text = SaveRecordToJson(SaveRecord(data));
    nrbf::Result<SaveRecord> read = SaveRecordFromJson(text);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(std::get<ProgressData>(read.value()), data);
    // Writing the record that was read must give the same text again, which also pins the layout
    // and not only the values.
    EXPECT_EQ(SaveRecordToJson(read.value()), text);
}

TEST(SaveFileJson, LaysOutHexPiecesAndEmptyColumnsOnOneLine) {
    ProgressData data;
    auto game = std::make_shared<GameProgressHex>();
    // The first index picks the outer array. With only (1, 0) set in a 2 by 2 matrix, column 0 is
    // all null and stays on one line, while column 1 is spread out with its tile first and null
    // second.
    game->matrix = TileMatrix(2, 2);
    (*game->matrix)(1, 0) = TileData(2, 0, 0);
    game->blockList =
        std::vector<std::optional<BlockDataHex>>{BlockDataHex({Hex(0, 0, 0), Hex(1, -1, 0)}, 1, 4)};
    data.progressClassicHex = game;
    const std::string text = SaveRecordToJson(SaveRecord(data));
    EXPECT_NE(
        text.find("      \"matrix\": [\n        [null, null],\n        [\n          {\"shapeColorName\": 2, "
                  "\"bombCount\": 0, \"dotCount\": 0},\n          null\n        ]\n      ],\n"),
        std::string::npos)
        << text;
    // A hex point is written as a bare array of its three coordinates, and the whole list of
    // points shares one line.
    EXPECT_NE(text.find("\"points\": [[0, 0, 0], [1, -1, 0]],\n"), std::string::npos) << text;
}

// One refused input. The text is a std::string because some cases are edited fixtures, and the
// message is only a part of the expected error.
struct BadJson {
    const char* name;
    std::string text;
    const char* message;
};

// Some inputs are reference files with one edit, so the rest stays valid and the error must come
// from that edit. The searched texts must occur in the fixtures exactly as written: if one is not
// found, replace() gets npos and throws std::out_of_range.
TEST(SaveFileJson, RefusesBadInputWithItsPath) {
    std::string tileTypo = FixtureText("progress_classic.json");
    tileTypo.replace(tileTypo.find("\"bombCount\": 5"), 14, "\"bombCount\": \"5\"");
    std::string jagged = FixtureText("progress_classic.json");
    // The second inner array of the piece loses an entry, so matrix[1] has 1 entry where matrix[0]
    // has 2.
    jagged.replace(jagged.find("[[1, 0], [1, 1]]"), 16, "[[1, 0], [1]]");
    std::string tooBig = FixtureText("gamedata_new.json");
    // 2147483648 is one more than the largest Int32, so it tests the range check and not the check
    // for a number.
    tooBig.replace(tooBig.find("\"numMagicHat\": 3"), 16, "\"numMagicHat\": 2147483648");
    std::string extra = FixtureText("gamedata_new.json");
    // The new member is put in front of isHex, which stays, so the record fails for the extra name
    // and not for one that is missing.
    extra.replace(extra.find("\"isHex\""), 7, "\"isHexagon\": true, \"isHex\"");
    std::string badHex = FixtureText("progress_empty.json");
    // The null game is replaced by one with its other fields filled in, so reading gets as far as
    // the point, which has two coordinates instead of three.
    badHex.replace(
        badHex.find("\"progressBombHex\": null"), 23,
        "\"progressBombHex\": {\"matrix\": null, \"blockList\": [{\"points\": [[1, 2]], \"N\": 1, "
        "\"blockColor\": 0}], \"pointsScored\": 0, \"bombGenerateCount\": 0, \"didUseHat\": false, "
        "\"didWatchAd\": false, \"didFreeContinue\": false, \"checkPointStart\": 0, "
        "\"checkPointToComplete\": 0}");
    // The nested cases expect the full path to the bad value, with positions counted from 0. For
    // example, matrix[1][8] is the second column and the ninth cell in it.
    const BadJson cases[] = {
        {"not JSON", "{\"GameData\": ", "the input is not JSON"},
        {"array root", "[]", "expected an object with one member"},
        {"two roots", "{\"GameData\": {}, \"ProgressData\": {}}", "expected an object with one member"},
        {"unknown record", "{\"Settings\": {}}", "unknown record \"Settings\""},
        {"missing field", "{\"GameData\": {\"isHex\": false}}",
         "GameData: the member \"isRated\" is missing"},
        {"string for a number", tileTypo,
         "ProgressData.progressClassic.matrix[1][8].bombCount: expected an integer from -2147483648 to "
         "2147483647, "
         "found \"5\""},
        {"jagged matrix", jagged,
         "ProgressData.progressClassic.blockList[2].matrix[1]: has 1 entries, the first has 2"},
        {"number out of range", tooBig, "GameData.numMagicHat: expected an integer"},
        {"unknown member", extra, "GameData: unknown member \"isHexagon\""},
        {"bad hex cell", badHex,
         "ProgressData.progressBombHex.blockList[0].points[0]: expected [q, r, s], found [1,2]"},
        {"number for a switch", "{\"GameData\": 1}", "GameData: expected an object, found 1"},
    };
    for (const BadJson& c : cases) {
        nrbf::Result<SaveRecord> read = SaveRecordFromJson(c.text);
        // A case that is wrongly accepted ends the test, since there is no error text to look at.
        // A wrong message is only recorded, and the remaining cases still run.
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_NE(read.error().find(c.message), std::string::npos) << c.name << ": " << read.error();
    }
}

}  // namespace
}  // namespace blockhat
