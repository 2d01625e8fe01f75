#include "engine/ui/Graphic.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/FramePixels.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"

namespace qm {

Color Graphic::drawColor() const {
    const float fade = Animator::AlphaOf(object());
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * fade};
}

namespace {
// Records the pixels a primitive may touch.
void Touch(DrawContext& c, const PixelBox& box) {
    c.touched->Add(box);
    if (c.pieces && !box.empty()) c.pieces->push_back(box);
}
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
// The screen corners of a turned quad, whose pixel box the frame records as touched.
void TurnedCorners(DrawContext& c, Vec2 p0, Vec2 p1, Vec2 (&screen)[4]) {
    const Vec2 corners[4] = {{p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}, {p0.x, p0.y}};
    for (int i = 0; i < 4; ++i) screen[i] = c.toScreen.Apply(corners[i]);
    if (c.touched) {
        PixelBox box;
        for (const Vec2& s : screen) box.AddFloat(s.x, s.y, s.x + 1e-3f, s.y + 1e-3f);
        Touch(c, box);
    }
}
// The frame's pixels when the target lets drawing write them, with the renderer's clip.
bool FrameOf(DrawContext& c, pixels::Frame& frame) {
    SDL_Surface* s = c.target.framePixels();
    if (!s) return false;
    SDL_RenderFlush(c.renderer);  // what the renderer was asked to draw is there first
    frame.pixels = static_cast<uint32_t*>(s->pixels);
    frame.stride = s->pitch / 4;
    frame.clip = {0, 0, s->w, s->h};
    if (SDL_RenderIsClipEnabled(c.renderer)) {
        SDL_Rect r{};
        SDL_RenderGetClipRect(c.renderer, &r);
        frame.clip = frame.clip.Intersect({r.x, r.y, r.x + r.w, r.y + r.h});
    }
    return true;
}
}  // namespace

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::AddToHash(FrameHash& hash) const {
    hash.Add(drawColor());
}

