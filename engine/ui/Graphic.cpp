#include "engine/ui/Graphic.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"

namespace qm {

Color Graphic::drawColor() const {
    const float fade = Animator::AlphaOf(object());
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * fade};
}

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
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
        if (c.touched) c.touched->Add({out.x - 1, out.y - 1, out.x + out.w + 1, out.y + out.h + 1});
        if (c.measureOnly) return;
        const SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy),
                           std::max(1, static_cast<int>(std::lround(sw))),
                           std::max(1, static_cast<int>(std::lround(sh)))};
        SDL_Texture* texture = nullptr;
        const SDL_Rect* from = nullptr;
        bool opaque = false;
        if (src.w == out.w && src.h == out.h && !flipH && !flipV) {
            texture = c.target.TextureFor(bitmap);
            opaque = a == 255 && c.target.PartOpaque(bitmap, src);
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
    const Vec2 corners[4] = {{p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}, {p0.x, p0.y}};
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = c.toScreen.Apply(corners[i]);
    if (c.touched) {
        PixelBox box;
        for (const Vec2& s : screen) box.AddFloat(s.x, s.y, s.x + 1e-3f, s.y + 1e-3f);
        c.touched->Add(box);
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
        const SDL_FRect dst{std::min(s0.x, s1.x), std::min(s0.y, s1.y), std::fabs(s1.x - s0.x),
                            std::fabs(s1.y - s0.y)};
        if (c.touched) c.touched->AddFloat(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
        if (c.measureOnly) return;
        SDL_SetRenderDrawBlendMode(c.renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(c.renderer, r, g, b, a);
        SDL_RenderFillRectF(c.renderer, &dst);
        return;
    }
    const Vec2 corners[4] = {{p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}, {p0.x, p0.y}};
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = c.toScreen.Apply(corners[i]);
    if (c.touched) {
        PixelBox box;
        for (const Vec2& s : screen) box.AddFloat(s.x, s.y, s.x + 1e-3f, s.y + 1e-3f);
        c.touched->Add(box);
    }
    if (c.measureOnly) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{screen[i].x, screen[i].y}, {r, g, b, a}, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(c.renderer, nullptr, v, 4, indices, 6);
}

}  // namespace qm
