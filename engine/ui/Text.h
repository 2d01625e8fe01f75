#pragma once
// A text in a rectangle: string, size (canvas units), colour, alignment, wrapping at the
// rectangle's width, and best fit (the largest size between min and max at which the text
// fits the rectangle). The font is chosen per character by script (see FontLibrary); a left
// alignment of a right-to-left paragraph (Arabic) places it at the right edge. The text
// is rendered at the screen's resolution and cached until the string, the size or the
// rectangle changes; a colour change only re-tints it.

#include <string>

#include "engine/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace qm {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { setRaycastTarget(false); }
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    bool bold() const { return bold_; }
    void setBold(bool b) { bold_ = b; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool w) { wrap_ = w; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on, int minSize = 10, int maxSize = 40) {
        bestFit_ = on;
        minSize_ = minSize;
        maxSize_ = maxSize;
    }

    // The size the last drawing used (best fit may shrink it), in canvas units.
    float renderedFontSize() const { return renderedSize_; }
    // The block of the last drawing (lines, runs, direction); empty before the first.
    const TextBlock& renderedBlock() const { return block_; }
    // How many times the text was rendered (not just re-drawn) so far.
    int renderCount() const { return renderCount_; }

    // How the text is laid out in a rectangle of `size` canvas units drawn at `pixelScale`
    // screen pixels per unit.
    TextStyle StyleFor(Vec2 size, float pixelScale) const;

    void Draw(DrawContext& context) override;
    void AddToHash(FrameHash& hash) const override;

private:
    std::string text_;
    int fontSize_ = 40;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minSize_ = 10, maxSize_ = 40;

    // Cache of the last rendering.
    std::string cachedText_;
    TextStyle cachedStyle_;
    bool cached_ = false;
    TextBlock block_;
    float renderedSize_ = 0;
    int renderCount_ = 0;
};

template <>
struct ComponentKind<Text> {
    static constexpr uint32_t bit = kKindText;
};

}  // namespace qm
