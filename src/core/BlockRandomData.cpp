// The catalogue of square piece shapes and colours, and the rule that draws the next shape.
#include "core/BlockRandomData.h"

#include "core/MatrixTurns.h"
#include "core/ShapeText.h"
#include "engine/Log.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/VersionConfig.h"

#include <cassert>
#include <utility>

namespace blockhat {

namespace {

// A range table maps a draw r of 0..30 to a basic-table position: entry k covers the draws up to and
// including lastDraw[k] (after the previous entry's).
struct RangeEntry {
    int lastDraw;
    int position;
};

// Entries are tried in order and the first whose lastDraw is not below r wins, so a table must
// have rising lastDraw values and end at 30. With kEasyRanges and r = 9, entries 3 and 8 are
// passed over and 13 matches, giving position 2. If asserts are compiled out, an uncovered draw
// falls back to position 0.
template <std::size_t N>
int PickFromRanges(const std::array<RangeEntry, N>& table, int r) {
    for (const RangeEntry& e : table)
        if (r <= e.lastDraw) return e.position;
    assert(false && "range table does not cover the draw");
    return 0;
}

// The weight of a position is the gap to the previous lastDraw: {8, 1} covers draws 4 to 8, so
// position 1 has 5 chances in 31. Position 7 is left out, so this table cannot give SquareX3.
constexpr std::array<RangeEntry, 8> kEasyRanges{
    {{3, 0}, {8, 1}, {13, 2}, {16, 3}, {18, 4}, {23, 5}, {26, 6}, {30, 8}}};
// Here SquareX3 is possible, but only for draw 25, which is 1 chance in 31.
constexpr std::array<RangeEntry, 9> kNormalRanges{
    {{1, 0}, {4, 1}, {8, 2}, {12, 3}, {16, 4}, {20, 5}, {24, 6}, {25, 7}, {30, 8}}};
// SquareX3 takes draws 25 and 26, so 2 chances in 31.
constexpr std::array<RangeEntry, 9> kHardRanges{
    {{1, 0}, {4, 1}, {7, 2}, {11, 3}, {15, 4}, {19, 5}, {24, 6}, {26, 7}, {30, 8}}};
// The weight moves to larger shapes: L3 covers draws 17 to 22 (6 in 31) and SquareX3 covers 23 to
// 25 (3 in 31), while I2, I3 and I4 keep 2 draws each.
constexpr std::array<RangeEntry, 9> kVeryHardRanges{
    {{1, 0}, {3, 1}, {5, 2}, {7, 3}, {11, 4}, {16, 5}, {22, 6}, {25, 7}, {30, 8}}};

// Upper and lower case are both read: 'd' gives 'd' - 'a' + 10 = 13. Without asserts a bad
// character counts as 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    assert(false && "not a hexadecimal digit");
    return 0;
}

}  // namespace

engine::Color ColorFromHexText(std::string_view rrggbb) {
    assert(rrggbb.size() == 6 && "a colour text has six hexadecimal digits");
    // Reads the two digits starting at `at` and scales 0..255 to 0..1. For "29d5b1", channel(0)
    // reads "29": 2 * 16 + 9 = 41, and 41 / 255 is about 0.16. It reads at + 1 as well, which is
    // why the length of six is a precondition.
    auto channel = [&](std::size_t at) {
        return static_cast<float>(HexDigit(rrggbb[at]) * 16 + HexDigit(rrggbb[at + 1])) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), 1.0f};
}

// The body must read the member `matrix`, because `shape` has already been moved from. The loop
// asks for turns 0 to 3, the values for which the catalogue rule gives a matrix, so the optional
// can be dereferenced directly.
ShapeEntry::ShapeEntry(IntMatrix shape, int color) : matrix(std::move(shape)), blockColor(color) {
    for (std::size_t turn = 0; turn < turned.size(); ++turn)
        turned[turn] = *TurnByCatalogRule(static_cast<int>(turn), matrix);
}

// Takes a copy of the values at the moment of the call, so a later change of the remote
// configuration reaches a draw only through a new DifficultyInput.
DifficultyInput DifficultyInput::FromCurrentConfig(GameMode mode, int points) {
    DifficultyInput in;
    in.gameMode = mode;
    in.pointsScored = points;
    in.newbieScore = FirebaseRemoteConfig::newbieScore;
    in.difficulty = FirebaseRemoteConfig::difficulty;
    in.difficultyRotate = FirebaseRemoteConfig::difficultyRotate;
    in.difficultyIOS = FirebaseRemoteConfig::difficultyIOS;
    in.changeSkin = VersionConfig::CHANGE_SKIN;
    return in;
}

