// The ranking table read for the ranking pop-ups.
#include "rewards/RankingLadder.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "screens/MedalProgress.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {

namespace {

// libc++ 13 (the web build's) has no from_chars for floating point, so this is strtod held to the same
// plain decimal forms: no spaces, no leading "+", no hexadecimal, no "inf" or "nan".
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty() || text.front() == '+' || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Both tests matter: "1-2" passes the character filter, but strtod stops at the "-", short of
    // the end; "1e999" is read to the end but overflows to infinity.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

std::optional<RankingLadder> RankingLadder::Parse(std::string_view text) {
    const auto table = SplitRankingsInfo(text);
    // Checked before the loop, which indexes table[row][0] without a test of its own and so relies
    // on a table with missing rows being refused here.
    const std::optional<MedalThresholds> thresholds = ThresholdsFromTable(table);
    if (!thresholds) return std::nullopt;
    RankingLadder ladder;
    for (int i = 0; i < kRows; ++i) {
        const auto row = static_cast<std::size_t>(i);
        if (!ParseDouble(table[row][0], ladder.percent[row])) return std::nullopt;
        ladder.threshold[row] = thresholds->t[row];
    }
    return ladder;
}

RankingLadder RankingLadder::FromRemoteConfig() {
    if (auto ladder = Parse(FirebaseRemoteConfig::rankingsInfo)) return *ladder;
    engine::Log::Warning(
        fmt::format("the ranking table '{}' is not usable; the ranking shows the default one",
                    FirebaseRemoteConfig::rankingsInfo));
    const auto fallback = Parse(FirebaseRemoteConfig::DEFAULT_RANKINGS_INFO);
    // Nothing stands behind this table: a change to DEFAULT_RANKINGS_INFO has to keep it
    // parseable, since the result is dereferenced next.
    assert(fallback && "the compiled ranking table must be valid");
    return *fallback;
}

double RankingLadder::TopPercent(int score) const {
    if (score <= threshold[0]) return 100.0;
    // Each step leaves out its lower threshold and takes in its upper one: with T0 = 100 and T1 =
    // 200, the scores 101 and 200 both give percent[0], and 201 gives percent[1].
    for (std::size_t i = 0; i + 1 < threshold.size(); ++i)
        if (threshold[i] < score && score <= threshold[i + 1]) return percent[i];
    return percent[kRows - 1];
}

// Uses the same edges as TopPercent: a score equal to a threshold stays on the lower level, so a
// level n above 0 goes with percent[n - 1].
int RankingLadder::MedalLevel(int score) const {
    for (int i = 0; i < kRows; ++i)
        if (threshold[static_cast<std::size_t>(i)] >= score) return i;
    return kRows;
}

bool RankingLadder::ClimbedAStep(int before, int after) const {
    return after > before && MedalLevel(after) > MedalLevel(before);
}

std::string RankingDescription(double topPercent) {
    return fmt::format("You are in top {}%", topPercent);
}

}  // namespace blockhat
