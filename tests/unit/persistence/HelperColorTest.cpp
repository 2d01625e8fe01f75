// Colour arithmetic and text of the colour picker: 8-bit rounding, hue/saturation/value both
// ways, and the hexadecimal text read from the player (any text at all) and written back.

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "persistence/Helper.h"

namespace qm::testing {
namespace {

std::string Hex(const Color& c) {
    return Helper::HexColor(c);
}

// What the text field accepts, written independently of the game's parser: "#" and 3, 4, 6 or
// 8 ASCII hexadecimal digits; short forms repeat each digit.
std::optional<std::string> Referencia(const std::string& texto) {
    if (texto.empty() || texto[0] != '#') return std::nullopt;
    const std::string d = texto.substr(1);
    if (d.size() != 3 && d.size() != 4 && d.size() != 6 && d.size() != 8) return std::nullopt;
    for (unsigned char c : d)
        if (c > 127 || !std::isxdigit(c)) return std::nullopt;
    std::string largo;
    if (d.size() <= 4)
        for (char c : d) largo += std::string(2, c);
    else
        largo = d;
    if (largo.size() == 6) largo += "FF";
    for (char& c : largo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return largo;
}

TEST(HelperColor, HexTextTable) {
    const std::pair<const char*, const char*> validos[] = {
        {"#FF0000FF", "FF0000FF"}, {"#ff0000ff", "FF0000FF"}, {"#00ff00", "00FF00FF"},
        {"#f80", "FF8800FF"},      {"#f808", "FF880088"},     {"#12aB3c7F", "12AB3C7F"},
        {"#00000000", "00000000"},
    };
    for (const auto& [texto, esperado] : validos) {
        const auto c = Helper::ParseHexColor(texto);
        ASSERT_TRUE(c.has_value()) << texto;
        EXPECT_EQ(Hex(*c), esperado) << texto;
    }
    const char* invalidos[] = {"",         "#",          "FF0000FF",
                               "#ZZ",      "#FF",        "#FF000",
                               "#FF0000F", "#FF0000FF0", "# FF0000",
                               "#FF0000 ", "#+F0000FF",  "#0xFF0000",
                               "#-1",      "red",        "#red",
                               "##FF0000", "#FF\n0000",  "#\xef\xbc\xa6\xef\xbc\xa6\xef\xbc\xa6"};
    for (const char* texto : invalidos)
        EXPECT_FALSE(Helper::ParseHexColor(texto).has_value()) << "\"" << texto << "\"";
    // A NUL inside the text is part of it, not its end.
    EXPECT_FALSE(Helper::ParseHexColor(std::string("#FF\0FFF", 7)).has_value());
}

TEST(HelperColor, AnyTextParsesExactlyWhenItIsAHexColour) {
    // Digits, letters just past F, signs, blanks, control and non-ASCII bytes, in every length
    // around the accepted ones.
    const std::string alfabeto =
        std::string("0123456789abcdefABCDEFgGxX#+- \t.") + '\0' + "\x7f\x80\xc3\xa9\xff";
    std::mt19937 gen(20260301);
    std::uniform_int_distribution<size_t> letra(0, alfabeto.size() - 1), largo(0, 10);
    int aceptados = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string texto = i % 2 ? "#" : "";
        for (size_t n = largo(gen); n > 0; --n) texto += alfabeto[letra(gen)];
        const auto c = Helper::ParseHexColor(texto);
        const auto esperado = Referencia(texto);
        ASSERT_EQ(c.has_value(), esperado.has_value()) << "\"" << texto << "\"";
        if (c) {
            EXPECT_EQ(Hex(*c), *esperado) << texto;
            ++aceptados;
        }
    }
    EXPECT_GT(aceptados, 100) << "the sample must reach the accepted forms too";
}

TEST(HelperColor, EveryEightBitColourSurvivesItsTextAndHueSaturationValue) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 5000; ++i) {
        const Color c{byte(gen) / 255.0f, byte(gen) / 255.0f, byte(gen) / 255.0f,
                      byte(gen) / 255.0f};
        const auto leido = Helper::ParseHexColor("#" + Hex(c));
        ASSERT_TRUE(leido.has_value());
        EXPECT_TRUE(Helper::SameColor8(*leido, c)) << Hex(c);
        const Color vuelta = Helper::QuantizeColor(Helper::HsvToRgb(Helper::RgbToHsv(c), c.a));
        EXPECT_EQ(Hex(vuelta), Hex(c));
    }
}

TEST(HelperColor, HueSaturationValueOfKnownColours) {
    struct Caso {
        Color rgb;
        float h, s, v;
    };
    const Caso casos[] = {
        {{1, 0, 0}, 0, 1, 1},
        {{0, 1, 0}, 1 / 3.0f, 1, 1},
        {{0, 0, 1}, 2 / 3.0f, 1, 1},
        {{1, 0, 1}, 5 / 6.0f, 1, 1},
        {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
        {{1, 0.5f, 0.5f}, 0, 0.5f, 1},
        {{0, 0, 0}, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        const Helper::Hsv hsv = Helper::RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-6) << Hex(c.rgb);
        EXPECT_NEAR(hsv.s, c.s, 1e-6) << Hex(c.rgb);
        EXPECT_NEAR(hsv.v, c.v, 1e-6) << Hex(c.rgb);
    }
    // Out of range saturation and value are held to 0..1, and the hue wraps.
    EXPECT_EQ(Hex(Helper::HsvToRgb({0, 1.5f, 2})), "FF0000FF");
    EXPECT_EQ(Hex(Helper::HsvToRgb({1, -1, 1})), "FFFFFFFF");
    EXPECT_EQ(Hex(Helper::HsvToRgb({4 / 3.0f, 1, 1})), "00FF00FF");
}

TEST(HelperColor, EightBitsRoundToTheNearestStep) {
    EXPECT_EQ(Hex({0.5f, 0, 0, 1}), "800000FF");  // 127.5 goes up
    EXPECT_EQ(Hex({-1, 2, 0.0019f, 0.0021f}), "00FF0001");
    EXPECT_TRUE(Helper::SameColor8({0.5f, 0, 0, 1}, {128 / 255.0f, 0, 0, 1}));
    EXPECT_FALSE(Helper::SameColor8({0.5f, 0, 0, 1}, {0.49f, 0, 0, 1}));
}

}  // namespace
}  // namespace qm::testing
