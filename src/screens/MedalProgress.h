// The medal ladder of the ranking table: a score's medal index, its segment, and the look of the medal bar
// at the start of a game.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blockhat {

// The six score thresholds T0..T5 (increasing) of the ranking table.
struct MedalThresholds {
    MedalThresholds() = default;
    explicit MedalThresholds(std::array<int, 6> values) : t(values) {}
    std::array<int, 6> t{};
};

// Entries separated by "|", fields by ","; empty pieces stay.
[[nodiscard]] std::vector<std::vector<std::string>> SplitRankingsInfo(std::string_view text);
// Field 1 of entries 0..5 as integers; absent when there are fewer than six entries, a field is missing or
// is not an integer, or the thresholds do not increase.
[[nodiscard]] std::optional<MedalThresholds> ThresholdsFromTable(
    const std::vector<std::vector<std::string>>& table);

// 0 for s <= T0, k for T(k-1) < s <= Tk (k = 1..5), 6 above T5.
[[nodiscard]] int MedalIndex(int score, const MedalThresholds& th);
// Medal index + 1, at most 6.
[[nodiscard]] int NextMedalIndex(int score, const MedalThresholds& th);
// Segment start: 0 for medal 0, T(m-1) otherwise (T5 for medal 6).
[[nodiscard]] int SegmentStart(int score, const MedalThresholds& th);
// Segment length: T0 for medal 0, Tm - T(m-1) for 1..5, T5 - T4 for medal 6.
[[nodiscard]] int SegmentLength(int score, const MedalThresholds& th);
// Segment end: Tm, at most T5.
[[nodiscard]] int SegmentEnd(int score, const MedalThresholds& th);

// What the medal bar shows at the start of a game with score s and best score b.
struct MedalBarLook {
    int currentMedal = 0;        // lit picture of medalCurrent
    bool highestVisible = true;  // medalHighest shown (at scale 1)
    int highestMedal = 0;        // unlit picture of medalHighest
    bool markerVisible = false;  // the high-score marker
    float markerPercent = 0.0f;  // its place along the bar
    bool nextVisible = false;    // medalNext shown (lit, tinted grey)
    int nextMedal = 0;           // its picture when shown
    float fillPercent = 0.0f;    // the bar's fill
    float currentLevel = 0.0f;   // points the whole bar stands for
    float currentLevel1 = 0.0f;  // score at the bar's end
    bool operator==(const MedalBarLook&) const = default;
};

// The six steps of the medal bar, as values (CanvasMainGame::InitProgressBarValue applies them).
[[nodiscard]] MedalBarLook ComputeMedalBarLook(int score, int best, const MedalThresholds& th);

}  // namespace blockhat
