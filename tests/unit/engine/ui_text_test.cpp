// Text in the six languages: every glyph provided by some font, Arabic shaped right to left,
// mixed directions in the order of the bidirectional algorithm, right-to-left paragraphs
// aligned from the right, fallback per character, wrapping and best fit.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/FontLibrary.h"
#include "engine/TextLayout.h"
#include "ui_fixture.h"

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

struct Tramo {
    const char* utf8;
    FontFace face;
    bool rightToLeft;
};
struct CasoBidi {
    const char* nombre;
    const char* texto;
    bool parrafoRtl;
    std::vector<Tramo> tramos;  // left to right on the screen
};

// Runs come left to right as drawn; each keeps its characters in reading order.
const CasoBidi kBidi[] = {
    // The credits line: read from the right, the Latin name comes last, at the left end.
    {"credits_arabic",
     "تم تطويره بواسطة Tervane",
     true,
     {{"Tervane", FontFace::Latin, false}, {"تم تطويره بواسطة ", FontFace::Arabic, true}}},
    {"credits_japanese",
     "Tervaneによって開発されました",
     false,
     {{"Tervane", FontFace::Latin, false}, {"によって開発されました", FontFace::Japanese, false}}},
    // A number between Arabic words keeps its place and reads left to right.
    {"number_inside_arabic",
     "إجمالي مضاعف عناصر القطط كل 3 ثوانٍ",
     true,
     {{" ثوانٍ", FontFace::Arabic, true},
      {"3", FontFace::Latin, false},
      {"إجمالي مضاعف عناصر القطط كل ", FontFace::Arabic, true}}},
    // A cat name after an Arabic label with a colon: the name sits at the left end.
    {"latin_name_after_arabic_label",
     "حصلت على عنصر لـ: Gatito (3)",
     true,
     {{"Gatito (3)", FontFace::Latin, false}, {"حصلت على عنصر لـ: ", FontFace::Arabic, true}}},
    // Inside a left-to-right paragraph an Arabic word and the number after it form one
    // right-to-left stretch: the number is drawn before the word.
    {"arabic_inside_latin",
     "Name: قطة 3",
     false,
     {{"Name: ", FontFace::Latin, false},
      {"3", FontFace::Latin, false},
      {"قطة ", FontFace::Arabic, true}}},
};

class BidiTest : public ::testing::TestWithParam<CasoBidi> {};

TEST_P(BidiTest, RunsComeInTheOrderAReaderExpects) {
    const CasoBidi& c = GetParam();
    TextBlock block = TextLayout::Measure(c.texto, TextStyle{});
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_EQ(block.rightToLeft, c.parrafoRtl);
    EXPECT_EQ(block.lines[0].rightToLeft, c.parrafoRtl);
    const auto& runs = block.lines[0].runs;
    ASSERT_EQ(runs.size(), c.tramos.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].utf8, c.tramos[i].utf8) << i;
        EXPECT_EQ(runs[i].face, c.tramos[i].face) << i;
        EXPECT_EQ(runs[i].rightToLeft, c.tramos[i].rightToLeft) << i;
        EXPECT_GT(runs[i].width, 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Textos, BidiTest, ::testing::ValuesIn(kBidi),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(TextBidi, ARightToLeftParagraphWrapsInReadingOrderAndAlignsRight) {
    const char* texto = "إذا امتلأت قلعتك، يمكنك عرض قططك الصغيرة للتبني في أي وقت!";
    TextStyle style;
    style.pixelSize = 40;
    style.boxWidth = 500;
    style.align = HAlign::Left;
    TextBlock block = TextLayout::Render(texto, style);
    ASSERT_GE(block.lines.size(), 2u);
    // The first line holds the first words read.
    EXPECT_EQ(block.lines[0].runs.back().utf8.rfind("إذا", 0), 0u);
    const TextLineInfo& last = block.lines.back();
    ASSERT_LT(last.width, block.width - 40) << "the last line is the short one";
    // Left alignment of a right-to-left paragraph: the short last line ends at the right edge.
    ASSERT_NE(block.bitmap, nullptr);
    SDL_Surface* s = block.bitmap->surface();
    const int lineH = block.height / static_cast<int>(block.lines.size());
    int minX = block.width, maxX = -1;
    for (int y = block.height - lineH; y < block.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < block.width; ++x)
            if ((row[x] >> 24) > 64) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    }
    EXPECT_GT(maxX, block.width - 8);
    EXPECT_GT(minX, block.width - last.width - 8);
}

class AlignedTextTest : public test::UiTest {};

