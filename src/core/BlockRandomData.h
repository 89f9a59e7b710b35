// The catalogue of square piece shapes and colours, and the rule that draws the next shape.
#pragma once

#include "core/GameMode.h"
#include "core/Grid.h"
#include "engine/Math.h"
#include "engine/Random.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace blockhat {

// One catalogue entry: a shape and its colour index (the saved piece record holds the same two values).
struct ShapeEntry {
    IntMatrix matrix;
    int blockColor = 0;
    // The shape after each of the draw's four turns (BlockRandomData::GetRotatedMatrix), made once here so
    // that a draw only copies one.
    std::array<IntMatrix, 4> turned;
    ShapeEntry(IntMatrix shape, int color);
};

// A colour of the palette (engine colour, components 0..1).
using ShapeColor = engine::Color;

// Parses six hexadecimal digits "rrggbb" into an opaque colour. Bad text is a programmer mistake (assert).
[[nodiscard]] engine::Color ColorFromHexText(std::string_view rrggbb);

// What a draw reads from the running game: the mode, the score, the remote difficulty values
// ("NewbieScore", "Difficulty", "DifficultyRotate", "DifficultyIOS", compiled defaults here) and the
// colour build switch.
struct DifficultyInput {
    GameMode gameMode = GameMode::Classic;
    int pointsScored = 0;
    int newbieScore = 300;
    int difficulty = 1;
    int difficultyRotate = 2;
    bool difficultyIOS = true;
    bool changeSkin = false;

    // The mode and score given, the remote values from FirebaseRemoteConfig, the switch from VersionConfig.
    [[nodiscard]] static DifficultyInput FromCurrentConfig(GameMode mode, int pointsScored);
};

class BlockRandomData {
  public:
    // Positions of the basic table.
    enum class ShapeType {
        Small = 0,
        I2 = 1,
        I3 = 2,
        I4 = 3,
        I5 = 4,
        L2 = 5,
        L3 = 6,
        SquareX3 = 7,
        SquareX2 = 8
    };

    BlockRandomData();

    // The process-wide catalogue, built on first use; it never changes afterwards.
    [[nodiscard]] static const BlockRandomData& GetSharedInstance();

    std::vector<ShapeEntry> shapeData;       // the basic table, 9 entries in ShapeType order
    std::vector<ShapeEntry> shapeDataBig;    // never filled
    std::vector<ShapeEntry> shapeDataSmall;  // the 1x1 shape, colour 7
    std::vector<ShapeEntry> shapeDataHard;   // the 9 basic entries, then the 21 hard entries
    std::vector<ShapeEntry> shapeDataDoubleCrossEasy;
    std::vector<ShapeEntry> shapeDataDoubleCrossNormal;
    std::vector<ShapeEntry> shapeDataDoubleCrossHard;
    std::array<ShapeColor, 9> shapeColors;
    std::vector<ShapeColor> randomShapeColors;  // empty

    // A new shape for the tray, already turned at random, and its colour index (see the .cpp for the rule).
    [[nodiscard]] IntMatrix GetRandomShapeData(bool isSmall, int& colorIdx, bool ignoreBig3x3,
                                               const DifficultyInput& input, engine::Rng& rng) const;

    // The basic entry's own matrix, not turned, and its colour index.
    [[nodiscard]] const IntMatrix& GetMatrixSquareNormal(ShapeType shapeType, int& colorIdx) const;

    // The difficulty level of a draw from the basic table: 0 (easiest) in daily and time modes and
    // below "NewbieScore" points, else "DifficultyRotate" in rotate mode and "Difficulty" otherwise.
    [[nodiscard]] static int DifficultyLevel(const DifficultyInput& input);

    // A basic-table position for the current difficulty, from one of the six tables below.
    [[nodiscard]] int GetRandIndexShapeData(const DifficultyInput& input, engine::Rng& rng) const;
    [[nodiscard]] int GetRandIndexShapeDataEasy(engine::Rng& rng) const;
    [[nodiscard]] int GetRandIndexShapeDataNormal(engine::Rng& rng) const;
    [[nodiscard]] int GetRandIndexShapeDataHard(engine::Rng& rng) const;
    [[nodiscard]] int GetRandIndexShapeDataVeryHard(engine::Rng& rng) const;
    [[nodiscard]] int GetRandIndexShapeDataEasyiOS(engine::Rng& rng) const;
    [[nodiscard]] int GetRandIndexShapeDataNormaliOS(engine::Rng& rng) const;

    // The catalogue's turn by 0..3 (0 unchanged, 1 half turn, 2 clockwise, 3 counter-clockwise);
    // no matrix for any other value.
    [[nodiscard]] static std::optional<IntMatrix> GetRotatedMatrix(int rotate, const IntMatrix& matrix);

    // One of the three double-cross sets: easy 15/20, normal 4/20, hard 1/20.
    [[nodiscard]] const std::vector<ShapeEntry>& GetShapeDataDoubleCross(engine::Rng& rng) const;

    // A uniformly chosen colour of the palette.
    [[nodiscard]] ShapeColor GetRandomColor(engine::Rng& rng) const;

    // The fixed position lists of the two alternative tables.
    static constexpr std::array<int, 31> kEasyiOSList{0, 0, 1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 5, 5, 2, 2,
                                                      2, 2, 3, 3, 3, 3, 4, 4, 6, 6, 6, 6, 8, 8, 7};
    static constexpr std::array<int, 19> kNormaliOSList{0, 1, 1, 5, 5, 5, 5, 2, 2, 3,
                                                        3, 4, 4, 6, 6, 6, 6, 8, 7};
};

}  // namespace blockhat
