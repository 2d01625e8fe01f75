// Number text: the printf/strtod forms give exactly what std::to_chars / std::from_chars give,
// so the web build (whose library lacks floating-point charconv) writes the same saves and
// shows the same numbers.

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/NumberText.h"

namespace qm {
namespace {

// Checks that number texts agree character for character with std::to_chars and that reading
// agrees with std::from_chars. Standard and StandardFixed give the expected texts, and FromBits
// turns seeded random draws into numbers of widely spread magnitude. The tests send listed hard
// values and these draws through both sides, then read shortest texts back into numbers. Comparing
// texts rather than numbers tells -0 from 0 and lets NaN, which does not equal itself, be compared
// at all. Only the locale test changes state shared by the whole process, and it sets it back at
// its end.
template <class T>
std::string Standard(T value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buf, end);
}

// The largest double has 309 digits before the point, so 512 characters hold any double with the
// few decimals asked for here.
std::string StandardFixed(double value, int decimals) {
    char buf[512];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    EXPECT_EQ(ec, std::errc());
    return std::string(buf, end);
}

// Reads the bits as a T: all 64 for a double, the low 32 for a float. For a double,
// 0x3FF0000000000000 gives 1.0. T must be four or eight bytes, since the second branch copies four
// whatever T is. Copying the bytes avoids the undefined behaviour of reading through a cast
// pointer.
template <class T>
T FromBits(uint64_t bits) {
    T value;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&value, &bits, 8);
    } else {
        const uint32_t low = static_cast<uint32_t>(bits);
        std::memcpy(&value, &low, 4);
    }
    return value;
}

// Values where shortest text is hard: powers of two (the gap below is half the gap above),
// round decimals, the ends of the range, the switch between fixed and scientific.
const std::vector<double> kDoubles = {0.0,
                                      -0.0,
                                      1.0,
                                      -1.0,
                                      0.1,
                                      0.2,
                                      0.3,
                                      1.0 / 3.0,
                                      2.0 / 3.0,
                                      0.1 + 0.2,
                                      1.5,
                                      100.0,
                                      123.456,
                                      1e-7,
                                      1e-5,
                                      0.0001,
                                      0.001,
                                      123456.0,
                                      1234567.0,
                                      12345678.0,
                                      1e15,
                                      1e16,
                                      1e21,
                                      1e22,
                                      1e23,
                                      9007199254740992.0,
                                      9007199254740993.0,
                                      1234567890123450000.0,
                                      5e-324,
                                      2.2250738585072014e-308,
                                      1.7976931348623157e308,
                                      4.35,
                                      0.816,
                                      1.0e100,
                                      1.0e-100,
                                      9.5,
                                      99.5,
                                      1e6,
                                      1.2e6,
                                      2.5e9,
                                      7e12,
                                      1e-6,
                                      0.00001234,
                                      299792458.0,
                                      3.14159265358979,
                                      std::ldexp(1.0, 60),
                                      std::ldexp(1.0, -60),
                                      std::ldexp(1.0, 1000),
                                      std::ldexp(1.0, -1000),
                                      4.9406564584124654e-324 * 3,
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      12.0,
                                      1000.0,
                                      12500.0,
                                      0.5,
                                      0.25,
                                      0.125,
                                      8.0e-3};

// The listed values use EXPECT so that each wrong one is reported; the random loops use ASSERT,
// since one failure there would likely bring thousands.
TEST(NumberText, ShortestDoubleMatchesToCharsOnHardValuesAndRandomBits) {
    for (double v : kDoubles) {
        EXPECT_EQ(NumberText::portable::Shortest(v), Standard(v)) << v;
        // The form the program calls is held to the same text as the portable one, whichever way
        // this build makes it.
        EXPECT_EQ(NumberText::Shortest(v), Standard(v)) << v;
    }
    std::mt19937_64 random(20261223);
    for (int i = 0; i < 50000; ++i) {
        // Random bits spread the exponent evenly over its range. One draw in 2048 has all exponent
        // bits set, so about 24 of the 50000 are NaN or infinite.
        const double v = FromBits<double>(random());
        ASSERT_EQ(NumberText::portable::Shortest(v), Standard(v)) << "bits " << std::hexfloat << v;
    }
    // Numbers as the game makes them: coins, prices and times with a few decimals.
    for (int i = 0; i < 50000; ++i) {
        // A whole number below 100000000 is divided by 1 to 10^8 and multiplied by 1 to 10^11.
        // With 12345678, i % 9 = 2 and a factor of 10^3, the result is about 123456780. Both
        // operations round, so some results lie a hair off a short decimal and need a long text.
        const double v = static_cast<double>(random() % 100000000) / std::pow(10.0, i % 9) *
                         std::pow(10.0, static_cast<int>(random() % 12));
        ASSERT_EQ(NumberText::portable::Shortest(v), Standard(v)) << std::hexfloat << v;
    }
}

