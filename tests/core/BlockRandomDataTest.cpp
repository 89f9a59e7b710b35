// The shape catalogue as printed, the draw by mode, and the frequencies of the draw tables.
#include "core/BlockRandomData.h"
#include "core/ShapeText.h"
#include "engine/Log.h"
#include "services/FirebaseRemoteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace blockhat {
namespace {

using ShapeType = BlockRandomData::ShapeType;

// Checks the shape catalogue against tables typed in by hand, then checks the random draws made
// from it. Exact tests compare entries by position, because draws, colours and the small-piece
// rule refer to positions. Draw tests use generators with fixed seeds, so a failure repeats, and
// either replay the draw rule number by number or count results over thousands of draws and
// compare them with the expected chances. All tests read the one shared catalogue instance. Log
// captures silence the draws that log, or let a test read which table was used.
struct PrintedEntry {
    const char* rows;
    int cells;
    int color;
};

void ExpectTable(const std::vector<ShapeEntry>& table, const std::vector<PrintedEntry>& printed) {
    // The sizes must match before the loop indexes the table. ASSERT leaves only this helper, so
    // the calling test goes on to its next check.
    ASSERT_EQ(table.size(), printed.size());
    for (std::size_t k = 0; k < printed.size(); ++k) {
        EXPECT_EQ(MatrixToRows(table[k].matrix), printed[k].rows) << "entry " << k;
        EXPECT_EQ(CountCells(table[k].matrix), printed[k].cells) << "entry " << k;
        EXPECT_EQ(table[k].blockColor, printed[k].color) << "entry " << k;
    }
}

// The order follows ShapeType: position 0 is the single cell, 6 is L3, 7 is the 3x3 square and 8
// the 2x2 square. The frequency tests below use the same positions.
const std::vector<PrintedEntry> kBasic = {
    {"#", 1, 7},
    {"# / #", 2, 8},
    {"# / # / #", 3, 6},
    {"# / # / # / #", 4, 2},
    {"# / # / # / # / #", 5, 8},
    {"## / #.", 3, 5},
    {"### / #.. / #..", 5, 1},
    {"### / ### / ###", 9, 2},
    {"## / ##", 4, 1},
};

TEST(BlockRandomData, BasicTableAsPrinted) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    ExpectTable(data.shapeData, kBasic);
    EXPECT_TRUE(data.shapeDataBig.empty());
    EXPECT_TRUE(data.randomShapeColors.empty());
    ExpectTable(data.shapeDataSmall, {{"#", 1, 7}});
}

TEST(BlockRandomData, HardTableHasBasicThenTwentyOneHardEntries) {
    // The hard table starts with the nine basic entries, so position 0 is still the single cell,
    // which small draws in hard mode depend on.
    std::vector<PrintedEntry> hard = kBasic;
    const std::vector<PrintedEntry> hardOnly = {
        {".# / #.", 2, 3},         {"#.#", 2, 4},
        {"#.# / #.#", 4, 5},       {"## / #. / #.", 4, 4},
        {"## / .# / .#", 4, 4},    {".#. / #.# / .#.", 4, 6},
        {"### / .#.", 4, 3},       {".## / ##.", 4, 0},
        {"##. / .##", 4, 0},       {"..## / ###.", 5, 0},
        {"##.. / .###", 5, 0},     {".#. / ### / .#.", 5, 7},
        {"### / .#. / .#.", 5, 0}, {"### / .##", 5, 1},
        {"### / ##.", 5, 1},       {"..# / ### / .#.", 5, 0},
        {"#.. / ### / .#.", 5, 0}, {".#. / ### / #..", 5, 0},
        {"#### / .#..", 5, 1},     {"#### / ..#.", 5, 1},
        {"### / #.#", 5, 1},
    };
    hard.insert(hard.end(), hardOnly.begin(), hardOnly.end());
    // 9 basic plus 21 hard entries make 30; this checks the typed list itself before it is used as
    // the reference.
    ASSERT_EQ(hard.size(), 30u);
    ExpectTable(BlockRandomData::GetSharedInstance().shapeDataHard, hard);
}