BlockRandomData::BlockRandomData() {
    // The order is part of the contract: an entry's position is its ShapeType value, and the range
    // tables and the iOS lists store these positions as plain numbers. Moving an entry silently
    // changes what those tables draw.
    shapeData = {
        {MatrixFromRows({"#"}), 7},                      // Small
        {MatrixFromRows({"#", "#"}), 8},                 // I2
        {MatrixFromRows({"#", "#", "#"}), 6},            // I3
        {MatrixFromRows({"#", "#", "#", "#"}), 2},       // I4
        {MatrixFromRows({"#", "#", "#", "#", "#"}), 8},  // I5
        {MatrixFromRows({"##", "#."}), 5},               // L2
        {MatrixFromRows({"###", "#..", "#.."}), 1},      // L3
        {MatrixFromRows({"###", "###", "###"}), 2},      // SquareX3
        {MatrixFromRows({"##", "##"}), 1},               // SquareX2
    };
    shapeDataSmall = {{MatrixFromRows({"#"}), 7}};

    // Copied after shapeData is filled, so the one-cell shape is at position 0 here too, where
    // GetRandomShapeData looks when isSmall is set. The extra shapes then take positions 9 to 29.
    shapeDataHard = shapeData;
    const std::vector<ShapeEntry> hardOnly = {
        {MatrixFromRows({".#", "#."}), 3},           // 9
        {MatrixFromRows({"#.#"}), 4},                // 10
        {MatrixFromRows({"#.#", "#.#"}), 5},         // 11
        {MatrixFromRows({"##", "#.", "#."}), 4},     // 12
        {MatrixFromRows({"##", ".#", ".#"}), 4},     // 13
        {MatrixFromRows({".#.", "#.#", ".#."}), 6},  // 14
        {MatrixFromRows({"###", ".#."}), 3},         // 15
        {MatrixFromRows({".##", "##."}), 0},         // 16
        {MatrixFromRows({"##.", ".##"}), 0},         // 17
        {MatrixFromRows({"..##", "###."}), 0},       // 18
        {MatrixFromRows({"##..", ".###"}), 0},       // 19
        {MatrixFromRows({".#.", "###", ".#."}), 7},  // 20
        {MatrixFromRows({"###", ".#.", ".#."}), 0},  // 21
        {MatrixFromRows({"###", ".##"}), 1},         // 22
        {MatrixFromRows({"###", "##."}), 1},         // 23
        {MatrixFromRows({"..#", "###", ".#."}), 0},  // 24
        {MatrixFromRows({"#..", "###", ".#."}), 0},  // 25
        {MatrixFromRows({".#.", "###", "#.."}), 0},  // 26
        {MatrixFromRows({"####", ".#.."}), 1},       // 27
        {MatrixFromRows({"####", "..#."}), 1},       // 28
        {MatrixFromRows({"###", "#.#"}), 1},         // 29
    };
    shapeDataHard.insert(shapeDataHard.end(), hardOnly.begin(), hardOnly.end());

    // The colour 0 in the three double-cross sets is not what a drawn piece gets:
    // GetRandomShapeData draws the colour separately in this mode.
    shapeDataDoubleCrossEasy = {
        {MatrixFromRows({".##", "##."}), 0},     {MatrixFromRows({"##.", ".##"}), 0},
        {MatrixFromRows({"##", "#.", "#."}), 0}, {MatrixFromRows({"##", ".#", ".#"}), 0},
        {MatrixFromRows({"##", "##"}), 0},       {MatrixFromRows({"###", ".#."}), 0},
        {MatrixFromRows({"#", "#", "#"}), 0},
    };
    shapeDataDoubleCrossNormal = {
        {MatrixFromRows({"#", "#", "#", "#"}), 0},
        {MatrixFromRows({"###", ".##"}), 0},
        {MatrixFromRows({"###", "##."}), 0},
    };
    shapeDataDoubleCrossHard = {
        {MatrixFromRows({"####", ".#.."}), 0},      {MatrixFromRows({"####", "..#."}), 0},
        {MatrixFromRows({"..##", "###."}), 0},      {MatrixFromRows({"##..", ".###"}), 0},
        {MatrixFromRows({"###", ".#.", ".#."}), 0}, {MatrixFromRows({"..#", "###", ".#."}), 0},
        {MatrixFromRows({".#.", "###", "#.."}), 0}, {MatrixFromRows({".#.", "###", ".#."}), 0},
    };

    constexpr std::array<std::string_view, 9> kColorTexts{"29d5b1", "48bee1", "e36459", "92dc61", "ee6983",
                                                          "44cb89", "f49554", "ffc651", "7b8ed2"};
    // The text at position i becomes shapeColors[i], so the order of the texts fixes the colour
    // indices and their number must not exceed the array's nine places.
    for (std::size_t i = 0; i < kColorTexts.size(); ++i) shapeColors[i] = ColorFromHexText(kColorTexts[i]);
}