void Graphic::DrawQuad(DrawContext& c, const std::shared_ptr<Bitmap>& bitmap, float sx, float sy,
                       float sw, float sh, Vec2 p0, Vec2 p1, Color color, bool snap) {
    if (!bitmap || sw <= 0 || sh <= 0 || color.a <= 0) return;
    const Uint8 r = Channel(color.r), g = Channel(color.g), b = Channel(color.b),
                a = Channel(color.a);
    if (c.toScreen.AxisAligned()) {
        const Vec2 s0 = c.toScreen.Apply({p0.x, p1.y});  // top left in local (y up)
        const Vec2 s1 = c.toScreen.Apply({p1.x, p0.y});
        const bool flipH = s1.x < s0.x, flipV = s1.y < s0.y;
        SDL_FRect dst{std::min(s0.x, s1.x), std::min(s0.y, s1.y), std::fabs(s1.x - s0.x),
                      std::fabs(s1.y - s0.y)};
        if (snap) {
            const float x0 = std::round(dst.x), y0 = std::round(dst.y);
            dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        }
        if (!(dst.w > 0 && dst.h > 0) || std::fabs(dst.x) > 1e6f || std::fabs(dst.y) > 1e6f ||
            dst.w > 1e6f || dst.h > 1e6f)
            return;
        // Whole pixels as the software renderer has always taken them (each of x, y, w, h cut
        // towards zero), so its frames keep their pixels.
        const SDL_Rect out{static_cast<int>(dst.x), static_cast<int>(dst.y),
                           static_cast<int>(dst.w), static_cast<int>(dst.h)};
        if (out.w <= 0 || out.h <= 0) return;
        const SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy),
                           std::max(1, static_cast<int>(std::lround(sw))),
                           std::max(1, static_cast<int>(std::lround(sh)))};
        if (c.touched) Touch(c, {out.x - 1, out.y - 1, out.x + out.w + 1, out.y + out.h + 1});
        if (c.ops) {
            c.ops->Add(uint64_t{1} << 60 | bitmap->id());
            for (const SDL_Rect& q : {src, out})
                c.ops->Add(static_cast<uint64_t>(static_cast<uint16_t>(q.x)) << 48 |
                           static_cast<uint64_t>(static_cast<uint16_t>(q.y)) << 32 |
                           static_cast<uint64_t>(static_cast<uint16_t>(q.w)) << 16 |
                           static_cast<uint16_t>(q.h));
            c.ops->Add(static_cast<uint64_t>(r) << 40 | static_cast<uint64_t>(g) << 32 |
                       static_cast<uint64_t>(b) << 24 | static_cast<uint64_t>(a) << 16 |
                       (flipH ? 2u : 0u) | (flipV ? 1u : 0u));
        }
        if (c.measureOnly) return;
        bool opaque = false;
        if (pixels::Frame frame; FrameOf(c, frame)) {
            const bool oneToOne = src.w == out.w && src.h == out.h && !flipH && !flipV;
            SDL_Surface* whole = oneToOne ? bitmap->surface() : nullptr;
            // A rectangle reaching outside its picture is stretched by the renderer.
            if (!oneToOne || (whole && src.x >= 0 && src.y >= 0 && src.x + src.w <= whole->w &&
                              src.y + src.h <= whole->h)) {
                // A region of one colour (a panel's centre) draws as a fill of that colour tinted
                // and faded, which has the pixels of its copy, stretched or not, without a
                // scaled picture: all but an untinted copy of a translucent colour, which the
                // renderer blends with other rounding. Telling whether a region has one colour
                // decodes its picture, so a region an earlier start kept scaled at this size
                // draws from that copy while its picture is not decoded.
                SDL_Surface* from = oneToOne ? nullptr
                                             : c.target.KeptScaledPixels(bitmap, src, out.w, out.h,
                                                                         flipH, flipV, &opaque);
                uint32_t one = 0;
                const bool plain = r == 255 && g == 255 && b == 255 && a == 255;
                if (!from && c.target.RegionColour(bitmap, src, one) &&
                    (one >> 24 == 255 || !plain)) {
                    auto times = [one](int shift, Uint8 k) {
                        return static_cast<uint8_t>(((one >> shift) & 0xFF) * k / 255);
                    };
                    pixels::Fill(frame, {out.x, out.y, out.x + out.w, out.y + out.h},
                                 {times(16, r), times(8, g), times(0, b), times(24, a)});
                    return;
                }
                if (!from)
                    from = oneToOne ? whole
                                    : c.target.ScaledPixelsFor(bitmap, src, out.w, out.h, flipH,
                                                               flipV, &opaque);
                if (!from) return;
                if (oneToOne) opaque = a == 255 && c.target.RegionOpaque(bitmap, src);
                pixels::Copy(frame, {static_cast<const uint32_t*>(from->pixels), from->pitch / 4},
                             oneToOne ? src.x : 0, oneToOne ? src.y : 0, out.x, out.y, out.w, out.h,
                             {r, g, b, a}, !(opaque && a == 255));
                return;
            }
        }
        SDL_Texture* texture = nullptr;
        const SDL_Rect* from = nullptr;
        if (src.w == out.w && src.h == out.h && !flipH && !flipV) {
            texture = c.target.TextureFor(bitmap);
            opaque = a == 255 && c.target.RegionOpaque(bitmap, src);
            from = &src;
        } else {
            texture = c.target.ScaledTextureFor(bitmap, src, out.w, out.h, flipH, flipV, &opaque);
        }
        if (!texture) return;
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        // An opaque picture drawn opaque covers what is below: a plain copy, no blending.
        SDL_SetTextureBlendMode(texture,
                                opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(c.renderer, texture, from, &out);
        return;
    }
    Vec2 screen[4];
    TurnedCorners(c, p0, p1, screen);
    if (c.ops) {
        c.ops->Add(uint64_t{2} << 60 | bitmap->id());
        for (const Vec2& s : screen) c.ops->Add(s);
        c.ops->Add(Vec2{sx, sy});
        c.ops->Add(Vec2{sw, sh});
        c.ops->Add(static_cast<uint64_t>(r) << 24 | static_cast<uint64_t>(g) << 16 |
                   static_cast<uint64_t>(b) << 8 | a);
    }
    if (c.measureOnly) return;
    SDL_Texture* texture = c.target.TextureFor(bitmap);
    if (!texture) return;
    const float tw = static_cast<float>(bitmap->width()), th = static_cast<float>(bitmap->height());
    const float u0 = sx / tw, v0 = sy / th, u1 = (sx + sw) / tw, v1 = (sy + sh) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{screen[i].x, screen[i].y}, {r, g, b, a}, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(c.renderer, texture, v, 4, indices, 6);
}

