// The score rules around a placement: best scores, leaderboard ids, bonus, checkpoints, shake, count-up.
#include "core/Scoring.h"

#include "services/VersionConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace blockhat {

namespace {

// Converts by number, not by name, so both enums must give a mode the same value; renumbering one
// alone would send scores to another mode's field.
persistence::GameMode Stored(GameMode mode) {
    return static_cast<persistence::GameMode>(static_cast<std::int32_t>(mode));
}

// An index outside the table, negative ones included, gives an empty string instead of an
// out-of-range read.
std::string Indexed(const std::vector<std::string>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

int GetBestScoreOf(const GameData& data, bool isHex, GameMode mode) {
    return isHex ? data.GetBestScoreHex(Stored(mode)) : data.GetBestScore1010(Stored(mode));
}

// The value is passed on without being compared to the stored best; keeping the higher one is left
// to the setters.
void StoreBestScore(GameData& data, bool isHex, GameMode mode, int value) {
    if (isHex)
        data.SetBestScoreHex(value, Stored(mode));
    else
        data.SetBestScore1010(value, Stored(mode));
}

std::string LeaderboardIdFor(bool isHex, GameMode mode, int bestScoreIndex) {
    if (isHex) {
        switch (mode) {
            case GameMode::CanRotate:
                return VersionConfig::KEYS_LEADERBOARD_HEX_ROTATE;
            case GameMode::Bomb:
                return VersionConfig::KEYS_LEADERBOARD_HEX_BOMB;
            case GameMode::Hard:
                return VersionConfig::KEYS_LEADERBOARD_HEX_HARD;
            // bestScoreIndex plays no part for hex, and modes without a case here, such as
            // DoubleCross and TimeMode, share the classic id.
            default:
                return VersionConfig::KEYS_LEADERBOARD_HEX_CLASSIC;
        }
    }
    switch (mode) {
        case GameMode::CanRotate:
            return Indexed(VersionConfig::KEYS_LEADERBOARD_1010_ROTATE, bestScoreIndex);
        case GameMode::Bomb:
            return Indexed(VersionConfig::KEYS_LEADERBOARD_1010_BOMB, bestScoreIndex);
        case GameMode::Hard:
            return Indexed(VersionConfig::KEYS_LEADERBOARD_1010_HARD, bestScoreIndex);
        // Double-cross and time have one id each, so bestScoreIndex is ignored for them.
        case GameMode::DoubleCross:
            return VersionConfig::KEYS_LEADERBOARD_1010_DOUBLE_CROSS;
        case GameMode::TimeMode:
            return VersionConfig::KEYS_LEADERBOARD_1010_TIME;
        // Modes not listed above, DailyMode among them, use the classic table.
        default:
            return Indexed(VersionConfig::KEYS_LEADERBOARD_1010_CLASSIC, bestScoreIndex);
    }
}

bool BoardClearBonusApplies(GameMode mode, int clearedPoints, bool boardEmpty, bool tutorial) {
    if (tutorial || clearedPoints <= 0 || !boardEmpty) return false;
    return !IsDailyOrTimeMode(mode) && mode != GameMode::DoubleCross;
}

std::optional<CheckPoint> AdvanceCheckPoint(int pointsScored, CheckPoint current, int bonusGiftCheckPoint) {
    // A segment of no points would pay on every placement: it takes the configured step.
    const std::int64_t toComplete = current.toComplete > 0 ? current.toComplete : bonusGiftCheckPoint;
    // With start 100 and toComplete 50 the end is 150: a score of 149 gives nothing, 150 opens the
    // next segment. An end beyond the int range cannot be reached by an int score, so it is not
    // narrowed below.
    const std::int64_t end = static_cast<std::int64_t>(current.start) + toComplete;  // may pass the int range
    if (pointsScored < end) return std::nullopt;
    // The new segment starts at the old end, not at the score, so surplus points carry over: a
    // score of 170 against an end of 150 already has 20 points in the new one.
    return CheckPoint(static_cast<int>(end), bonusGiftCheckPoint);
}

int AddScore(int score, int points) {
    // The sum is taken in 64 bits so that it can pass the int range before the clamp: 2147483647 +
    // 10 stays at 2147483647, and 5 + (-8) gives 0.
    const std::int64_t sum = static_cast<std::int64_t>(score) + points;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

LineShake LineShakeFor(int numCombo) {
    LineShake s;
    // No lines gives the default result: no tap and strength 0. One line taps with the default
    // Light haptic and leaves the board still; the shake begins at two.
    if (numCombo <= 0) return s;
    s.tap = true;
    if (numCombo == 1) return s;
    if (numCombo == 2) {
        s.strength = 0.3f;
    } else if (numCombo == 3) {
        s.haptic = engine::HapticStrength::Medium;
        s.strength = 0.5f;
    } else {
        // Reached with four lines or more.
        s.haptic = engine::HapticStrength::Heavy;
        s.strength = 0.7f;
    }
    return s;
}

int CountUpValue(int from, int to, float elapsed, float duration) {
    // Testing the duration first keeps the division below from dividing by zero, and returning to
    // directly makes the last value exact.
    if (duration <= 0.0f || elapsed >= duration) return to;
    // A negative elapsed is held at 0 and shows from. Counting from 100 to 200 with 0.25 of 0.5
    // seconds gone gives t = 0.5 and shows 150; halves round away from zero, so 2.5 shows as 3.
    const double t = std::max(0.0, static_cast<double>(elapsed) / static_cast<double>(duration));
    const double v = static_cast<double>(from) + static_cast<double>(to - from) * t;
    return static_cast<int>(std::lround(v));
}

std::string FormatScore(int value) {
    // The build's number format is empty, which means plain digits; a configured format would group them.
    if (VersionConfig::FORMAT_NUMBER.empty()) return fmt::format("{}", value);
    // The L option takes its digit grouping from the locale; FORMAT_NUMBER itself just picks the
    // branch.
    return fmt::format("{:L}", value);
}

int ComboPictureSet(int numCombo) {
    // One line maps to set 2 and seven lines to set 5, so the result stays within the four sets.
    return std::clamp(numCombo, 2, 5);
}

// Set 3 with variant 1 gives "Sprites/Combo/3_1". The arguments are not range-checked, so set
// should come from ComboPictureSet.
std::string ComboPicturePath(int set, int variant) {
    return fmt::format("Sprites/Combo/{}_{}", set, variant);
}

// The titles are string literals, so callers may keep the pointer and must not free it.
const char* GameModeTitle(GameMode mode) {
    switch (mode) {
        case GameMode::CanRotate:
            return "ROTATE MODE";
        case GameMode::Bomb:
            return "BOMB MODE";
        case GameMode::Hard:
            return "HARD MODE";
        case GameMode::DoubleCross:
            return "DOUBLE CROSS MODE";
        case GameMode::DailyMode:
            return "DAILY MODE";
        case GameMode::TimeMode:
            return "TIME MODE";
        default:
            return "CLASSIC MODE";
    }
}

}  // namespace blockhat
