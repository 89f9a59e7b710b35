// How remote-configuration values turn into the game's fields: integers, booleans, texts and lists.
#pragma once

#include "services/RemoteConfigService.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blockhat {

// The value as a 64-bit integer: an integer, a boolean (1 or 0) or a text holding a decimal integer.
// Nothing when it has another kind (the caller reads that as the key's empty value).
[[nodiscard]] std::optional<std::int64_t> RemoteValueAsInteger(const RemoteValue& value);
// The value as a text: only a text value qualifies.
[[nodiscard]] std::optional<std::string> RemoteValueAsText(const RemoteValue& value);
// A short description of the value for log lines.
[[nodiscard]] std::string DescribeRemoteValue(const RemoteValue& value);

// The low 32 bits of a 64-bit integer, as a signed 32-bit integer (2^32 + 1 gives 1).
[[nodiscard]] std::int32_t LowInt32(std::int64_t value);
// A boolean stored as an integer is true exactly when the integer is 1.
[[nodiscard]] constexpr bool IntegerAsBool(std::int64_t value) {
    return value == 1;
}

// Splits text at every separator; empty pieces stay ("" gives one empty entry).
[[nodiscard]] std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator);

// One more-games entry: an image address and an app package identifier separated by "&".
struct MoreGamesEntry {
    MoreGamesEntry(std::string image, std::string package)
        : imageUrl(std::move(image)), packageId(std::move(package)) {}
    std::string imageUrl;
    std::string packageId;
    bool operator==(const MoreGamesEntry&) const = default;
};
// Nothing when the entry has no "&".
[[nodiscard]] std::optional<MoreGamesEntry> ParseMoreGamesEntry(std::string_view entry);

// One row of the ranking table: a percentage of players (may have a fraction), a score, a 0/1 flag.
struct RankingRow {
    RankingRow(double percent, int rowScore, bool rowFlag)
        : percentage(percent), score(rowScore), flag(rowFlag) {}
    double percentage;
    int score;
    bool flag;
    bool operator==(const RankingRow&) const = default;
};
// Rows separated by "|", fields by ","; nothing when any row is malformed.
[[nodiscard]] std::optional<std::vector<RankingRow>> ParseRankingsInfo(std::string_view text);

}  // namespace blockhat
