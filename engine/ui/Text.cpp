/*
 * Renders a string to a bitmap in screen pixels and places it in the rectangle by alignment. Draw
 * gets a pixel style from StyleFor, calls TextLayout only when the string or that style differs
 * from the cached pair, then divides the block's size by the pixel scale to return to canvas
 * units.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/RenderTarget.h"

namespace qm {

namespace {
// Half of the cache key. A style field left out here could change without the bitmap being
// rendered again.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.wrap == b.wrap &&
           a.boxWidth == b.boxWidth && a.boxHeight == b.boxHeight && a.bestFit == b.bestFit &&
           a.minPixelSize == b.minPixelSize && a.maxPixelSize == b.maxPixelSize &&
           a.lineSpacing == b.lineSpacing && a.align == b.align;
}
}  // namespace

void Text::AddToHash(FrameHash& hash) const {
    Graphic::AddToHash(hash);
    hash.Add(std::string_view(text_));
    // Packs four fields into one number: size 40, alignment 4, not bold, wrapped gives 40041.
    // Alignment adds at most 80 and the flags at most 3, so they stay below the size's thousands.
    hash.Add(static_cast<uint64_t>(fontSize_) * 1000 + static_cast<uint64_t>(alignment_) * 10 +
             bold_ * 2 + wrap_);
    hash.Add(lineSpacing_);
    hash.Add(static_cast<uint64_t>(bestFit_) << 40 | static_cast<uint64_t>(minSize_) << 20 |
             static_cast<uint64_t>(maxSize_));
}

TextStyle Text::StyleFor(Vec2 size, float k) const {
    // TextAnchor runs row by row in threes, so MiddleRight (5) is row 1, column 2.
    const int col = static_cast<int>(alignment_) % 3;
    TextStyle style;
    // Rounded sizes are kept at 1 pixel or more, even for an empty rectangle or a tiny scale.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * k)));
    style.bold = bold_;
    style.wrap = wrap_;
    style.boxWidth = std::max(1, static_cast<int>(std::lround(size.x * k)));
    style.boxHeight = std::max(1, static_cast<int>(std::lround(size.y * k)));
    style.bestFit = bestFit_;
    style.minPixelSize = std::max(1, static_cast<int>(std::lround(minSize_ * k)));
    style.maxPixelSize = std::max(1, static_cast<int>(std::lround(maxSize_ * k)));
    style.lineSpacing = lineSpacing_;
    style.align = col == 0 ? HAlign::Left : col == 1 ? HAlign::Center : HAlign::Right;
    return style;
}

void Text::Draw(DrawContext& c) {
    const int a = static_cast<int>(alignment_);
    const int row = a / 3;
    int col = a % 3;
    const float k = c.pixelScale;
    const TextStyle style = StyleFor(c.size, k);
    if (!cached_ || cachedText_ != text_ || !SameStyle(style, cachedStyle_)) {
        block_ = TextLayout::Render(text_, style);
        cachedText_ = text_;
        cachedStyle_ = style;
        cached_ = true;
        ++renderCount_;
        renderedSize_ = block_.pixelSize / (k > 0 ? k : 1);
    }
    if (!block_.bitmap || k <= 0) return;
    // Left is where a paragraph starts: the right edge for a right-to-left one.
    if (col == 0 && block_.rightToLeft) col = 2;
    const float w = block_.width / k, h = block_.height / k;
    const Vec2 min = c.rectMin;
    float x = min.x + (c.size.x - w) * (col == 0 ? 0 : col == 1 ? 0.5f : 1);
    // Y grows upwards, so an upper row takes the full slack: height 100 with a block of 40 starts
    // 60 above the bottom.
    float y = min.y + (c.size.y - h) * (row == 0 ? 1 : row == 1 ? 0.5f : 0);
    // Snap to whole screen pixels so glyphs stay crisp.
    if (c.toScreen.AxisAligned()) {
        // The top left corner is the one snapped, then mapped back to canvas units.
        const Vec2 s = c.toScreen.Apply({x, y + h});
        const Vec2 snapped{std::round(s.x), std::round(s.y)};
        const Vec2 back = c.toScreen.Inverse().Apply(snapped);
        x = back.x;
        y = back.y - h;
    }
    DrawQuad(c, block_.bitmap, 0, 0, static_cast<float>(block_.width),
             static_cast<float>(block_.height), {x, y}, {x + w, y + h}, drawColor());
}

}  // namespace qm