// The printed colour is 0 throughout, since in this mode the colour is drawn separately from the
// shape. The first entry of a set matters most: it is the one a small draw returns.
TEST(BlockRandomData, DoubleCrossSetsAsPrinted) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    ExpectTable(data.shapeDataDoubleCrossEasy, {{".## / ##.", 4, 0},
                                                {"##. / .##", 4, 0},
                                                {"## / #. / #.", 4, 0},
                                                {"## / .# / .#", 4, 0},
                                                {"## / ##", 4, 0},
                                                {"### / .#.", 4, 0},
                                                {"# / # / #", 3, 0}});
    ExpectTable(data.shapeDataDoubleCrossNormal,
                {{"# / # / # / #", 4, 0}, {"### / .##", 5, 0}, {"### / ##.", 5, 0}});
    ExpectTable(data.shapeDataDoubleCrossHard, {{"#### / .#..", 5, 0},
                                                {"#### / ..#.", 5, 0},
                                                {"..## / ###.", 5, 0},
                                                {"##.. / .###", 5, 0},
                                                {"### / .#. / .#.", 5, 0},
                                                {"..# / ### / .#.", 5, 0},
                                                {".#. / ### / #..", 5, 0},
                                                {".#. / ### / .#.", 5, 0}});
}

TEST(BlockRandomData, PaletteFromHexTexts) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    const std::array<std::array<int, 3>, 9> rgb{{{0x29, 0xd5, 0xb1},
                                                 {0x48, 0xbe, 0xe1},
                                                 {0xe3, 0x64, 0x59},
                                                 {0x92, 0xdc, 0x61},
                                                 {0xee, 0x69, 0x83},
                                                 {0x44, 0xcb, 0x89},
                                                 {0xf4, 0x95, 0x54},
                                                 {0xff, 0xc6, 0x51},
                                                 {0x7b, 0x8e, 0xd2}}};
    for (std::size_t k = 0; k < rgb.size(); ++k) {
        // Each hex byte is divided by 255, so 0x29, which is 41, becomes about 0.161.
        EXPECT_FLOAT_EQ(data.shapeColors[k].r, static_cast<float>(rgb[k][0]) / 255.0f) << k;
        EXPECT_FLOAT_EQ(data.shapeColors[k].g, static_cast<float>(rgb[k][1]) / 255.0f) << k;
        EXPECT_FLOAT_EQ(data.shapeColors[k].b, static_cast<float>(rgb[k][2]) / 255.0f) << k;
        EXPECT_FLOAT_EQ(data.shapeColors[k].a, 1.0f) << k;
    }
}

TEST(BlockRandomData, MatrixSquareNormalIsTheUnturnedEntry) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    int color = -1;
    const IntMatrix& small = data.GetMatrixSquareNormal(ShapeType::Small, color);
    // Compares addresses, not contents: the method must return a reference to the catalogue entry
    // and no copy.
    EXPECT_EQ(&small, &data.shapeData[0].matrix);
    EXPECT_EQ(color, 7);
    const IntMatrix& l3 = data.GetMatrixSquareNormal(ShapeType::L3, color);
    EXPECT_EQ(MatrixToRows(l3), "### / #.. / #..");
    EXPECT_EQ(color, 1);
}

// Builds the draw settings by hand, so these tests do not depend on the current remote config. The
// newbie score is fixed at 300, so points below 300 give a newbie draw. changeSkin is left at its
// default.
DifficultyInput Input(GameMode mode, int points, bool ios, int difficulty = 1, int rotate = 2) {
    DifficultyInput in;
    in.gameMode = mode;
    in.pointsScored = points;
    in.newbieScore = 300;
    in.difficulty = difficulty;
    in.difficultyRotate = rotate;
    in.difficultyIOS = ios;
    return in;
}

