// The ranking table read for the ranking pop-ups: each row's top percentage of players and its score
// threshold, and the top percentage a score belongs to.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace blockhat {

struct RankingLadder {
    static constexpr int kRows = 6;
    // Row k: the top percentage Pk and the score threshold Tk (thresholds rise from row to row).
    std::array<double, kRows> percent{};
    std::array<int, kRows> threshold{};

    // Rows 0..5 of a table text ("P,T,flag|..."); absent when a row is missing, a field is not a number
    // or the thresholds do not rise.
    [[nodiscard]] static std::optional<RankingLadder> Parse(std::string_view text);
    // The remote table, or the compiled default one when the remote text is not a usable table (logged).
    [[nodiscard]] static RankingLadder FromRemoteConfig();

    // 100 up to T0; Pi for Ti < s <= Ti+1; P5 above T5.
    [[nodiscard]] double TopPercent(int score) const;
    // The medal level of a score: the first row whose threshold is at least the score, 6 when none is.
    [[nodiscard]] int MedalLevel(int score) const;
    // A best score rising from `before` to `after` reached a higher medal level (so a smaller top
    // percentage).
    [[nodiscard]] bool ClimbedAStep(int before, int after) const;
};

// "You are in top {0}%" with the percentage in its shortest decimal form ("70", "0.1").
[[nodiscard]] std::string RankingDescription(double topPercent);

}  // namespace blockhat