void Graphic::FillQuad(DrawContext& c, Vec2 p0, Vec2 p1, Color color) {
    if (color.a <= 0) return;
    const Uint8 r = Channel(color.r), g = Channel(color.g), b = Channel(color.b),
                a = Channel(color.a);
    if (c.toScreen.AxisAligned()) {
        const Vec2 s0 = c.toScreen.Apply(p0), s1 = c.toScreen.Apply(p1);
        const float fx = std::min(s0.x, s1.x), fy = std::min(s0.y, s1.y);
        const float fw = std::fabs(s1.x - s0.x), fh = std::fabs(s1.y - s0.y);
        if (!(fw >= 0 && fh >= 0) || std::fabs(fx) > 1e6f || std::fabs(fy) > 1e6f || fw > 1e6f ||
            fh > 1e6f)
            return;
        // Whole pixels as the software renderer takes a fill (x, y cut towards zero, a size of
        // at least one pixel), so every renderer fills exactly these pixels.
        const SDL_Rect out{static_cast<int>(fx), static_cast<int>(fy),
                           std::max(static_cast<int>(fw), 1), std::max(static_cast<int>(fh), 1)};
        if (c.touched) Touch(c, {out.x - 1, out.y - 1, out.x + out.w + 1, out.y + out.h + 1});
        if (c.ops) {
            c.ops->Add(uint64_t{3} << 60);
            c.ops->Add(static_cast<uint64_t>(static_cast<uint16_t>(out.x)) << 48 |
                       static_cast<uint64_t>(static_cast<uint16_t>(out.y)) << 32 |
                       static_cast<uint64_t>(static_cast<uint16_t>(out.w)) << 16 |
                       static_cast<uint16_t>(out.h));
            c.ops->Add(static_cast<uint64_t>(r) << 24 | static_cast<uint64_t>(g) << 16 |
                       static_cast<uint64_t>(b) << 8 | a);
        }
        if (c.measureOnly) return;
        if (pixels::Frame frame; FrameOf(c, frame)) {
            pixels::Fill(frame, {out.x, out.y, out.x + out.w, out.y + out.h}, {r, g, b, a});
            return;
        }
        SDL_SetRenderDrawBlendMode(c.renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(c.renderer, r, g, b, a);
        SDL_RenderFillRect(c.renderer, &out);
        return;
    }
    Vec2 screen[4];
    TurnedCorners(c, p0, p1, screen);
    if (c.ops) {
        c.ops->Add(uint64_t{4} << 60);
        for (const Vec2& s : screen) c.ops->Add(s);
        c.ops->Add(static_cast<uint64_t>(r) << 24 | static_cast<uint64_t>(g) << 16 |
                   static_cast<uint64_t>(b) << 8 | a);
    }
    if (c.measureOnly) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{screen[i].x, screen[i].y}, {r, g, b, a}, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(c.renderer, nullptr, v, 4, indices, 6);
}

}  // namespace qm