// The draw, worked out step by step on a second generator with the same seed: the table position (or set
// and position), the colour, then the turn by the catalogue's rule applied to the unturned entry.
IntMatrix DrawnByThePlainRule(const BlockRandomData& data, bool isSmall, bool ignoreBig3x3,
                              const DifficultyInput& in, engine::Rng& rng) {
    const ShapeEntry* entry = nullptr;
    // A small draw in hard mode takes position 0 without using a number from the generator.
    // Drawing one here anyway would put the two generators out of step.
    if (in.gameMode == GameMode::Hard) {
        entry = &data.shapeDataHard[static_cast<std::size_t>(
            isSmall ? 0 : rng.Range(0, static_cast<int>(data.shapeDataHard.size())))];
    } else if (in.gameMode == GameMode::DoubleCross) {
        // The set is drawn first, even for a small piece, so a small draw still uses the generator
        // here.
        const std::vector<ShapeEntry>& set = data.GetShapeDataDoubleCross(rng);
        entry = &set[static_cast<std::size_t>(isSmall ? 0 : rng.Range(0, static_cast<int>(set.size())))];
    } else {
        int position = 0;
        if (!isSmall) {
            // A rejected 3x3 square means a complete new draw from the table, so it uses further
            // numbers. The rule applies only to the basic table; hard and double cross draws take
            // no notice of the flag.
            do {
                position = data.GetRandIndexShapeData(in, rng);
            } while (ignoreBig3x3 && position == static_cast<int>(ShapeType::SquareX3));
        }
        entry = &data.shapeData[static_cast<std::size_t>(position)];
    }
    // The colour comes between the position and the turn. Its value is not compared, but the
    // number must still be taken, or the turn and all later draws would shift.
    if (in.gameMode == GameMode::DoubleCross) (void)rng.Range(0, 3);
    // A turn is drawn even for shapes that look the same in all four positions, such as the single
    // cell.
    return *BlockRandomData::GetRotatedMatrix(rng.Range(0, 4), entry->matrix);
}

TEST(BlockRandomData, SeededDrawsReplayThePlainRuleInEveryMode) {
    engine::LogCapture quiet;
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    for (const GameMode mode :
         {GameMode::Classic, GameMode::CanRotate, GameMode::Hard, GameMode::DoubleCross}) {
        for (const bool ios : {false, true}) {
            for (const std::uint32_t seed : {1u, 7u, 2024u}) {
                engine::Rng drawn(seed);
                engine::Rng plain(seed);
                // 1000 points are past the newbie score, so Classic uses difficulty 3 and
                // CanRotate the default rotate difficulty of 2.
                const DifficultyInput in = Input(mode, 1000, ios, 3);
                for (int k = 0; k < 300; ++k) {
                    // The two flags have periods 7 and 3, so within 21 draws they occur alone,
                    // together and not at all.
                    const bool isSmall = k % 7 == 0;
                    const bool ignoreBig = k % 3 == 0;
                    int color = 0;
                    const IntMatrix got = data.GetRandomShapeData(isSmall, color, ignoreBig, in, drawn);
                    const IntMatrix expected = DrawnByThePlainRule(data, isSmall, ignoreBig, in, plain);
                    // Stops at the first mismatch, because once the generators disagree the draws
                    // after it mean little.
                    ASSERT_EQ(MatrixToRows(got), MatrixToRows(expected))
                        << "mode " << static_cast<int>(mode) << " seed " << seed << " draw " << k;
                }
                // Both generators took the same numbers: the next ones agree.
                EXPECT_EQ(drawn.Range(0, 1 << 30), plain.Range(0, 1 << 30));
            }
        }
    }
}

// The stored turns must equal those computed by GetRotatedMatrix, turn 0 included, so that a
// stored matrix can stand in for a computed one.
TEST(BlockRandomData, EveryEntryKeepsItsFourTurnsByTheCatalogueRule) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    for (const std::vector<ShapeEntry>* table :
         {&data.shapeData, &data.shapeDataSmall, &data.shapeDataHard, &data.shapeDataDoubleCrossEasy,
          &data.shapeDataDoubleCrossNormal, &data.shapeDataDoubleCrossHard})
        for (const ShapeEntry& entry : *table)
            for (int turn = 0; turn < 4; ++turn)
                EXPECT_EQ(entry.turned[static_cast<std::size_t>(turn)],
                          *BlockRandomData::GetRotatedMatrix(turn, entry.matrix))
                    << MatrixToRows(entry.matrix) << " turn " << turn;
}

