/*
 * Turns floating-point numbers into text and back, with '.' as the separator whatever LC_NUMERIC
 * says. Where <charconv> handles floating point, shortest output and reading go through it;
 * elsewhere the same calls go to the portable versions, built on printf and strtod. Those try
 * longer and longer roundings until one reads back as the same number, and check a text's grammar
 * before parsing it. Fixed uses printf in both cases. The C library paths look up the locale's
 * separator separately from the conversion, so the locale must not change during a call.
 */
#include "engine/NumberText.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// libstdc++ and newer libc++ convert floating point in <charconv>; the library of the web
// toolchain does not.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define QM_FLOAT_CHARCONV 1
#else
#define QM_FLOAT_CHARCONV 0
#endif

namespace qm::NumberText {

namespace {

// printf and strtod follow LC_NUMERIC; these texts are always written with '.'.
char LocalePoint() {
    const std::lconv* conv = std::localeconv();
    return conv && conv->decimal_point && conv->decimal_point[0] ? conv->decimal_point[0] : '.';
}

void ToCPoint(std::string& text) {
    const char point = LocalePoint();
    if (point == '.') return;
    for (char& c : text)
        if (c == point) c = '.';
}

template <class T>
T Strto(const char* text, char** end);
template <>
float Strto<float>(const char* text, char** end) {
    return std::strtof(text, end);
}
template <>
double Strto<double>(const char* text, char** end) {
    return std::strtod(text, end);
}

// Decimal digits (no point) and the power of ten of the first one: 1.25 is {"125", 0}.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// `p` significant digits of `a` (finite, above zero), correctly rounded.
Decimal Rounded(double a, int p) {
    // "%.*e" writes one digit before the separator, hence p - 1 after it. Only digits are
    // collected, so the locale's separator drops out by itself: 1.25 with p = 3 prints "1.25e+00"
    // and gives {"125", 0}.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, a);
    Decimal d;
    const char* s = buf;
    for (; *s && *s != 'e'; ++s)
        if (*s >= '0' && *s <= '9') d.digits += *s;
    if (*s == 'e') d.exponent = std::atoi(s + 1);
    return d;
}

// The next decimal of the same length up (+1) or down (-1) in the last digit.
Decimal Step(Decimal d, int direction) {
    int i = static_cast<int>(d.digits.size()) - 1;
    if (direction > 0) {
        // Carries over trailing nines. When all are nines, 999 becomes 1000, loses its last zero
        // to keep the length, and the exponent goes up by one.
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    } else {
        // Borrows through trailing zeros. The first digit is not zero on entry, so the borrow
        // stops there at the latest.
        for (; i >= 0 && d.digits[i] == '0'; --i) d.digits[i] = '9';
        if (i >= 0) --d.digits[i];
        if (d.digits[0] == '0') {  // 1000 -> 0999: one digit less, the exponent drops
            d.digits.erase(d.digits.begin());
            d.digits.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

std::string Scientific(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += d.exponent < 0 ? "e-" : "e+";
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    // At least two exponent digits, as printf writes them: {"125", -5} becomes "1.25e-05".
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
}

std::string Plain(const Decimal& d) {
    const int n = static_cast<int>(d.digits.size());
    // With digits "125", exponent -3 gives "0.00125", exponent 4 gives "12500" and exponent 1
    // gives "12.5".
    if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
    if (n <= d.exponent + 1) return d.digits + std::string(d.exponent + 1 - n, '0');
    return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

template <class T>
T ReadBack(const Decimal& d) {
    // strtod expects the locale's separator, so the '.' from Scientific is replaced before
    // parsing.
    std::string text = Scientific(d);
    const char point = LocalePoint();
    if (point != '.')
        for (char& c : text)
            if (c == '.') c = point;
    return Strto<T>(text.c_str(), nullptr);
}

template <class T>
std::string ShortestOf(T value) {
    // signbit also sees the sign of -0 and of a NaN, which a comparison with zero would miss.
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return negative ? "-nan" : "nan";
    if (std::isinf(value)) return negative ? "-inf" : "inf";
    if (value == 0) return negative ? "-0" : "0";
    const T a = negative ? -value : value;
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    Decimal best;
    for (int p = 1; p <= kMaxDigits; ++p) {
        // Widening a float to double is exact, but the result is read back as T: 0.1f already
        // matches at one digit, though 0.1 is not its exact value.
        Decimal d = Rounded(static_cast<double>(a), p);
        const T back = ReadBack<T>(d);
        if (back == a) {
            best = d;
            break;
        }
        // The nearest decimal of this length reads as another number; the next one on the
        // value's side may still read back (near a power of two the gap below is narrower).
        Decimal next = Step(d, back < a ? 1 : -1);
        if (ReadBack<T>(next) == a) {
            best = next;
            break;
        }
        // max_digits10 digits are enough to identify any value of T, so this is only a fallback
        // that keeps `best` from staying empty.
        if (p == kMaxDigits) best = d;
    }
    while (best.digits.size() > 1 && best.digits.back() == '0') best.digits.pop_back();
    std::string plain = Plain(best);
    const std::string sci = Scientific(best);
    // The shorter form wins and a tie goes to the plain one: 10000 stays "10000" (five characters,
    // like "1e+04"), while 100000 becomes "1e+05".
    if (plain.size() > sci.size()) return (negative ? "-" : "") + sci;
    if (best.exponent + 1 > static_cast<int>(best.digits.size())) {
        // A whole number longer than its shortest digits is written with all its own digits,
        // not padded with zeros: 2^60 is "1152921504606846976".
        char buf[400];
        // Without decimals printf writes no separator, so there is none to replace here.
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(a));
        plain = buf;
    }
    return (negative ? "-" : "") + plain;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool SameLetters(std::string_view text, std::string_view lower) {
    // Only `text` is folded, so `lower` must already be in lower case. ASCII arithmetic keeps the
    // locale out of it.
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// What from_chars takes as a whole: [-] digits [. digits] [e [+-] digits], or inf, infinity,
// nan, nan(letters digits _).
bool WellFormed(std::string_view s) {
    // strtod would also take leading spaces, a plus sign and hexadecimal, so the grammar is
    // checked here to keep both readers alike.
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    const std::string_view rest = s.substr(i);
    if (SameLetters(rest, "inf") || SameLetters(rest, "infinity") || SameLetters(rest, "nan"))
        return true;
    // Five characters are the least, "nan()", whose empty inside is accepted.
    if (rest.size() >= 5 && SameLetters(rest.substr(0, 4), "nan(") && rest.back() == ')') {
        for (char c : rest.substr(4, rest.size() - 5))
            if (!IsDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && c != '_')
                return false;
        return true;
    }
    size_t digits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && IsDigit(s[i]); ++i) ++digits;
    // Digits on either side of the point count together: "5." and ".5" pass, "." does not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponentDigits = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

template <class T>
bool ReadOf(std::string_view text, T& out) {
    if (!WellFormed(text)) return false;
    // The copy adds the terminator strtod relies on and can be edited to hold the locale's
    // separator.
    std::string copy(text);
    const char point = LocalePoint();
    if (point != '.')
        for (char& c : copy)
            if (c == '.') c = point;
    // strtod sets errno on a range error but does not clear it on success. ERANGE alone is no
    // failure below, because a tiny subnormal result may set it and still be usable.
    errno = 0;
    char* end = nullptr;
    const T value = Strto<T>(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Out of range: too large for the type, or a number that is not zero read as zero.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    // Written only on success, so a failed read leaves the caller's value alone.
    out = value;
    return true;
}

#if QM_FLOAT_CHARCONV
template <class T>
std::string CharconvShortest(T value) {
    char buf[64];
    // Without a format or precision, to_chars gives the shortest text that reads back as the same
    // value.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : portable::Shortest(value);
}

template <class T>
bool CharconvRead(std::string_view text, T& out) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "1.5x" converts but is refused
    // here for not reaching the end.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}
#endif

}  // namespace

namespace portable {
std::string Shortest(double value) {
    return ShortestOf(value);
}
std::string Shortest(float value) {
    return ShortestOf(value);
}
bool Read(std::string_view text, float& out) {
    return ReadOf(text, out);
}
bool Read(std::string_view text, double& out) {
    return ReadOf(text, out);
}
}  // namespace portable

#if QM_FLOAT_CHARCONV
std::string Shortest(double value) {
    return CharconvShortest(value);
}
std::string Shortest(float value) {
    return CharconvShortest(value);
}
bool Read(std::string_view text, float& out) {
    return CharconvRead(text, out);
}
bool Read(std::string_view text, double& out) {
    return CharconvRead(text, out);
}
#else
std::string Shortest(double value) {
    return portable::Shortest(value);
}
std::string Shortest(float value) {
    return portable::Shortest(value);
}
bool Read(std::string_view text, float& out) {
    return portable::Read(text, out);
}
bool Read(std::string_view text, double& out) {
    return portable::Read(text, out);
}
#endif

std::string Fixed(double value, int decimals) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return negative ? "-nan" : "nan";
    if (std::isinf(value)) return negative ? "-inf" : "inf";
    // The first call only measures, since a large value can need hundreds of digits. For 2.5 with
    // two decimals n is 4; the extra byte holds printf's terminator and is popped afterwards. A
    // negative `decimals` counts as no precision, which means six digits.
    const int n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%.*f", decimals, value);
    out.pop_back();
    ToCPoint(out);
    return out;
}

}  // namespace qm::NumberText
