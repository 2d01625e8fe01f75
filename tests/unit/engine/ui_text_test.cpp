// Text in the six languages: every glyph provided by some font, Arabic shaped right to left,
// fallback per character, wrapping and best fit.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/FontLibrary.h"
#include "engine/TextLayout.h"

namespace qm {
namespace {

struct Sample {
    const char* language;
    const char* text;
    FontFace face;
};

const Sample kSamples[] = {
    {"English", "Merge two cats to make a new one! 1,250 coins", FontFace::Latin},
    {"Spanish", "¡Combina dos gatitos! Máquina de la suerte, ¿listo?", FontFace::Latin},
    {"Portuguese", "Combine dois gatinhos: ação, coração, você!", FontFace::Latin},
    {"Arabic", "ادمج قطتين لتحصل على قطة جديدة!", FontFace::Arabic},
    {"Russian", "Объедините двух котиков, чтобы получить нового! Ёж", FontFace::Latin},
    {"Japanese", "同じ猫を二匹合わせて、新しい猫を作ろう！ガチャ", FontFace::Japanese},
};

// The fonts the game ships in its assets (Debian's folders only fill gaps).
class PackagedFonts : public ::testing::Environment {
public:
    void SetUp() override { FontLibrary::Shared().SetPreferredFolder(QM_ASSETS_DIR "/Fonts"); }
};
const auto* const gFonts = ::testing::AddGlobalTestEnvironment(new PackagedFonts);

class SampleTest : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleTest, EveryCharacterHasAGlyphInTheChosenFont) {
    const Sample s = GetParam();
    FontLibrary& fonts = FontLibrary::Shared();
    ASSERT_TRUE(fonts.available(s.face)) << ToString(s.face);
    EXPECT_TRUE(TextLayout::MissingGlyphs(s.text).empty()) << s.language;
    // Asking the font itself: each character of the script is provided by its face.
    TTF_Font* font = fonts.Get(s.face, 32);
    ASSERT_NE(font, nullptr);
    for (uint32_t cp : DecodeUtf8(s.text)) {
        if (FontLibrary::IsCommon(cp)) continue;
        EXPECT_NE(TTF_GlyphIsProvided32(font, cp), 0) << s.language << " U+" << std::hex << cp;
    }
    TextStyle style;
    style.pixelSize = 40;
    TextBlock block = TextLayout::Render(s.text, style);
    ASSERT_NE(block.bitmap, nullptr);
    EXPECT_GT(block.width, 200);
    bool usesFace = false;
    for (const auto& run : block.lines.at(0).runs) usesFace = usesFace || run.face == s.face;
    EXPECT_TRUE(usesFace) << s.language;
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleTest, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(TextShaping, ArabicIsShapedRightToLeftWithJoinedForms) {
    FontLibrary& fonts = FontLibrary::Shared();
    const std::string word = "قطة";  // qaf, tah, teh marbuta: three joined letters
    ShapedRun run = fonts.Shape(FontFace::Arabic, word);
    ASSERT_EQ(run.glyphs.size(), 3u);
    EXPECT_TRUE(run.rightToLeft);
    // Visual order left to right is the reverse of the logical order.
    EXPECT_GT(run.glyphs.front().cluster, run.glyphs.back().cluster);
    for (const auto& g : run.glyphs) EXPECT_NE(g.glyph, 0u);
    // The first letter takes its initial form inside the word, not its isolated one.
    ShapedRun alone = fonts.Shape(FontFace::Arabic, "ق");
    ASSERT_EQ(alone.glyphs.size(), 1u);
    EXPECT_NE(run.glyphs.back().glyph, alone.glyphs[0].glyph);

    TextStyle style;
    TextBlock block = TextLayout::Measure(kSamples[3].text, style);
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_TRUE(block.rightToLeft);
    EXPECT_TRUE(block.lines[0].runs.front().rightToLeft);
}

TEST(TextShaping, DigitsInsideArabicStayLeftToRight) {
    TextStyle style;
    TextBlock block = TextLayout::Measure("لديك 250 قطة", style);
    ASSERT_EQ(block.lines.size(), 1u);
    const auto& runs = block.lines[0].runs;
    bool digits = false;
    for (const auto& r : runs)
        if (r.utf8.find("250") != std::string::npos) {
            digits = true;
            EXPECT_FALSE(r.rightToLeft);
            EXPECT_EQ(r.face, FontFace::Latin);
        }
    EXPECT_TRUE(digits);
    // Right to left: the first word read is drawn at the right end.
    EXPECT_NE(runs.back().utf8.find("لديك"), std::string::npos);
}

TEST(TextLayoutTest, MixedScriptsFallBackPerCharacter) {
    TextStyle style;
    TextBlock block = TextLayout::Measure("Cat 猫 кот", style);
    ASSERT_EQ(block.lines.size(), 1u);
    std::vector<FontFace> faces;
    for (const auto& r : block.lines[0].runs) faces.push_back(r.face);
    EXPECT_EQ(faces, (std::vector<FontFace>{FontFace::Latin, FontFace::Japanese, FontFace::Latin}));
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenJapaneseCharacters) {
    TextStyle style;
    style.pixelSize = 40;
    style.boxWidth = 300;
    for (const char* text : {kSamples[0].text, kSamples[5].text}) {
        TextBlock block = TextLayout::Measure(text, style);
        EXPECT_GT(block.lines.size(), 1u) << text;
        EXPECT_LE(block.width, 300) << text;
    }
    style.wrap = false;
    EXPECT_EQ(TextLayout::Measure(kSamples[0].text, style).lines.size(), 1u);
    EXPECT_EQ(TextLayout::Measure("one\ntwo\n\nfour", style).lines.size(), 4u);
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextStyle style;
    style.bestFit = true;
    style.minPixelSize = 10;
    style.maxPixelSize = 80;
    style.boxWidth = 400;
    style.boxHeight = 60;
    style.wrap = false;
    TextBlock block = TextLayout::Measure(kSamples[0].text, style);
    EXPECT_LT(block.pixelSize, 80);
    EXPECT_LE(block.width, 400);
    EXPECT_LE(block.height, 60);
    style.pixelSize = block.pixelSize + 1;
    style.bestFit = false;
    EXPECT_GT(TextLayout::Measure(kSamples[0].text, style).width, 400);
    // A short text in a tall box gets the largest size.
    style.bestFit = true;
    style.boxHeight = 200;
    EXPECT_EQ(TextLayout::Measure("Hi", style).pixelSize, 80);
}

}  // namespace
}  // namespace qm
