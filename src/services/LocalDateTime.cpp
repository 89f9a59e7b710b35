// A local date-time in 100-nanosecond ticks since 0001-01-01, and its stored 64-bit binary form.
#include "services/LocalDateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace blockhat {

namespace {

// Converts between instants, wall-clock readings in the device's zone, calendar fields and the
// stored 64-bit number. FromUnixTicks adds the zone offset to an instant and remembers it;
// UnixTicks takes it off again, or asks the zone library when none was remembered. The binary form
// goes through these two, because it holds UTC ticks rather than the local reading. Calendar work
// counts whole days from 1970-01-01 and shifts by UnixEpochSeconds / 86400 = 719162 days to reach
// the year 1 base.
constexpr std::uint64_t KindMask = 0xC000'0000'0000'0000ull;
constexpr std::uint64_t KindLocal = 0x8000'0000'0000'0000ull;
// Read the same way as KindLocal; ToBinary writes KindLocal only.
constexpr std::uint64_t KindLocalRepeatedHour = 0xC000'0000'0000'0000ull;
constexpr std::uint64_t KindUtc = 0x4000'0000'0000'0000ull;
// 2^62, the first count that no longer fits in the 62 bits below the kind.
constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000ll;
// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochSeconds = 62'135'596'800ll;

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    y -= m <= 2;
    // Division truncates towards zero; taking off 399 first makes it round down for negative
    // years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The fraction yields the 31 and 30 day pattern of the months: 1 April
    // gives (153 * 1 + 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this
    // gives 145999 / 365 = 399; without the corrections it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the following calendar year, undoing the March-based count.
    return {y + (m <= 2), m, d};
}

// Division that rounds down, for a positive divisor here. One second before midnight is -1, which
// must fall on day -1 at second 86399, while plain division would give day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Zone offset (seconds east of UTC) at a Unix time.
std::int64_t OffsetAt(std::time_t unixSeconds) {
    std::tm local{};
    localtime_r(&unixSeconds, &local);
    return local.tm_gmtoff;
}

// The Unix time of a wall-clock reading in whole seconds since 0001-01-01, as the zone library resolves it.
std::time_t ResolveLocal(std::int64_t wallSeconds) {
    const std::int64_t days = FloorDiv(wallSeconds, 86400);
    const std::int64_t secondOfDay = wallSeconds - days * 86400;
    const Civil civil = CivilFromDays(days - UnixEpochSeconds / 86400);
    std::tm fields{};
    fields.tm_year = static_cast<int>(civil.year - 1900);
    fields.tm_mon = static_cast<int>(civil.month) - 1;
    fields.tm_mday = static_cast<int>(civil.day);
    fields.tm_hour = static_cast<int>(secondOfDay / 3600);
    fields.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    fields.tm_sec = static_cast<int>(secondOfDay % 60);
    // Lets mktime decide whether daylight saving applies. A fixed 0 would read summer times as
    // standard time.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

}  // namespace

LocalDateTime LocalDateTime::FromInstant(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    return FromUnixTicks(
        duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(instant.time_since_epoch()).count());
}

LocalDateTime LocalDateTime::FromUnixTicks(std::int64_t unixTicks) {
    // Rounded down, so tick -1 belongs to second -1 and the offset is taken for the second that
    // contains the instant.
    const std::int64_t unixSeconds = FloorDiv(unixTicks, TicksPerSecond);
    const std::int64_t offset = OffsetAt(static_cast<std::time_t>(unixSeconds));
    const std::int64_t utcTicks = unixTicks + UnixEpochSeconds * TicksPerSecond;
    return LocalDateTime(utcTicks + offset * TicksPerSecond, offset);
}

LocalDateTime LocalDateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                              UnixEpochSeconds / 86400;
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    // No offset is attached, so UnixTicks resolves this reading through the zone library.
    return LocalDateTime(seconds * TicksPerSecond);
}

std::int64_t LocalDateTime::UnixTicks() const {
    std::int64_t offset = 0;
    // The remembered offset tells the two passes of a repeated hour apart; the wall clock alone
    // cannot.
    if (utcOffsetSeconds_) {
        offset = *utcOffsetSeconds_;
    } else {
        // In a skipped hour the zone library picks one of the two offsets around the gap.
        offset = OffsetAt(ResolveLocal(FloorDiv(ticks_, TicksPerSecond)));
    }
    return ticks_ - offset * TicksPerSecond - UnixEpochSeconds * TicksPerSecond;
}

std::chrono::system_clock::time_point LocalDateTime::ToInstant() const {
    using namespace std::chrono;
    return system_clock::time_point(duration_cast<system_clock::duration>(
        duration<std::int64_t, std::ratio<1, 10'000'000>>(UnixTicks())));
}

std::int64_t LocalDateTime::ToBinary() const {
    std::int64_t utcTicks = UnixTicks() + UnixEpochSeconds * TicksPerSecond;
    // An early reading in a zone east of UTC can lie before year 1 in UTC. Tick -1 becomes 2^62 -
    // 1, which leaves the kind bits clear.
    if (utcTicks < 0) utcTicks += TicksCeiling;
    // The top bit is set, so the number, and its stored text, is negative.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | KindLocal);
}

LocalDateTime LocalDateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    const std::uint64_t kind = bits & KindMask;
    std::int64_t ticks = static_cast<std::int64_t>(bits & ~KindMask);
    if (kind == KindLocal || kind == KindLocalRepeatedHour || kind == KindUtc) {
        // Counts within a day of 2^62 are wrapped negatives, since a zone offset is less than a
        // day. Dates up to year 9999 stay far below that.
        if (kind != KindUtc && ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
        // ticks are UTC: read them on the local wall clock.
        return FromUnixTicks(ticks - UnixEpochSeconds * TicksPerSecond);
    }
    // Unspecified kind: the ticks are already a wall-clock reading.
    return LocalDateTime(ticks);
}

std::string LocalDateTime::ToStoredText() const {
    return std::to_string(ToBinary());
}

std::optional<LocalDateTime> LocalDateTime::ParseStoredText(std::string_view text) {
    std::int64_t binary = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, binary);
    // The whole text must be one number in range: "12x" stops early and is refused, as is a
    // leading space or plus sign.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return FromBinary(binary);
}

std::string LocalDateTime::ToString() const {
    const std::int64_t seconds = FloorDiv(ticks_, TicksPerSecond);
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t secondOfDay = seconds - days * 86400;
    const Civil civil = CivilFromDays(days - UnixEpochSeconds / 86400);
    // Fractions of a second are dropped. Second 45296 of the day is shown as 12:34:56.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", civil.year, civil.month, civil.day,
                       secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
}

}  // namespace blockhat