const BlockRandomData& BlockRandomData::GetSharedInstance() {
    // A function-local static is built once, on the first call, and the language makes that first
    // construction thread-safe.
    static const BlockRandomData sharedInstance;
    return sharedInstance;
}

// Drawing a shape, by mode:
//  Hard: shapeDataHard, position 0 when isSmall, else uniform over 30.
//  DoubleCross: b uniform over 20 picks the set (easy b < 15, normal b < 19, else hard); position 0
//    when isSmall, else uniform over the set.
//  Others: shapeData, position 0 when isSmall, else GetRandIndexShapeData, drawn again while it gives
//    SquareX3 and ignoreBig3x3 is set.
// Colour: uniform over 3 in DoubleCross; else the entry's colour with CHANGE_SKIN, or 0.
// The result is the entry turned by r uniform over 4.
IntMatrix BlockRandomData::GetRandomShapeData(bool isSmall, int& colorIdx, bool ignoreBig3x3,
                                              const DifficultyInput& input, engine::Rng& rng) const {
    const ShapeEntry* entry = nullptr;
    if (input.gameMode == GameMode::Hard) {
        // The upper bound of Range is exclusive for integers, so the size can be passed as it is:
        // 30 entries give positions 0 to 29.
        const int position = isSmall ? 0 : rng.Range(0, static_cast<int>(shapeDataHard.size()));
        entry = &shapeDataHard[static_cast<std::size_t>(position)];
    } else if (input.gameMode == GameMode::DoubleCross) {
        // The set is drawn even when isSmall is set, so a one-cell request still uses up a number
        // of the random sequence here.
        const std::vector<ShapeEntry>& set = GetShapeDataDoubleCross(rng);
        const int position = isSmall ? 0 : rng.Range(0, static_cast<int>(set.size()));
        entry = &set[static_cast<std::size_t>(position)];
    } else {
        int position = 0;
        if (!isSmall) {
            position = GetRandIndexShapeData(input, rng);
            // Redrawing keeps the relative weights of the other positions. The loop can end
            // because each of the six tables also holds positions other than SquareX3.
            while (ignoreBig3x3 && position == static_cast<int>(ShapeType::SquareX3))
                position = GetRandIndexShapeData(input, rng);
        }
        entry = &shapeData[static_cast<std::size_t>(position)];
    }

    // The caller's variable is overwritten on every path, so it need not be initialised; 0 stays
    // when CHANGE_SKIN is off outside DoubleCross.
    colorIdx = 0;
    if (input.gameMode == GameMode::DoubleCross) {
        colorIdx = rng.Range(0, 3);
    } else if (input.changeSkin) {
        colorIdx = entry->blockColor;
    }

    // The turn is drawn for symmetric shapes as well, where several turns look the same. The
    // returned matrix is a copy, so the caller may change it without touching the shared
    // catalogue.
    const int turn = rng.Range(0, 4);
    return entry->turned[static_cast<std::size_t>(turn)];
}

// The reference points into this catalogue's shapeData and lives as long as the catalogue does;
// copy it before changing it.
const IntMatrix& BlockRandomData::GetMatrixSquareNormal(ShapeType shapeType, int& colorIdx) const {
    const ShapeEntry& entry = shapeData[static_cast<std::size_t>(shapeType)];
    colorIdx = entry.blockColor;
    return entry.matrix;
}

