/*
 * Turns a rectangle, a sprite and the fill settings into quads. Draw first fits the rectangle to
 * the picture's aspect, then cuts it to the fill amount, and last emits a plain fill, one quad or
 * nine slices. AddToHash and PictureDrawn follow the same state, so a change to what Draw reads
 * concerns them too.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/RenderTarget.h"

namespace qm {

void Image::setFillAmount(float amount) {
    // std::clamp passes NaN through, as its comparisons are false, hence the test after it.
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    if (amount != amount) fillAmount_ = 0;  // NaN shows nothing
}

void Image::AddToHash(FrameHash& hash) const {
    Graphic::AddToHash(hash);
    hash.Add(static_cast<uint64_t>(sprite_ && sprite_->bitmap ? sprite_->bitmap->id() : 0));
    if (sprite_) {
        // The low half goes through uint32_t so a negative value can't spread its sign over the
        // high half.
        hash.Add(static_cast<uint64_t>(sprite_->x) << 32 | static_cast<uint32_t>(sprite_->y));
        hash.Add(static_cast<uint64_t>(sprite_->width) << 32 |
                 static_cast<uint32_t>(sprite_->height));
    }
    // Each setting has its own bits: Filled, Vertical and from the end give 32 + 2 + 1 = 35.
    hash.Add(static_cast<uint64_t>(type_) * 16 + static_cast<uint64_t>(fillMethod_) * 2 +
             fillFromEnd_ + preserveAspect_ * 64);
    hash.Add(fillAmount_);
    hash.Add(static_cast<float>(border_) * borderScale_);
}

Bitmap* Image::PictureDrawn() const {
    if (!sprite_ || !sprite_->valid() || (type_ == ImageType::Filled && fillAmount_ <= 0) ||
        drawColor().a <= 0)
        return nullptr;
    return sprite_->bitmap.get();
}

void Image::Draw(DrawContext& c) {
    Vec2 p0 = c.rectMin, p1{c.rectMin.x + c.size.x, c.rectMin.y + c.size.y};
    const Color col = drawColor();
    const std::shared_ptr<Bitmap>* tex = sprite_ && sprite_->valid() ? &sprite_->bitmap : nullptr;
    float sx = 0, sy = 0, sw = 1, sh = 1;
    if (tex) {
        sx = static_cast<float>(sprite_->x);
        sy = static_cast<float>(sprite_->y);
        sw = static_cast<float>(sprite_->width);
        sh = static_cast<float>(sprite_->height);
    }
    if (preserveAspect_ && tex && type_ != ImageType::Sliced) {
        const float w = p1.x - p0.x, h = p1.y - p0.y;
        // The smaller scale fits both ways: a 200x100 sprite in a 100x100 rectangle gets k = 0.5
        // and is drawn 100x50, with 25 left above and below.
        const float k = std::min(w / sw, h / sh);
        const float nw = sw * k, nh = sh * k;
        p0 = {p0.x + (w - nw) / 2, p0.y + (h - nh) / 2};
        p1 = {p0.x + nw, p0.y + nh};
    }
    if (type_ == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod_ == FillMethod::Horizontal) {
            // Rectangle and source shrink by the same fraction, so the picture is cut, not
            // squeezed: 0.25 of 64 pixels from the end reads 16 from sx + 48.
            const float w = (p1.x - p0.x) * fillAmount_, tw = sw * fillAmount_;
            if (fillFromEnd_) {
                p0.x = p1.x - w;
                sx += sw - tw;
            } else {
                p1.x = p0.x + w;
            }
            sw = tw;
        } else {
            const float h = (p1.y - p0.y) * fillAmount_, th = sh * fillAmount_;
            if (fillFromEnd_) {
                p0.y = p1.y - h;  // grows down from the top: the picture's top part
            } else {
                p1.y = p0.y + h;  // grows up from the bottom: the picture's bottom part
                sy += sh - th;
            }
            sh = th;
        }
    }
    if (!tex) {
        FillQuad(c, p0, p1, col);
        return;
    }
    if (type_ != ImageType::Sliced || border_ <= 0) {
        DrawQuad(c, *tex, sx, sy, sw, sh, p0, p1, col);
        return;
    }
    // Nine slices: corners keep their size, edges stretch one way, the centre both.
    const float bs = static_cast<float>(border_);
    // At most half the rectangle, so opposite corners meet instead of crossing: a 20-unit border
    // in a width of 30 becomes 15.
    const float bl = std::min(bs * borderScale_, (p1.x - p0.x) / 2);
    const float bb = std::min(bs * borderScale_, (p1.y - p0.y) / 2);
    const float xs[4] = {p0.x, p0.x + bl, p1.x - bl, p1.x};
    const float ys[4] = {p1.y, p1.y - bb, p0.y + bb, p0.y};  // top to bottom
    const float us[4] = {sx, sx + bs, sx + sw - bs, sx + sw};
    const float vs[4] = {sy, sy + bs, sy + sh - bs, sy + sh};
    // Local y grows up while picture rows go down, so row j spans ys[j + 1] to ys[j].
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            DrawQuad(c, *tex, us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j],
                     {xs[i], ys[j + 1]}, {xs[i + 1], ys[j]}, col, true);
}

}  // namespace qm
