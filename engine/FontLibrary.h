#pragma once
// The fonts, one per script: Latin and Cyrillic (Noto Sans), Arabic (Noto Sans Arabic) and
// Japanese (VL PGothic or Noto Sans CJK). Each character is drawn with the font of its
// script; a character that font lacks falls back to the next font that has it. Fonts are looked for
// in the assets' Fonts folder first, then in Debian's font folders.
// Shared by the whole process (fonts are large and read-only); main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace qm {

enum class FontFace { Latin = 0, Arabic = 1, Japanese = 2 };
constexpr int kFontFaceCount = 3;
const char* ToString(FontFace face);

// A run shaped by HarfBuzz (used to check shaping; drawing goes through SDL_ttf, which shapes
// with HarfBuzz too).
struct ShapedGlyph {
    uint32_t glyph = 0;    // 0: the font has no glyph for it
    uint32_t cluster = 0;  // byte offset of its first character in the run
    float advance = 0;     // in font units
};
struct ShapedRun {
    bool rightToLeft = false;
    std::vector<ShapedGlyph> glyphs;  // in visual order, left to right
};

class FontLibrary {
public:
    static FontLibrary& Shared();
    ~FontLibrary();

    // Folder searched before Debian's (the assets' "Fonts" folder). Changing it reopens fonts.
    void SetPreferredFolder(const std::string& folder);
    // The file used for a face; empty when none was found.
    const std::string& PathOf(FontFace face);
    bool available(FontFace face) { return !PathOf(face).empty(); }

    // The font at a pixel size; nullptr when the face is missing. Each cut (face, bold) is one
    // font, opened once and set to the size asked for, so a pointer is good until the next
    // Get of the same cut at another size.
    TTF_Font* Get(FontFace face, int pixelSize, bool bold = false);
    // The width SDL_ttf measures for a run of one font and direction at a size (0 when the face
    // is missing). Kept per run: best fit measures a text at every size it tries, and each size
    // change empties the cut's glyph cache, so a text laid out again (a language switched back,
    // a panel opened again) would load every glyph of every size it tries once more.
    int RunWidth(FontFace face, int pixelSize, bool bold, bool rightToLeft,
                 const std::string& utf8);
    // The font's ascent and descent (below the baseline, positive) at a size, as SDL_ttf gives
    // them; false when the face is missing. Kept per size for the same reason.
    bool VerticalMetrics(FontFace face, int pixelSize, bool bold, int* ascent, int* descent);
    // Forgets the kept widths and metrics; the fonts stay open. For measuring how long
    // measuring takes.
    void ForgetMeasurements();
    bool Provides(FontFace face, uint32_t codepoint);
    // The face for a character: its script's font, or the first that has the glyph. Common
    // characters (spaces, digits, punctuation) keep `context` when it has them.
    FontFace FaceFor(uint32_t codepoint, FontFace context);
    // The HarfBuzz script tag of a character ("Latn", "Arab", "Cyrl", "Hira", "Zyyy" ...).
    static std::string ScriptOf(uint32_t codepoint);
    static bool IsRightToLeft(uint32_t codepoint);
    // True for characters of no script of their own (spaces, digits, punctuation, marks).
    static bool IsCommon(uint32_t codepoint);

    ShapedRun Shape(FontFace face, std::string_view utf8);

private:
    FontLibrary();
    void Discover();
    // The bytes of a font file, read the first time it is asked for; nullptr when unreadable.
    const std::vector<unsigned char>* BytesOf(const std::string& path);
    std::string preferred_;
    bool discovered_ = false;
    std::string paths_[kFontFaceCount];
    std::string boldPaths_[kFontFaceCount];
    long indices_[kFontFaceCount] = {0, 0, 0};
    // Before the fonts: they read from these bytes until they are closed.
    std::map<std::string, std::vector<unsigned char>> files_;
    // A cut's font and the size it is set to. Opening a font costs far more than changing its
    // size (FreeType's face, HarfBuzz's face with its shaping tables, the hinter's analysis of
    // the outlines), and the glyphs, advances and metrics at a size are the same either way.
    struct Cut {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    // The cut's entry, opened at `pixelSize` when it is not open yet; nullptr when it cannot be.
    Cut* CutOf(FontFace face, bool bold, int pixelSize);
    std::map<std::pair<int, bool>, Cut> fonts_;
    // Measured run widths by cut, size, direction and text; emptied when it grows past a bound.
    struct RunKey {
        int face;
        bool bold;
        int pixelSize;
        bool rightToLeft;
        std::string utf8;
        bool operator==(const RunKey&) const = default;
    };
    struct RunKeyHash {
        size_t operator()(const RunKey& k) const;
    };
    std::unordered_map<RunKey, int, RunKeyHash> widths_;
    std::map<std::tuple<int, bool, int>, std::pair<int, int>> metrics_;
};

// Decodes UTF-8 (invalid bytes become U+FFFD).
std::vector<uint32_t> DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, uint32_t codepoint);

}  // namespace qm