int BlockRandomData::DifficultyLevel(const DifficultyInput& input) {
    // Mode is tested before score, so daily and time modes stay at level 0 however high the score.
    // Elsewhere the limit itself already counts as past it: with newbieScore 300, 299 points give
    // level 0 and 300 points give the configured difficulty.
    if (IsDailyOrTimeMode(input.gameMode)) return 0;
    if (input.pointsScored < input.newbieScore) return 0;
    return input.gameMode == GameMode::CanRotate ? input.difficultyRotate : input.difficulty;
}

int BlockRandomData::GetRandIndexShapeData(const DifficultyInput& input, engine::Rng& rng) const {
    const int level = DifficultyLevel(input);
    // With this switch on, levels 1, 2 and 3 are not told apart: anything but 0 uses the normal
    // iOS list.
    if (input.difficultyIOS)
        return level == 0 ? GetRandIndexShapeDataEasyiOS(rng) : GetRandIndexShapeDataNormaliOS(rng);
    switch (level) {
        case 1:
            return GetRandIndexShapeDataNormal(rng);
        case 2:
            return GetRandIndexShapeDataHard(rng);
        case 3:
            return GetRandIndexShapeDataVeryHard(rng);
        // Level 0 lands here, and so does a configured value outside 1 to 3, so an unexpected
        // remote number gives the easy table instead of failing.
        default:
            return GetRandIndexShapeDataEasy(rng);
    }
}

int BlockRandomData::GetRandIndexShapeDataEasy(engine::Rng& rng) const {
    engine::Log::Debug("GetRandIndexShapeDataEasy");
    // The exclusive bound 31 gives draws 0 to 30, exactly what the range tables cover; the two
    // must be changed together.
    return PickFromRanges(kEasyRanges, rng.Range(0, 31));
}

int BlockRandomData::GetRandIndexShapeDataNormal(engine::Rng& rng) const {
    engine::Log::Debug("GetRandIndexShapeDataNormal");
    const int r = rng.Range(0, 31);
    engine::Log::Debug(fmt::format("rand {}", r));
    return PickFromRanges(kNormalRanges, r);
}

int BlockRandomData::GetRandIndexShapeDataHard(engine::Rng& rng) const {
    engine::Log::Debug("GetRandIndexShapeDataHard");
    const int r = rng.Range(0, 31);
    engine::Log::Debug(fmt::format("rand {}", r));
    return PickFromRanges(kHardRanges, r);
}

int BlockRandomData::GetRandIndexShapeDataVeryHard(engine::Rng& rng) const {
    engine::Log::Debug("GetRandIndexShapeDataVeryHard");
    const int r = rng.Range(0, 31);
    engine::Log::Debug(fmt::format("rand {}", r));
    return PickFromRanges(kVeryHardRanges, r);
}

int BlockRandomData::GetRandIndexShapeDataEasyiOS(engine::Rng& rng) const {
    engine::Log::Debug("GetRandIndexShapeDataEasyiOS");
    // A position's weight is how often it is repeated in the list: L2 (5) appears 8 times in 31
    // entries, SquareX3 (7) once.
    return kEasyiOSList[static_cast<std::size_t>(rng.Range(0, static_cast<int>(kEasyiOSList.size())))];
}

int BlockRandomData::GetRandIndexShapeDataNormaliOS(engine::Rng& rng) const {
    engine::Log::Debug("GetRandIndexShapeDataNormaliOS");
    // The list has 19 entries with a single 7, so SquareX3 comes up once in 19 draws, against once
    // in 31 in the easy iOS list.
    return kNormaliOSList[static_cast<std::size_t>(rng.Range(0, static_cast<int>(kNormaliOSList.size())))];
}

std::optional<IntMatrix> BlockRandomData::GetRotatedMatrix(int rotate, const IntMatrix& matrix) {
    return TurnByCatalogRule(rotate, matrix);
}

const std::vector<ShapeEntry>& BlockRandomData::GetShapeDataDoubleCross(engine::Rng& rng) const {
    // Of the 20 values, 0 to 14 give the easy set, 15 to 18 the normal one and 19 the hard one.
    const int b = rng.Range(0, 20);
    if (b < 15) return shapeDataDoubleCrossEasy;
    if (b < 19) return shapeDataDoubleCrossNormal;
    return shapeDataDoubleCrossHard;
}

ShapeColor BlockRandomData::GetRandomColor(engine::Rng& rng) const {
    return shapeColors[static_cast<std::size_t>(rng.Range(0, static_cast<int>(shapeColors.size())))];
}

}  // namespace blockhat
