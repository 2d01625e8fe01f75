#pragma once
// A calendar date-time in 100-nanosecond ticks since 0001-01-01 00:00, with a kind that says
// whether it is UTC, local time or unspecified. The game stores and compares these values
// (last login, daily resets, ad locks), so tick counts must be exact and portable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    // Refuses impossible calendar values by returning MinValue; use IsValidDate to check first.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static bool IsValidDate(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
    static constexpr DateTime MinValue() { return DateTime(0); }
    // 9999-12-31 23:59:59.9999999, the last instant the calendar parts can hold.
    static constexpr DateTime MaxValue() { return DateTime(3'155'378'975'999'999'999); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    double ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Day of the week, 0 = Sunday.
    int DayOfWeek() const;
    // The same day at 00:00, same kind.
    DateTime Date() const;

    DateTime AddTicks(int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // Signed difference (this - other) in seconds; kinds are not converted.
    double SecondsSince(const DateTime& other) const;

    // Formats with the tokens yyyy, MM, dd, HH, mm, ss, fff, fffffff; other characters are
    // copied. Example: Format("dd-MM-yyyy HH:mm:ss").
    std::string Format(std::string_view pattern) const;
    // Parses text written exactly in `pattern` (same tokens as Format).
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern,
                                              DateTimeKind kind = DateTimeKind::Unspecified);

    // Round-trip ISO 8601: "2026-03-01T10:00:00.0000000Z" (UTC), "+hh:mm" (local, with the
    // given offset), nothing (unspecified).
    std::string ToIso8601(int localOffsetMinutes = 0) const;
    // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.fraction]]" with an optional "Z" or
    // "+hh:mm"/"-hh:mm". "Z" gives a UTC value; an offset gives a Local value holding the
    // written wall time; no zone gives Unspecified.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) {
        return a.ticks_ == b.ticks_;
    }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace qm
