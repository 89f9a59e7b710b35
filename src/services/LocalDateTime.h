// A local date-time in 100-nanosecond ticks since 0001-01-01, and its stored 64-bit binary form.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace blockhat {

// The wall-clock reading of the device's time zone, counted in ticks (100 ns) from midnight at the start
// of 0001-01-01. Arithmetic (adding days, differences) works on the wall clock, so adding one day keeps the
// time of day across a daylight-saving change. When the value came from an instant (Now, FromBinary) it
// also remembers the zone offset of that instant, so the one hour that occurs twice in autumn round-trips.
//
// The binary form is the one stored settings hold: the instant in UTC ticks with the top two bits saying
// the kind (binary 10 = local). A negative UTC tick count (only near year 1) wraps below 2^62.
class LocalDateTime {
  public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    // Midnight of 0001-01-01 (the zero date-time).
    constexpr LocalDateTime() = default;
    // A wall-clock reading in local ticks, with no remembered offset.
    [[nodiscard]] static constexpr LocalDateTime FromLocalTicks(std::int64_t ticks) {
        return LocalDateTime(ticks);
    }
    // The wall-clock reading of the device's zone at an instant.
    [[nodiscard]] static LocalDateTime FromInstant(std::chrono::system_clock::time_point instant);
    [[nodiscard]] static LocalDateTime Now() { return FromInstant(std::chrono::system_clock::now()); }
    // Local calendar fields (month 1-12, day 1-31).
    [[nodiscard]] static LocalDateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                                 int second = 0);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
    // The instant this reading names (system_clock covers only about 1678 to 2262); in a skipped hour the
    // zone library's choice, in a repeated hour the remembered offset when there is one.
    [[nodiscard]] std::chrono::system_clock::time_point ToInstant() const;

    [[nodiscard]] std::int64_t ToBinary() const;
    [[nodiscard]] static LocalDateTime FromBinary(std::int64_t binary);
    // The decimal text of the binary form, as stored; parsing answers nothing for text that is not one.
    [[nodiscard]] std::string ToStoredText() const;
    [[nodiscard]] static std::optional<LocalDateTime> ParseStoredText(std::string_view text);

    [[nodiscard]] LocalDateTime AddDays(std::int64_t days) const {
        return LocalDateTime(ticks_ + days * TicksPerDay);
    }
    [[nodiscard]] LocalDateTime AddSeconds(std::int64_t seconds) const {
        return LocalDateTime(ticks_ + seconds * TicksPerSecond);
    }
    // Whole days between two wall-clock readings, truncated towards zero (this - earlier).
    [[nodiscard]] std::int64_t WholeDaysSince(const LocalDateTime& earlier) const {
        return (ticks_ - earlier.ticks_) / TicksPerDay;
    }
    [[nodiscard]] double MinutesSince(const LocalDateTime& earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(TicksPerMinute);
    }

    // "yyyy-mm-dd hh:mm:ss" of the wall clock, for logs.
    [[nodiscard]] std::string ToString() const;

    // Readings compare by wall clock only.
    friend constexpr bool operator==(const LocalDateTime& a, const LocalDateTime& b) {
        return a.ticks_ == b.ticks_;
    }
    friend constexpr auto operator<=>(const LocalDateTime& a, const LocalDateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

  private:
    // Ticks since 1970-01-01 UTC of the instant this reading names.
    [[nodiscard]] std::int64_t UnixTicks() const;
    [[nodiscard]] static LocalDateTime FromUnixTicks(std::int64_t unixTicks);
    constexpr explicit LocalDateTime(std::int64_t ticks, std::optional<std::int64_t> offset = std::nullopt)
        : ticks_(ticks), utcOffsetSeconds_(offset) {}
    std::int64_t ticks_ = 0;
    std::optional<std::int64_t> utcOffsetSeconds_;
};

}  // namespace blockhat