TEST_F(AlignedTextTest, ALeftAlignedLabelStartsAtTheRightEdgeWhenItsTextIsArabic) {
    Install();
    SceneObject& canvas = MakeCanvas();
    Node("Fondo", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920}).AddComponent<Image>();
    Text& label = Node("Label", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 160}).AddComponent<Text>();
    label.setFontSize(60);
    label.setColor({0, 0, 0, 1});
    label.setAlignment(TextAnchor::MiddleLeft);
    label.setWrap(false);
    // The ink's left and right ends inside the label's row (the label spans x 40..1040).
    auto ink = [&] {
        Picture p = render->Capture(*engine);
        int minX = p.width, maxX = -1;
        for (int y = 880; y < 1040; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.At(x, y) != 0xFFFFFFu) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        return std::make_pair(minX, maxX);
    };
    label.setText("Sounds");
    auto [izquierda, derecha] = ink();
    EXPECT_LT(izquierda, 60);
    EXPECT_LT(derecha, 540);
    label.setText("الأصوات");
    std::tie(izquierda, derecha) = ink();
    EXPECT_GT(izquierda, 540);
    EXPECT_GT(derecha, 1020);
    EXPECT_TRUE(label.renderedBlock().rightToLeft);
}

TEST(TextLayoutTest, MixedScriptsFallBackPerCharacter) {
    TextStyle style;
    TextBlock block = TextLayout::Measure("Cat 猫 кот", style);
    ASSERT_EQ(block.lines.size(), 1u);
    std::vector<FontFace> faces;
    for (const auto& r : block.lines[0].runs) faces.push_back(r.face);
    EXPECT_EQ(faces, (std::vector<FontFace>{FontFace::Latin, FontFace::Japanese, FontFace::Latin}));
}

