// The score rules around a placement: best scores by board kind and mode, leaderboard ids, the
// board-clear bonus, reward checkpoints, board shake by line count and the count-up of score texts.
#pragma once

#include "core/GameMode.h"
#include "engine/render/AudioOutput.h"
#include "persistence/GameData.h"

#include <optional>
#include <string>

namespace blockhat {

// The stored best of a board kind and mode: time, daily and None share the classic field, and the hex
// double-cross game shares the hex classic field.
[[nodiscard]] int GetBestScoreOf(const GameData& data, bool isHex, GameMode mode);
// Raises the stored best of the board kind and mode to value; a lower value changes nothing.
void StoreBestScore(GameData& data, bool isHex, GameMode mode, int value);

// The leaderboard of a board kind and mode (the square tables are indexed by bestScoreIndex). Empty
// when the configuration holds no id there.
[[nodiscard]] std::string LeaderboardIdFor(bool isHex, GameMode mode, int bestScoreIndex);

// The board-clear bonus is paid when the placement cleared lines (clearedPoints > 0) and left the board
// empty, outside double-cross, daily and time modes and outside tutorials.
[[nodiscard]] bool BoardClearBonusApplies(GameMode mode, int clearedPoints, bool boardEmpty, bool tutorial);

// One reward segment: it starts at `start` and needs `toComplete` points.
struct CheckPoint {
    int start = 0;
    int toComplete = 0;
    CheckPoint() = default;
    CheckPoint(int startValue, int toCompleteValue) : start(startValue), toComplete(toCompleteValue) {}
    friend bool operator==(const CheckPoint&, const CheckPoint&) = default;
};
// The next segment when the score reaches the end of this one (one segment at most per placement;
// the new one needs bonusGiftCheckPoint points); nothing while the end is not reached.
[[nodiscard]] std::optional<CheckPoint> AdvanceCheckPoint(int pointsScored, CheckPoint current,
                                                          int bonusGiftCheckPoint);

// score + points, held at the largest score instead of overflowing, and never below 0.
[[nodiscard]] int AddScore(int score, int points);

// The shake and haptic tap of a placement that cleared numCombo lines.
struct LineShake {
    bool tap = false;  // a haptic tap is played
    engine::HapticStrength haptic = engine::HapticStrength::Light;
    float strength = 0.0f;  // position shake of the board; 0 for none
};
[[nodiscard]] LineShake LineShakeFor(int numCombo);
// The shake lasts 0.3 s with vibrato 25 and randomness 14, fading out.
inline constexpr float kLineShakeSeconds = 0.3f;
inline constexpr int kLineShakeVibrato = 25;
inline constexpr float kLineShakeRandomness = 14.0f;

// The value a count-up text shows after `elapsed` of `duration` seconds: the integer nearest to
// from + (to - from) x elapsed / duration, and `to` once elapsed reaches duration.
[[nodiscard]] int CountUpValue(int from, int to, float elapsed, float duration);
// A score as the game shows it (the build's number format is empty: plain digits).
[[nodiscard]] std::string FormatScore(int value);

// The combo picture set for a line count (2, 3, 4, and 5 for five or more), and a picture's path.
[[nodiscard]] int ComboPictureSet(int numCombo);
[[nodiscard]] std::string ComboPicturePath(int set, int variant);
inline constexpr int kComboPictureVariants = 2;

// The mode names the game screen shows.
[[nodiscard]] const char* GameModeTitle(GameMode mode);

}  // namespace blockhat
