#pragma once
// Lays out and renders a text with the fonts of FontLibrary. Each paragraph goes through the
// Unicode bidirectional algorithm (FriBidi): it takes the direction of its first strong
// character, and each line is reordered for display and cut into runs of one font and one
// direction, which SDL_ttf shapes with HarfBuzz (Latin words and digits inside Arabic read left
// to right, in the place a reader expects). Lines wrap at spaces and between Japanese
// characters; best fit shrinks the text until it fits its box. A left-aligned line of a
// right-to-left paragraph aligns right. The result is white with alpha (the widget tints it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/FontLibrary.h"

namespace qm {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    bool wrap = true;
    int boxWidth = 0;   // pixels; 0: no limit
    int boxHeight = 0;  // pixels; used by best fit
    bool bestFit = false;
    int minPixelSize = 10;
    int maxPixelSize = 40;
    float lineSpacing = 1;
    HAlign align = HAlign::Left;
};

struct TextRunInfo {
    FontFace face = FontFace::Latin;
    bool rightToLeft = false;
    std::string utf8;  // in reading order (a right-to-left run is drawn from its right end)
    int width = 0;
};
struct TextLineInfo {
    std::vector<TextRunInfo> runs;  // visual order, left to right
    int width = 0;
    bool rightToLeft = false;  // the paragraph's direction
};

struct TextBlock {
    std::shared_ptr<Bitmap> bitmap;  // nullptr for an empty text
    int pixelSize = 0;               // the size used (best fit may shrink it)
    int width = 0, height = 0;
    std::vector<TextLineInfo> lines;
    bool rightToLeft = false;  // of the first paragraph
};

class TextLayout {
public:
    // Lines and sizes only.
    static TextBlock Measure(std::string_view text, const TextStyle& style);
    static TextBlock Render(std::string_view text, const TextStyle& style);
    // Characters of `text` that no font can draw.
    static std::vector<uint32_t> MissingGlyphs(std::string_view text);
};

}  // namespace qm