TEST(BlockRandomData, CurrentConfigGivesTheCompiledDefaults) {
    // The config values are static and other tests may change them, so they are reset before being
    // read.
    FirebaseRemoteConfig::ResetToDefaults();
    const DifficultyInput in = DifficultyInput::FromCurrentConfig(GameMode::CanRotate, 450);
    EXPECT_EQ(in.gameMode, GameMode::CanRotate);
    EXPECT_EQ(in.pointsScored, 450);
    EXPECT_EQ(in.newbieScore, 300);
    EXPECT_EQ(in.difficulty, 1);
    EXPECT_EQ(in.difficultyRotate, 2);
    EXPECT_TRUE(in.difficultyIOS);
    EXPECT_FALSE(in.changeSkin);
    // 450 points are past the newbie score of 300, so CanRotate takes its level from
    // difficultyRotate, 2, and not from difficulty, 1.
    EXPECT_EQ(BlockRandomData::DifficultyLevel(in), 2);
}

TEST(BlockRandomData, DifficultyLevelByModeAndScore) {
    struct Case {
        GameMode mode;
        int points;
        int expected;
    };
    // The newbie limit is exclusive: 299 points give level 0, while 300 already give the
    // configured level. DailyMode and TimeMode stay at level 0 even at 5000 points.
    const std::vector<Case> cases = {
        {GameMode::Classic, 0, 0},      {GameMode::Classic, 299, 0},   {GameMode::Classic, 300, 1},
        {GameMode::CanRotate, 299, 0},  {GameMode::CanRotate, 300, 2}, {GameMode::Bomb, 5000, 1},
        {GameMode::DailyMode, 5000, 0}, {GameMode::TimeMode, 5000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockRandomData::DifficultyLevel(Input(c.mode, c.points, false)), c.expected)
            << static_cast<int>(c.mode) << " at " << c.points;
}

// Frequencies of basic-table positions over many draws.
std::array<double, 9> Frequencies(const std::function<int(engine::Rng&)>& draw, int n, std::uint32_t seed) {
    engine::Rng rng(seed);
    std::array<int, 9> counts{};
    for (int k = 0; k < n; ++k) {
        const int p = draw(rng);
        EXPECT_GE(p, 0);
        EXPECT_LT(p, 9);
        // EXPECT does not stop the function, so this check keeps a wrong position from writing
        // outside the array. ASSERT cannot be used here, as it needs a function that returns void.
        if (p >= 0 && p < 9) ++counts[static_cast<std::size_t>(p)];
    }
    std::array<double, 9> f{};
    for (std::size_t k = 0; k < 9; ++k) f[k] = static_cast<double>(counts[k]) / n;
    return f;
}

// Expected chances written as counts out of the table's size; tolerance of about four standard deviations.
void ExpectFrequencies(const std::array<double, 9>& f, const std::array<int, 9>& counts, int outOf, int n) {
    for (std::size_t k = 0; k < 9; ++k) {
        const double p = static_cast<double>(counts[k]) / outOf;
        // For a chance of 5 in 31 over 62000 draws, one standard deviation is about 0.0015, so the
        // allowed error is about 0.006. The small added term leaves room for rounding.
        const double tolerance = 4.0 * std::sqrt(p * (1.0 - p) / n) + 1e-9;
        // A position with no chance is checked exactly, so even one such draw fails.
        if (counts[k] == 0) {
            EXPECT_EQ(f[k], 0.0) << "position " << k << " must never be drawn";
        } else {
            EXPECT_NEAR(f[k], p, tolerance) << "position " << k;
        }
    }
}

// 62000 is 31 times 2000, so in a table of 31 each count stands for 2000 expected draws.
constexpr int kDraws = 62000;

TEST(BlockRandomDataStats, RangeTables) {
    engine::LogCapture quiet;  // each draw logs; keep the lines out of the test output
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    struct Table {
        const char* name;
        std::function<int(engine::Rng&)> draw;
        std::array<int, 9> counts;  // Small, I2, I3, I4, I5, L2, L3, SquareX3, SquareX2 out of 31
    };
    const std::vector<Table> tables = {
        {"Easy",
         [&](engine::Rng& r) { return data.GetRandIndexShapeDataEasy(r); },
         {4, 5, 5, 3, 2, 5, 3, 0, 4}},
        {"Normal",
         [&](engine::Rng& r) { return data.GetRandIndexShapeDataNormal(r); },
         {2, 3, 4, 4, 4, 4, 4, 1, 5}},
        {"Hard",
         [&](engine::Rng& r) { return data.GetRandIndexShapeDataHard(r); },
         {2, 3, 3, 4, 4, 4, 5, 2, 4}},
        {"VeryHard",
         [&](engine::Rng& r) { return data.GetRandIndexShapeDataVeryHard(r); },
         {2, 2, 2, 2, 4, 5, 6, 3, 5}},
    };
    for (const Table& t : tables) {
        // The helpers are shared by all four tables, so the trace adds the table's name to a
        // failure message.
        SCOPED_TRACE(t.name);
        int total = 0;
        for (int c : t.counts) total += c;
        // Guards the typed counts: a slip in one of them would otherwise look like a fault in the
        // draw.
        ASSERT_EQ(total, 31);
        ExpectFrequencies(Frequencies(t.draw, kDraws, 1234u), t.counts, 31, kDraws);
    }
}

TEST(BlockRandomDataStats, ListTables) {
    engine::LogCapture quiet;
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    // EasyiOS: 31 elements, SquareX3 once.
    ExpectFrequencies(
        Frequencies([&](engine::Rng& r) { return data.GetRandIndexShapeDataEasyiOS(r); }, kDraws, 99u),
        {2, 4, 4, 4, 2, 8, 4, 1, 2}, 31, kDraws);
    // NormaliOS: 19 elements.
    ExpectFrequencies(
        Frequencies([&](engine::Rng& r) { return data.GetRandIndexShapeDataNormaliOS(r); }, kDraws, 77u),
        {1, 2, 2, 2, 2, 4, 4, 1, 1}, 19, kDraws);
}

// 100 points are below the newbie score, so both draws are at level 0 and only the iOS flag
// decides the table. Position 7 is the 3x3 square, absent from the easy table and present once
// among the 31 elements of the iOS one.
TEST(BlockRandomDataStats, ClassicNewbieNeverSquareX3WithoutIosOneIn31With) {
    engine::LogCapture quiet;
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    const auto easy = Frequencies(
        [&](engine::Rng& r) { return data.GetRandIndexShapeData(Input(GameMode::Classic, 100, false), r); },
        kDraws, 5u);
    EXPECT_EQ(easy[7], 0.0);
    const auto ios = Frequencies(
        [&](engine::Rng& r) { return data.GetRandIndexShapeData(Input(GameMode::Classic, 100, true), r); },
        kDraws, 6u);
    EXPECT_NEAR(ios[7], 1.0 / 31.0, 4.0 * std::sqrt((1.0 / 31.0) * (30.0 / 31.0) / kDraws));
}

TEST(BlockRandomData, TableChoiceByLevelLogsTheTableName) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    struct Case {
        DifficultyInput in;
        const char* logged;
    };
    // Difficulty 1, 2 and 3 select the normal, hard and very hard tables, and an unknown value
    // such as 7 falls back to easy. With the iOS flag, level 0 gives the easy iOS table and level
    // 1 the normal iOS one. TimeMode stays easy at 9000 points.
    const std::vector<Case> cases = {
        {Input(GameMode::Classic, 0, false), "GetRandIndexShapeDataEasy"},
        {Input(GameMode::Classic, 300, false, 1), "GetRandIndexShapeDataNormal"},
        {Input(GameMode::Classic, 300, false, 2), "GetRandIndexShapeDataHard"},
        {Input(GameMode::Classic, 300, false, 3), "GetRandIndexShapeDataVeryHard"},
        {Input(GameMode::Classic, 300, false, 7), "GetRandIndexShapeDataEasy"},
        {Input(GameMode::CanRotate, 300, false, 1, 3), "GetRandIndexShapeDataVeryHard"},
        {Input(GameMode::Classic, 0, true), "GetRandIndexShapeDataEasyiOS"},
        {Input(GameMode::Classic, 300, true), "GetRandIndexShapeDataNormaliOS"},
        {Input(GameMode::TimeMode, 9000, true), "GetRandIndexShapeDataEasyiOS"},
    };
    for (const Case& c : cases) {
        // A new capture per case, so that the front line belongs to this draw and not to an
        // earlier one.
        engine::LogCapture log;
        engine::Rng rng(3);
        (void)data.GetRandIndexShapeData(c.in, rng);
        const std::vector<std::string> lines = log.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.front().find(c.logged), std::string::npos) << lines.front() << " vs " << c.logged;
        // "GetRandIndexShapeDataEasy" is also the start of "GetRandIndexShapeDataEasyiOS", so the
        // check above would accept either. Looking for the name followed by "i" rules out the iOS
        // table.
        EXPECT_EQ(lines.front().find(std::string(c.logged) + "i"), std::string::npos);
    }
}

