// The medal ladder of the ranking table: a score's medal index, its segment, and the look of the medal bar
// at the start of a game.
#include "screens/MedalProgress.h"

#include <algorithm>
#include <charconv>

namespace blockhat {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        pieces.emplace_back(
            text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return pieces;
}

std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::vector<std::string>> SplitRankingsInfo(std::string_view text) {
    std::vector<std::vector<std::string>> table;
    for (const std::string& entry : Split(text, '|')) table.push_back(Split(entry, ','));
    return table;
}

std::optional<MedalThresholds> ThresholdsFromTable(const std::vector<std::vector<std::string>>& table) {
    if (table.size() < 6) return std::nullopt;
    MedalThresholds th;
    for (std::size_t k = 0; k < 6; ++k) {
        if (table[k].size() < 2) return std::nullopt;
        const std::optional<int> value = ParseInt(table[k][1]);
        if (!value) return std::nullopt;
        th.t[k] = *value;
        if (k > 0 && th.t[k] <= th.t[k - 1]) return std::nullopt;
    }
    // A first threshold of 0 or less would make the first segment empty (a division by zero).
    if (th.t[0] <= 0) return std::nullopt;
    return th;
}

int MedalIndex(int score, const MedalThresholds& th) {
    for (int k = 0; k < 6; ++k) {
        if (score <= th.t[static_cast<std::size_t>(k)]) return k;
    }
    return 6;
}

int NextMedalIndex(int score, const MedalThresholds& th) {
    return std::min(MedalIndex(score, th) + 1, 6);
}

int SegmentStart(int score, const MedalThresholds& th) {
    const int m = MedalIndex(score, th);
    if (m == 0) return 0;
    if (m == 6) return th.t[5];
    return th.t[static_cast<std::size_t>(m - 1)];
}

int SegmentLength(int score, const MedalThresholds& th) {
    const int m = MedalIndex(score, th);
    if (m == 0) return th.t[0];
    if (m == 6) return th.t[5] - th.t[4];
    return th.t[static_cast<std::size_t>(m)] - th.t[static_cast<std::size_t>(m - 1)];
}

int SegmentEnd(int score, const MedalThresholds& th) {
    const int m = std::min(MedalIndex(score, th), 5);
    return th.t[static_cast<std::size_t>(m)];
}

MedalBarLook ComputeMedalBarLook(int s, int b, const MedalThresholds& th) {
    MedalBarLook look;
    const auto f = [](int v) { return static_cast<float>(v); };

    // 1. The current medal, lit; the highest medal shown at scale 1.
    look.currentMedal = MedalIndex(s, th);
    look.highestVisible = true;

    // 2. The best ahead of the score shows its next medal and the marker; otherwise the score's next medal.
    if (s < b) {
        look.highestMedal = NextMedalIndex(b, th);
        look.markerVisible = true;
    } else {
        look.markerVisible = false;
        look.highestMedal = NextMedalIndex(s, th);
    }

    // 3. and 4. How many points the bar stands for, and where the best score sits on it.
    if (b <= th.t[0] || b == s || NextMedalIndex(s, th) == NextMedalIndex(std::max(b, s), th)) {
        look.currentLevel = f(SegmentLength(s, th));
        look.currentLevel1 = f(SegmentEnd(s, th));
        look.nextVisible = false;
        look.markerPercent = (f(b) - f(SegmentStart(b, th))) * 100.0f / look.currentLevel;
        if (look.currentLevel >= f(b)) look.markerPercent = f(b) * 100.0f / look.currentLevel;
    } else {
        look.currentLevel = 1.25f * f(SegmentLength(s, th));
        look.currentLevel1 = 1.25f * f(SegmentEnd(s, th));
        look.nextVisible = true;
        look.nextMedal = NextMedalIndex(s, th);
        // With increasing thresholds a best beyond the score's segment end is always longer than the
        // segment, so the first rule only serves a table that breaks that order.
        if (b <= SegmentLength(s, th)) {
            look.markerPercent = f(b) / f(SegmentLength(s, th)) * 75.0f;
        } else {
            look.markerPercent = f(b) / f(SegmentEnd(b, th)) * 25.0f + 75.0f;
        }
    }

    // 5. The fill: how far the score is along its segment.
    look.fillPercent = (f(s) - f(SegmentStart(s, th))) * 100.0f / look.currentLevel;

    // 6. Above the last threshold: the last lit medal and a full bar.
    if (s > th.t[5]) {
        look.currentMedal = 6;
        look.highestVisible = false;
        look.fillPercent = 100.0f;
        look.markerVisible = false;
    }
    return look;
}

}  // namespace blockhat
