// The local date-time and its stored binary form, including a daylight-saving change.
#include "services/LocalDateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace blockhat {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::sys_days;
using std::chrono::system_clock;

// Berlin's rule written out, so the tests need no time-zone database: UTC+1, summer time UTC+2 from the last
// Sunday of March 02:00 to the last Sunday of October 03:00.
constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";

// Sets the process time zone for one test and puts the old one back afterwards.
class InTimeZone {
  public:
    explicit InTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~InTimeZone() {
        if (previous_) {
            ::setenv("TZ", previous_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    std::optional<std::string> previous_;
};

system_clock::time_point Utc(int y, unsigned m, unsigned d, int h, int min) {
    return sys_days(std::chrono::year(y) / std::chrono::month(m) / std::chrono::day(d)) + hours(h) +
           minutes(min);
}

TEST(LocalDateTime, BinaryFormIsUtcTicksWithTheLocalKindBit) {
    InTimeZone berlin(Berlin);
    // 2026-01-01 00:00 in Berlin (UTC+1) is 2025-12-31 23:00 UTC.
    const LocalDateTime midnight = LocalDateTime::FromInstant(Utc(2025, 12, 31, 23, 0));
    EXPECT_EQ(midnight.ToString(), "2026-01-01 00:00:00");
    EXPECT_EQ(midnight.ToBinary(), -8584343848854775808ll);
    EXPECT_EQ(midnight.ToStoredText(), "-8584343848854775808");
    // A reading without a remembered offset resolves through the zone to the same instant.
    EXPECT_EQ(LocalDateTime::FromCivil(2026, 1, 1).ToBinary(), midnight.ToBinary());
}

TEST(LocalDateTime, RoundTripsLocalTimesAcrossDaylightSavingChanges) {
    InTimeZone berlin(Berlin);
    const struct {
        system_clock::time_point instant;
        const char* wallClock;
    } cases[] = {
        {Utc(2026, 3, 29, 0, 59), "2026-03-29 01:59:00"},  // last minute of winter time
        {Utc(2026, 3, 29, 1, 0), "2026-03-29 03:00:00"},   // first minute of summer time
        {Utc(2026, 7, 1, 10, 30), "2026-07-01 12:30:00"},
        {Utc(2026, 10, 25, 0, 30), "2026-10-25 02:30:00"},  // the repeated hour, first time (summer)
        {Utc(2026, 10, 25, 1, 30), "2026-10-25 02:30:00"},  // the repeated hour, second time (winter)
        {Utc(2026, 10, 25, 2, 0), "2026-10-25 03:00:00"},
    };
    for (const auto& c : cases) {
        const LocalDateTime reading = LocalDateTime::FromInstant(c.instant);
        EXPECT_EQ(reading.ToString(), c.wallClock);
        const auto back = LocalDateTime::ParseStoredText(reading.ToStoredText());
        ASSERT_TRUE(back.has_value()) << c.wallClock;
        EXPECT_EQ(back->ToString(), c.wallClock);
        EXPECT_EQ(back->Ticks(), reading.Ticks());
        EXPECT_EQ(back->ToInstant(), c.instant) << c.wallClock;
    }
}

TEST(LocalDateTime, AddingDaysKeepsTheTimeOfDayAcrossTheChange) {
    InTimeZone berlin(Berlin);
    const LocalDateTime saturday = LocalDateTime::FromInstant(Utc(2026, 3, 28, 9, 15));  // 10:15 CET
    const LocalDateTime sunday = saturday.AddDays(1);
    EXPECT_EQ(sunday.ToString(), "2026-03-29 10:15:00");
    const auto stored = LocalDateTime::ParseStoredText(sunday.ToStoredText());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->ToString(), "2026-03-29 10:15:00");
    EXPECT_EQ(stored->ToInstant(), Utc(2026, 3, 29, 8, 15));  // 10:15 CEST
    // The day lasted 23 hours, yet it is one whole wall-clock day.
    EXPECT_EQ(sunday.WholeDaysSince(saturday), 1);
}

TEST(LocalDateTime, WholeDaysAreTruncated) {
    const LocalDateTime start = LocalDateTime::FromCivil(2026, 5, 1, 20, 0);
    const struct {
        LocalDateTime later;
        std::int64_t days;
    } cases[] = {
        {LocalDateTime::FromCivil(2026, 5, 2, 19, 59), 0},
        {LocalDateTime::FromCivil(2026, 5, 2, 20, 0), 1},
        {LocalDateTime::FromCivil(2026, 5, 4, 8, 0), 2},
        {LocalDateTime::FromCivil(2026, 4, 29, 8, 0), -2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.later.WholeDaysSince(start), c.days) << c.later.ToString();
}

TEST(LocalDateTime, StoredTextThatIsNotANumberDoesNotParse) {
    for (const char* text : {"", "abc", "12x", "1.5", "99999999999999999999999", " 12"}) {
        EXPECT_FALSE(LocalDateTime::ParseStoredText(text).has_value()) << text;
    }
}

TEST(LocalDateTime, OtherKindsAreReadToo) {
    InTimeZone utc("UTC0");
    const LocalDateTime reading = LocalDateTime::FromCivil(2020, 2, 29, 12, 0);
    // Unspecified kind: the ticks are the wall clock itself.
    EXPECT_EQ(LocalDateTime::FromBinary(reading.Ticks()).ToString(), "2020-02-29 12:00:00");
    // UTC kind: read on the local clock (here UTC).
    const std::int64_t utcKind = reading.Ticks() | 0x4000'0000'0000'0000ll;
    EXPECT_EQ(LocalDateTime::FromBinary(utcKind).ToString(), "2020-02-29 12:00:00");
}

TEST(LocalDateTime, TheZeroDateTimeRoundTrips) {
    // East of Greenwich the zero date-time lies before year 1 in UTC: its UTC ticks wrap below 2^62.
    for (const char* zone : {"UTC0", Berlin, NewYork, "Europe/Berlin"}) {
        InTimeZone inZone(zone);
        const LocalDateTime zero;
        EXPECT_EQ(zero.ToString(), "0001-01-01 00:00:00");
        const auto back = LocalDateTime::ParseStoredText(zero.ToStoredText());
        ASSERT_TRUE(back.has_value()) << zone;
        EXPECT_EQ(back->Ticks(), 0) << zone;
    }
}

}  // namespace
}  // namespace blockhat