TEST(BlockRandomData, NormalTableLogsItsDraw) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    engine::LogCapture log;
    engine::Rng rng(11);
    (void)data.GetRandIndexShapeDataNormal(rng);
    // The first line names the table and the second holds the number drawn.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("rand "), std::string::npos);
}

TEST(BlockRandomData, IgnoreBig3x3NeverYieldsSquareX3AtAnyLevel) {
    engine::LogCapture quiet;
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    engine::Rng rng(42);
    for (int level = 0; level <= 3; ++level)
        for (bool ios : {false, true})
            for (int k = 0; k < 3000; ++k) {
                int color = -1;
                const IntMatrix m = data.GetRandomShapeData(false, color, true,
                                                            Input(GameMode::Classic, 1000, ios, level), rng);
                // The 3x3 square is the only basic shape with nine cells, so the cell count
                // identifies it whatever its turn.
                EXPECT_NE(CountCells(m), 9) << "level " << level;
                EXPECT_EQ(color, 0);
            }
}

// The counterpart of the test before: without the flag the square must turn up. With 3 chances in
// 31 about 290 of the 3000 draws should be squares, so none at all would mean it is being dropped.
TEST(BlockRandomData, WithoutIgnoreSquareX3IsDrawnAtHardLevel) {
    engine::LogCapture quiet;
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    engine::Rng rng(42);
    int big = 0;
    for (int k = 0; k < 3000; ++k) {
        int color = -1;
        if (CountCells(data.GetRandomShapeData(false, color, false, Input(GameMode::Classic, 1000, false, 3),
                                               rng)) == 9)
            ++big;
    }
    EXPECT_GT(big, 0);
}

