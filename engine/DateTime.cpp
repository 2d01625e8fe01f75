/*
 * Converts between a single tick count and calendar parts, and between both and text. The two
 * civil-day helpers carry the calendar arithmetic: building a value goes through the validity
 * check and then DaysFromCivil, while the date getters and Format go back through CivilFromDays.
 * Both parsers read fixed-width digits into separate parts, check them, and build the value with
 * FromParts. The kind travels with the ticks and picks the ISO suffix, but never shifts the time.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <cstdio>

namespace qm {

namespace {

// Days from 0001-01-01 for a proleptic Gregorian date (Howard Hinnant's civil algorithms,
// shifted from the Unix epoch to year 1).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts a leap day last in
    // its year: 2024-02-29 belongs to year 2023 here.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. The 153/5 term gives the days before a month: 0 for
    // March, 31 for April, 306 for January.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, and 146097 the days in 400 years. For
    // 0001-01-01, doe is 306, unixDays is -719162 and the result is 0.
    const int64_t unixDays = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return unixDays + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

// Inverse of DaysFromCivil, with the same years starting in March.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days so that the last day of a leap year does not spill into
    // the next: doe 1460 gives 1459 / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year they were moved out of.
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// The month must already be 1 to 12, as it indexes the table. Century years are leap only when
// divisible by 400: 1900 has 28 days in February, 2000 has 29.
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

// Takes exactly `count` ASCII digits, with no sign or spaces. On failure neither `pos` nor `out`
// changes.
bool ReadDigits(std::string_view text, size_t& pos, int count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

}  // namespace

bool DateTime::IsValidDate(int year, int month, int day, int hour, int minute, int second) {
    // The month range has to be tested before DaysInMonth uses it as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond, DateTimeKind kind) {
    // The refused value keeps the requested kind; it still equals MinValue(), because comparison
    // looks at ticks alone.
    if (!IsValidDate(year, month, day, hour, minute, second)) return DateTime(0, kind);
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    // One millisecond is 10'000 ticks. Milliseconds are not range-checked, so 1500 carries into
    // the next second.
    return DateTime(seconds * kTicksPerSecond + int64_t(millisecond) * 10'000, kind);
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    // Rounding keeps a product that lands just below a whole tick from losing that tick.
    return DateTime(kUnixEpochTicks + static_cast<int64_t>(std::llround(seconds * 1e7)), kind);
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ticks_ - kUnixEpochTicks) / 1e7;
}

// Each date getter splits the day number anew; code that needs several parts is better off with
// one CivilFromDays call, as in Format. Ticks are expected to be 0 or more, since / and % round
// toward zero.
int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::Hour() const {
    return static_cast<int>((ticks_ % kTicksPerDay) / (3600 * kTicksPerSecond));
}
// Tick 0 is a midnight, so minutes counted from there wrap at 60 in step with the clock.
int DateTime::Minute() const {
    return static_cast<int>((ticks_ / (60 * kTicksPerSecond)) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((ticks_ / kTicksPerSecond) % 60);
}
// Truncates: a fraction of .9999999 gives 999, so the value never rolls into the next second.
int DateTime::Millisecond() const {
    return static_cast<int>((ticks_ / 10'000) % 1000);
}
// Adding 1 makes day 0 a 1 (Monday) and day 6 a 0 (Sunday).
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime(ticks_ + static_cast<int64_t>(std::llround(seconds * 1e7)), kind_);
}

double DateTime::SecondsSince(const DateTime& other) const {
    // The subtraction is done in whole ticks, so precision can be lost only in the final
    // conversion to double.
    return static_cast<double>(ticks_ - other.ticks_) / 1e7;
}

std::string DateTime::Format(std::string_view pattern) const {
    int y, mo, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, mo, d);
    std::string out;
    char buf[16];
    auto starts = [&](size_t i, std::string_view token) {
        // Near the end of the pattern substr returns a shorter piece, which simply does not match.
        return pattern.substr(i, token.size()) == token;
    };
    // Longer tokens are tried first: with fff ahead of fffffff, seven f's would print as two
    // millisecond groups and a literal f. Case matters, MM being the month and mm the minute.
    for (size_t i = 0; i < pattern.size();) {
        if (starts(i, "yyyy")) {
            std::snprintf(buf, sizeof buf, "%04d", y);
            out += buf;
            i += 4;
        } else if (starts(i, "fffffff")) {
            std::snprintf(buf, sizeof buf, "%07lld",
                          static_cast<long long>(ticks_ % kTicksPerSecond));
            out += buf;
            i += 7;
        } else if (starts(i, "fff")) {
            std::snprintf(buf, sizeof buf, "%03d", Millisecond());
            out += buf;
            i += 3;
        } else if (starts(i, "MM") || starts(i, "dd") || starts(i, "HH") || starts(i, "mm") ||
                   starts(i, "ss")) {
            int v = starts(i, "MM")   ? mo
                    : starts(i, "dd") ? d
                    : starts(i, "HH") ? Hour()
                    : starts(i, "mm") ? Minute()
                                      : Second();
            std::snprintf(buf, sizeof buf, "%02d", v);
            out += buf;
            i += 2;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern,
                                             DateTimeKind kind) {
    // Parts the pattern does not name keep these defaults: "07:30" read with "HH:mm" gives
    // 0001-01-01 07:30.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, ms = 0, fraction = 0;
    size_t pos = 0;
    auto starts = [&](size_t i, std::string_view token) {
        return pattern.substr(i, token.size()) == token;
    };
    for (size_t i = 0; i < pattern.size();) {
        bool ok = true;
        if (starts(i, "yyyy")) {
            // The assignment binds before the comma, so `ok` holds the result of the read and `i`
            // steps past the token either way.
            ok = ReadDigits(text, pos, 4, y), i += 4;
        } else if (starts(i, "fffffff")) {
            ok = ReadDigits(text, pos, 7, fraction), i += 7;
        } else if (starts(i, "fff")) {
            ok = ReadDigits(text, pos, 3, ms), i += 3;
        } else if (starts(i, "MM")) {
            ok = ReadDigits(text, pos, 2, mo), i += 2;
        } else if (starts(i, "dd")) {
            ok = ReadDigits(text, pos, 2, d), i += 2;
        } else if (starts(i, "HH")) {
            ok = ReadDigits(text, pos, 2, h), i += 2;
        } else if (starts(i, "mm")) {
            ok = ReadDigits(text, pos, 2, mi), i += 2;
        } else if (starts(i, "ss")) {
            ok = ReadDigits(text, pos, 2, s), i += 2;
        } else {
            ok = pos < text.size() && text[pos] == pattern[i];
            ++pos, ++i;
        }
        if (!ok) return std::nullopt;
    }
    // Leftover text is a failure. The date is checked here because FromParts would turn a bad one
    // into tick 0 instead of reporting it.
    if (pos != text.size() || !IsValidDate(y, mo, d, h, mi, s)) return std::nullopt;
    return FromParts(y, mo, d, h, mi, s, ms, kind).AddTicks(fraction);
}

std::string DateTime::ToIso8601(int localOffsetMinutes) const {
    std::string out = Format("yyyy-MM-ddTHH:mm:ss.fffffff");
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        char buf[16];
        // The sign is written apart, so that division works on the magnitude: -90 gives "-01:30".
        int off = localOffsetMinutes < 0 ? -localOffsetMinutes : localOffsetMinutes;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", localOffsetMinutes < 0 ? '-' : '+', off / 60,
                      off % 60);
        out += buf;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    int64_t fraction = 0;
    size_t pos = 0;
    // Each bounds test comes before the character it protects, and the parts are read further down
    // only once all three have been filled.
    if (!ReadDigits(text, pos, 4, y) || pos >= text.size() || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, mo) || pos >= text.size() || text[pos++] != '-' ||
        !ReadDigits(text, pos, 2, d))
        return std::nullopt;
    DateTimeKind kind = DateTimeKind::Unspecified;
    // A zone is looked for only after a time, so "2026-03-01Z" leaves its Z unread and is refused
    // at the end.
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!ReadDigits(text, pos, 2, h) || pos >= text.size() || text[pos++] != ':' ||
            !ReadDigits(text, pos, 2, mi))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 2, s)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                int digits = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    // Digits beyond the seventh are skipped, which truncates to whole ticks rather
                    // than rounding.
                    if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
                    ++digits, ++pos;
                }
                if (digits == 0) return std::nullopt;
                // Pads a short fraction to seven digits: ".5" reads as 5 and becomes 5'000'000
                // ticks, half a second.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
        if (pos < text.size() && text[pos] == 'Z') {
            kind = DateTimeKind::Utc;
            ++pos;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            int oh, om;
            ++pos;
            if (!ReadDigits(text, pos, 2, oh) || pos >= text.size() || text[pos++] != ':' ||
                !ReadDigits(text, pos, 2, om))
                return std::nullopt;
            // The offset has to be well formed but is then dropped; the ticks keep the time as
            // written.
            kind = DateTimeKind::Local;
        }
    }
    if (pos != text.size() || !IsValidDate(y, mo, d, h, mi, s)) return std::nullopt;
    return FromParts(y, mo, d, h, mi, s, 0, kind).AddTicks(fraction);
}

}  // namespace qm