// A float's text must be the shortest that names that float, not the double it widens to: 0.1f is
// "0.1", while the same value as a double needs "0.10000000149011612".
TEST(NumberText, ShortestFloatMatchesToChars) {
    std::vector<float> floats = {0.0f,
                                 -0.0f,
                                 0.1f,
                                 0.816f,
                                 0.992f,
                                 0.945f,
                                 1.0f,
                                 1e-7f,
                                 1e10f,
                                 3e38f,
                                 1e-45f,
                                 0.3f,
                                 16777216.0f,
                                 16777217.0f,
                                 1.17549435e-38f,
                                 std::ldexp(1.0f, 24),
                                 std::ldexp(1.0f, -24)};
    // Each byte value scaled to 0..1, such as 208 / 255, about 0.8157.
    for (int i = 0; i <= 255; ++i) floats.push_back(static_cast<float>(i) / 255.0f);
    for (float v : floats) EXPECT_EQ(NumberText::portable::Shortest(v), Standard(v)) << v;
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // Only the low half of each draw is used. With eight exponent bits, one float in 256 is
        // NaN or infinite, about 390 of these.
        const float v = FromBits<float>(random());
        ASSERT_EQ(NumberText::portable::Shortest(v), Standard(v)) << std::hexfloat << v;
    }
}

TEST(NumberText, FixedMatchesToChars) {
    for (double v : kDoubles) {
        // Large values up to 1e23 stay in, while 1e100 and the infinities are left out. Tiny ones
        // such as 1e-100 stay too and must come out as zeros.
        if (!std::isfinite(v) || std::fabs(v) >= 1e30) continue;
        // 0.5 with no decimals and 0.25 with one are exact ties, so both sides must also agree on
        // which way a tie goes.
        for (int decimals : {0, 1, 3, 6})
            EXPECT_EQ(NumberText::Fixed(v, decimals), StandardFixed(v, decimals)) << v;
    }
    // Halves at the third decimal, where rounding is decided by the binary value.
    for (int i = 0; i < 2000; ++i) {
        // Runs from 0.0005 to 1.9995. Most of these have no exact binary form, but i = 62 gives
        // 0.0625, which does and is a true tie between 0.062 and 0.063.
        const double v = (i + 0.5) / 1000.0;
        EXPECT_EQ(NumberText::Fixed(v, 3), StandardFixed(v, 3)) << v;
    }
}

// Both sides start from the same value and read the same text; they must agree on whether it is a
// number, on the number, and on its sign.
TEST(NumberText, ReadTakesWhatFromCharsTakes) {
    const char* texts[] = {"0",
                           "-0",
                           "1",
                           "0.816",
                           ".5",
                           "5.",
                           "1e3",
                           "1E-3",
                           "1e+3",
                           "-2.5",
                           "inf",
                           "-INF",
                           "infinity",
                           "nan",
                           "3.4e38",
                           "1e39",
                           "1e-50",
                           "",
                           "+1",
                           " 1",
                           "1 ",
                           "0x10",
                           "1e",
                           "e5",
                           ".",
                           "-",
                           "1.2.3",
                           "nan(x1)",
                           "12abc",
                           "1,5",
                           "0.99999999999999999999"};
    for (const char* text : texts) {
        float standard = -7.0f;
        const char* end = text + std::strlen(text);
        const auto r = std::from_chars(text, end, standard);
        // from_chars succeeds on a leading number and points at the rest: "12abc" gives 12 and
        // stops at the a. Read takes whole texts only, so the standard counts as accepting one
        // only when it stops at the end.
        const bool standardOk = r.ec == std::errc() && r.ptr == end && end != text;
        float ours = -7.0f;
        const bool oursOk = NumberText::portable::Read(text, ours);
        EXPECT_EQ(oursOk, standardOk) << '"' << text << '"';
        // NaN is left out because it never equals itself; for it, agreeing to accept the text is
        // enough.
        if (standardOk && oursOk && !std::isnan(standard)) {
            EXPECT_EQ(ours, standard) << text;
            // -0 equals 0, so the comparison above would pass with the sign of "-0" lost.
            EXPECT_EQ(std::signbit(ours), std::signbit(standard)) << text;
        }
        // No text in the list spells -7, so finding it still there shows that nothing was written.
        // This covers texts refused late, such as "1e39", which is well formed but too large for a
        // float.
        if (!oursOk) {
            EXPECT_EQ(ours, -7.0f) << "a refused text leaves the value: " << text;
        }
    }
    // Every shortest text reads back as its number.
    std::mt19937_64 random(3);
    // About ten of these draws are subnormal, and Read must take those too, though strtod may flag
    // such results as out of range.
    for (int i = 0; i < 20000; ++i) {
        const double v = FromBits<double>(random());
        if (!std::isfinite(v)) continue;
        double back = 0;
        ASSERT_TRUE(NumberText::portable::Read(NumberText::portable::Shortest(v), back));
        ASSERT_EQ(back, v);
    }
}

// printf and strtod follow the process's LC_NUMERIC, so a comma locale would turn 0.816 into
// "0,816" without care for it.
TEST(NumberText, TextsKeepThePointUnderADecimalCommaLocale) {
    // setlocale returns null and changes nothing when the machine lacks the locale, so a second
    // one can be tried and the skip leaves nothing to restore.
    const char* chosen = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!chosen) chosen = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(NumberText::portable::Shortest(0.816), "0.816");
    EXPECT_EQ(NumberText::portable::Shortest(1.5f), "1.5");
    EXPECT_EQ(NumberText::Fixed(0.5, 3), "0.500");
    double v = 0;
    // With the comma as decimal mark, a bare strtod would stop after the 2.
    EXPECT_TRUE(NumberText::portable::Read("2.25", v));
    EXPECT_EQ(v, 2.25);
    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // use EXPECT, which does not return, so a failed one still reaches this line.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace qm