TEST(BlockRandomData, IsSmallInHardModeIsTheOneCellShape) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    engine::Rng rng(8);
    for (int k = 0; k < 50; ++k) {
        int color = -1;
        const IntMatrix m = data.GetRandomShapeData(true, color, false, Input(GameMode::Hard, 0, false), rng);
        EXPECT_EQ(MatrixToRows(m), "#");
        // The catalogue lists colour 7 for this shape, but the draw reports 0 as long as
        // changeSkin is not set.
        EXPECT_EQ(color, 0);
    }
}

// Small does not mean one cell in this mode: the draw picks a set, takes its first entry and turns
// it.
TEST(BlockRandomData, IsSmallInDoubleCrossIsPositionZeroOfTheChosenSet) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    // Every turn of the first entry of each set.
    std::vector<IntMatrix> allowed;
    for (const auto* set :
         {&data.shapeDataDoubleCrossEasy, &data.shapeDataDoubleCrossNormal, &data.shapeDataDoubleCrossHard})
        for (int t = 0; t < 4; ++t)
            allowed.push_back(*BlockRandomData::GetRotatedMatrix(t, (*set)[0].matrix));
    engine::Rng rng(8);
    int fourCells = 0;
    std::array<int, 3> colors{};
    const int n = 2000;
    for (int k = 0; k < n; ++k) {
        int color = -1;
        const IntMatrix m =
            data.GetRandomShapeData(true, color, false, Input(GameMode::DoubleCross, 0, false), rng);
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), m), allowed.end()) << MatrixToRows(m);
        // Must stop the test on a bad colour, because the value is used as an array index just
        // below.
        ASSERT_GE(color, 0);
        ASSERT_LT(color, 3);
        ++colors[static_cast<std::size_t>(color)];
        if (CountCells(m) == 4) ++fourCells;
    }
    // Easy and normal sets start with four-cell shapes (95 %); the hard set's first has five cells.
    EXPECT_NEAR(static_cast<double>(fourCells) / n, 0.95, 0.03);
    // Three colours over 2000 draws give about 667 each, so a floor of 500 catches a colour that
    // is missing or rare.
    for (int c : colors) EXPECT_GT(c, n / 4);
}

