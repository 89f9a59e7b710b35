// How remote-configuration values turn into the game's fields: integers, booleans, texts and lists.
#include "services/RemoteValueFormats.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <type_traits>

namespace blockhat {

namespace {

// Accepts text only when the number fills it: from_chars skips no spaces and takes no plus sign,
// so " 5", "+5" and "12a" give nothing. A number too large for the type comes back as an error,
// not as a clipped value.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number parsed{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return parsed;
}

}  // namespace

std::optional<std::int64_t> RemoteValueAsInteger(const RemoteValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
    // A true from the service becomes 1, the one integer that IntegerAsBool takes as true.
    if (const auto* boolean = std::get_if<bool>(&value)) return *boolean ? 1 : 0;
    // A text such as "true" is no decimal integer and gives nothing; a double falls through to
    // nothing as well, even 3.0.
    if (const auto* text = std::get_if<std::string>(&value)) return ParseWhole<std::int64_t>(*text);
    return std::nullopt;
}

std::optional<std::string> RemoteValueAsText(const RemoteValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::nullopt;
}

std::string DescribeRemoteValue(const RemoteValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>) {
                return "no value";
            } else if constexpr (std::is_same_v<Held, std::int64_t>) {
                return fmt::format("integer {}", held);
            } else if constexpr (std::is_same_v<Held, double>) {
                return fmt::format("number {}", held);
            } else if constexpr (std::is_same_v<Held, bool>) {
                return held ? "boolean true" : "boolean false";
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return fmt::format("text \"{}\"", held);
            } else {
                // Reached for OtherRemoteValue alone; a new alternative in RemoteValue without a
                // json member would stop compiling here.
                return fmt::format("value {}", held.json);
            }
        },
        value);
}

// Masking before narrowing keeps the bit pattern, so 4294967295 becomes -1 and not a clamped
// maximum.
std::int32_t LowInt32(std::int64_t value) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu));
}

std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t stop = text.find(separator, start);
        if (stop == std::string_view::npos) {
            // After a trailing separator start equals the text's size, which substr accepts, so
            // "a," ends with an empty piece.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}

// Cuts at the first "&" only: "a&b&c" gives "a" and "b&c". Either side may be empty.
std::optional<MoreGamesEntry> ParseMoreGamesEntry(std::string_view entry) {
    const std::size_t ampersand = entry.find('&');
    if (ampersand == std::string_view::npos) return std::nullopt;
    return MoreGamesEntry(std::string(entry.substr(0, ampersand)), std::string(entry.substr(ampersand + 1)));
}

// One bad row rejects the whole table. Empty text is also rejected, since it splits into one row
// with a single field. "12.5,300,1" gives 12.5, 300 and true.
std::optional<std::vector<RankingRow>> ParseRankingsInfo(std::string_view text) {
    std::vector<RankingRow> rows;
    for (const std::string& row : SplitKeepingEmpty(text, '|')) {
        const std::vector<std::string> fields = SplitKeepingEmpty(row, ',');
        if (fields.size() != 3) return std::nullopt;
        // from_chars for double is missing from libc++ 13, so the percentage goes through strtod.
        const std::string& percentText = fields[0];
        // strtod would read nothing from an empty text and stop at its end, which the check below
        // would take for a valid 0.
        if (percentText.empty()) return std::nullopt;
        char* percentEnd = nullptr;
        const double percent = std::strtod(percentText.c_str(), &percentEnd);
        if (percentEnd != percentText.c_str() + percentText.size()) return std::nullopt;
        const auto score = ParseWhole<int>(fields[1]);
        if (!score || (fields[2] != "0" && fields[2] != "1")) return std::nullopt;
        rows.emplace_back(percent, *score, fields[2] == "1");
    }
    return rows;
}

}  // namespace blockhat