TEST(TextLayoutTest, WrapsAtSpacesHyphensAndBetweenJapaneseCharacters) {
    TextStyle style;
    style.pixelSize = 40;
    style.boxWidth = 300;
    for (const char* text : {kSamples[0].text, kSamples[5].text}) {
        TextBlock block = TextLayout::Measure(text, style);
        EXPECT_GT(block.lines.size(), 1u) << text;
        EXPECT_LE(block.width, 300) << text;
    }
    // A hyphenated word may break after its hyphen.
    style.boxWidth = 200;
    TextBlock guion = TextLayout::Measure("кот-инопланетянин", style);
    ASSERT_EQ(guion.lines.size(), 2u);
    EXPECT_EQ(guion.lines[0].runs.at(0).utf8, "кот-");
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

// Wrapping measures each trial line as the line before it and one unit more, and best fit lays
// the text out at every size it tries. Both must choose and draw what measuring every line whole
// gives: the greedy lines (as many units as fit, the first always), laid out at the chosen size.
struct Wrapped {
    const char* language;
    const char* text;  // units split by single spaces; Japanese: one unit per character
    bool perCharacter;
};
const Wrapped kWrapped[] = {
    {"English", "Merge two cats to make a new one! Drag a little cat onto another\nof the "
                "same kind and watch what comes out of the box", false},
    {"Spanish", "¡Combina dos gatitos iguales para conseguir uno nuevo y mejor, cada día más!",
     false},
    {"Portuguese", "Combine dois gatinhos iguais para ganhar um novo: ação e coração em cada "
                   "castelo", false},
    {"Arabic", "إذا امتلأت قلعتك يمكنك عرض قططك الصغيرة للتبني في أي وقت تريده", false},
    {"Russian", "Объедините двух одинаковых котиков чтобы получить нового и ещё более милого",
     false},
    {"Japanese", "同じ猫を二匹合わせて新しい猫を作ろう毎日お城で遊ぼう", true},
};

void PrintTo(const Wrapped& w, std::ostream* os) { *os << w.language; }

std::vector<std::string> Units(const std::string& paragraph, bool perCharacter) {
    std::vector<std::string> units;
    if (perCharacter) {
        for (uint32_t cp : DecodeUtf8(paragraph)) AppendUtf8(units.emplace_back(), cp);
        return units;
    }
    size_t start = 0;
    for (size_t sp; (sp = paragraph.find(' ', start)) != std::string::npos; start = sp + 1)
        units.push_back(paragraph.substr(start, sp - start));
    units.push_back(paragraph.substr(start));
    return units;
}

// Greedy lines, every candidate measured whole and unwrapped.
std::vector<std::string> GreedyLines(const Wrapped& w, TextStyle style) {
    const int box = style.boxWidth;
    style.wrap = false;
    const std::string joiner = w.perCharacter ? "" : " ";
    std::vector<std::string> lines;
    std::string text = w.text;
    for (size_t start = 0, nl = 0; nl != std::string::npos; start = nl + 1) {
        nl = text.find('\n', start);
        const std::vector<std::string> units = Units(text.substr(start, nl - start), w.perCharacter);
        std::string line = units[0];
        for (size_t i = 1; i < units.size(); ++i) {
            const std::string longer = line + joiner + units[i];
            if (TextLayout::Measure(longer, style).width > box) {
                lines.push_back(line);
                line = units[i];
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

void ExpectSameLayout(const TextBlock& a, const TextBlock& b) {
    EXPECT_EQ(a.pixelSize, b.pixelSize);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].width, b.lines[i].width) << "line " << i;
        ASSERT_EQ(a.lines[i].runs.size(), b.lines[i].runs.size()) << "line " << i;
        for (size_t r = 0; r < a.lines[i].runs.size(); ++r) {
            EXPECT_EQ(a.lines[i].runs[r].utf8, b.lines[i].runs[r].utf8) << "line " << i;
            EXPECT_EQ(a.lines[i].runs[r].face, b.lines[i].runs[r].face) << "line " << i;
            EXPECT_EQ(a.lines[i].runs[r].width, b.lines[i].runs[r].width) << "line " << i;
        }
    }
}

void ExpectSamePixels(const TextBlock& a, const TextBlock& b) {
    ASSERT_TRUE(a.bitmap && b.bitmap);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    const SDL_Surface* sa = a.bitmap->surface();
    const SDL_Surface* sb = b.bitmap->surface();
    for (int y = 0; y < a.height; ++y)
        ASSERT_EQ(std::memcmp(static_cast<const uint8_t*>(sa->pixels) + y * sa->pitch,
                              static_cast<const uint8_t*>(sb->pixels) + y * sb->pitch,
                              static_cast<size_t>(a.width) * 4),
                  0)
            << "row " << y;
}

class WrappedTest : public ::testing::TestWithParam<Wrapped> {};

TEST_P(WrappedTest, LinesAreTheGreedyLinesMeasuredWholeAndDrawnAsSuch) {
    const Wrapped& w = GetParam();
    for (const bool bold : {false, true})
        for (const int size : {23, 40})
            for (const int box : {160, 420}) {
                SCOPED_TRACE(::testing::Message() << "bold " << bold << " size " << size
                                                  << " box " << box);
                TextStyle style;
                style.pixelSize = size;
                style.bold = bold;
                style.boxWidth = box;
                style.align = HAlign::Center;
                const std::vector<std::string> greedy = GreedyLines(w, style);
                ASSERT_GE(greedy.size(), 2u);
                // The same lines, given as paragraphs and not wrapped.
                std::string given;
                for (const auto& line : greedy) given += (given.empty() ? "" : "\n") + line;
                TextStyle unwrapped = style;
                unwrapped.wrap = false;
                const TextBlock wrapped = TextLayout::Render(w.text, style);
                const TextBlock lines = TextLayout::Render(given, unwrapped);
                ExpectSameLayout(wrapped, lines);
                ExpectSamePixels(wrapped, lines);
            }
}

TEST_P(WrappedTest, BestFitLaysOutAndDrawsAsTheChosenSizeAlone) {
    const Wrapped& w = GetParam();
    TextStyle style;
    style.bestFit = true;
    style.minPixelSize = 12;
    style.maxPixelSize = 60;
    style.boxWidth = 300;
    style.boxHeight = 160;
    const TextBlock fitted = TextLayout::Render(w.text, style);
    ASSERT_GT(fitted.pixelSize, style.minPixelSize);
    ASSERT_LT(fitted.pixelSize, style.maxPixelSize);
    TextStyle chosen = style;
    chosen.bestFit = false;
    chosen.pixelSize = fitted.pixelSize;
    const TextBlock alone = TextLayout::Render(w.text, chosen);
    ExpectSameLayout(fitted, alone);
    ExpectSamePixels(fitted, alone);
    // One size more does not fit the box.
    chosen.pixelSize = fitted.pixelSize + 1;
    const TextBlock larger = TextLayout::Measure(w.text, chosen);
    EXPECT_TRUE(larger.width > style.boxWidth || larger.height > style.boxHeight);
}

// Widths and metrics are kept per cut, size and direction: a text measured after the same runs
// were measured regular or bold, larger or smaller, gets what it gets measured afresh.
TEST(TextMeasure, KeptWidthsAreTheWidthsMeasuredAfresh) {
    struct Variant {
        int size;
        bool bold;
    };
    const Variant variants[] = {{23, false}, {23, true}, {24, false}, {40, true}, {40, false}};
    auto reopen = [] {
        FontLibrary::Shared().SetPreferredFolder("");
        FontLibrary::Shared().SetPreferredFolder(QM_ASSETS_DIR "/Fonts");
    };
    for (const Wrapped& w : kWrapped) {
        std::vector<TextBlock> fresh;
        for (const Variant& v : variants) {
            reopen();
            TextStyle style;
            style.pixelSize = v.size;
            style.bold = v.bold;
            style.boxWidth = 300;
            fresh.push_back(TextLayout::Measure(w.text, style));
        }
        reopen();
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < std::size(variants); ++i) {
                SCOPED_TRACE(::testing::Message() << w.language << " size " << variants[i].size
                                                  << " bold " << variants[i].bold);
                TextStyle style;
                style.pixelSize = variants[i].size;
                style.bold = variants[i].bold;
                style.boxWidth = 300;
                ExpectSameLayout(TextLayout::Measure(w.text, style), fresh[i]);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WrappedTest, ::testing::ValuesIn(kWrapped),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace qm