TEST(BlockRandomDataStats, DoubleCrossSetWeighting) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    engine::Rng rng(2024);
    std::array<int, 3> counts{};
    const int n = 40000;
    for (int k = 0; k < n; ++k) {
        const auto& set = data.GetShapeDataDoubleCross(rng);
        // The method returns a reference to one of the catalogue's own sets, so comparing
        // addresses shows which was chosen without looking at its shapes.
        if (&set == &data.shapeDataDoubleCrossEasy)
            ++counts[0];
        else if (&set == &data.shapeDataDoubleCrossNormal)
            ++counts[1];
        else if (&set == &data.shapeDataDoubleCrossHard)
            ++counts[2];
    }
    // Shows that the result was one of the three sets on each draw, since anything else would go
    // uncounted.
    EXPECT_EQ(counts[0] + counts[1] + counts[2], n);
    EXPECT_NEAR(counts[0] / static_cast<double>(n), 0.75, 0.01);
    EXPECT_NEAR(counts[1] / static_cast<double>(n), 0.20, 0.01);
    EXPECT_NEAR(counts[2] / static_cast<double>(n), 0.05, 0.005);
}

// The hard table holds exactly one shape of one cell and one of nine, so counting cells measures
// the chance of two single positions. At 1 in 30, each should come up about 1000 times in 30000
// draws, give or take 150.
TEST(BlockRandomDataStats, HardModeUniformOverThirtyEntries) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    engine::Rng rng(31);
    const int n = 30000;
    int ones = 0;
    int squareX3 = 0;
    for (int k = 0; k < n; ++k) {
        int color = -1;
        const IntMatrix m =
            data.GetRandomShapeData(false, color, false, Input(GameMode::Hard, 0, false), rng);
        const int cells = CountCells(m);
        if (cells == 1) ++ones;
        if (cells == 9) ++squareX3;
    }
    EXPECT_NEAR(ones / static_cast<double>(n), 1.0 / 30.0, 0.005);
    EXPECT_NEAR(squareX3 / static_cast<double>(n), 1.0 / 30.0, 0.005);
}

TEST(BlockRandomData, ColourFollowsTheSkinSwitchOutsideDoubleCross) {
    engine::LogCapture quiet;
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    DifficultyInput in = Input(GameMode::Classic, 0, false);
    // With the switch on, the draw passes on the catalogue's own colour, 7 for the single cell,
    // where the tests above get 0.
    in.changeSkin = true;
    engine::Rng rng(5);
    int color = -1;
    const IntMatrix m = data.GetRandomShapeData(true, color, false, in, rng);
    EXPECT_EQ(MatrixToRows(m), "#");
    EXPECT_EQ(color, 7);
}

TEST(BlockRandomDataStats, RandomColourUniform) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    engine::Rng rng(17);
    std::array<int, 9> counts{};
    const int n = 18000;
    for (int k = 0; k < n; ++k) {
        const ShapeColor c = data.GetRandomColor(rng);
        for (std::size_t i = 0; i < 9; ++i)
            if (c == data.shapeColors[i]) ++counts[i];
    }
    // An even draw gives about 2000 per colour out of 18000, and the tolerance allows roughly 216
    // either way.
    for (int c : counts) EXPECT_NEAR(c / static_cast<double>(n), 1.0 / 9.0, 0.012);
}

}  // namespace
}  // namespace blockhat
