#pragma once
// Base of the widgets that draw (Image, Text): a colour, whether pointer ray casts stop at it,
// and a tint that a selectable (a button) multiplies in to show its state without touching
// the colour the game set. Needs a RectTransform on the same object.

#include <memory>
#include <vector>

#include "engine/Affine.h"
#include "engine/Bitmap.h"
#include "engine/Component.h"
#include "engine/FrameHash.h"
#include "engine/Math.h"
#include "engine/PixelBox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qm {

class RectTransform;
class RenderTarget;

// Where and how one graphic is drawn this frame.
struct DrawContext {
    RenderTarget& target;
    SDL_Renderer* renderer;
    Affine toScreen;  // the object's local space onto the screen
    Vec2 rectMin;     // the object's rectangle in local units
    Vec2 size;
    // Screen pixels per local unit (text is rendered at this resolution).
    float pixelScale = 1;
    // When set, every primitive adds the pixels it may touch; with `measureOnly` nothing is
    // drawn, so a graphic's box is known before the frame that draws it.
    PixelBox* touched = nullptr;
    bool measureOnly = false;
    // When set, every primitive adds what decides its pixels (picture, source rectangles,
    // whole-pixel rectangles, colour), so two draws with equal sums give equal pixels.
    FrameHash* ops = nullptr;
    // When set, every primitive also adds its own box here (with `touched`), so a graphic of
    // scattered primitives (particles) is known by where they are, not only by their union.
    std::vector<PixelBox>* pieces = nullptr;
};

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    const Color& tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // Colour times tint, faded by the animators of this object and its ancestors (panels fade
    // in and out as a whole).
    Color drawColor() const;
    RectTransform* rectTransform() const;

    virtual void Draw(DrawContext& context) = 0;
    // Adds everything that decides how this graphic looks.
    virtual void AddToHash(FrameHash& hash) const;

    // Drawing helpers: a rectangle of local units (x0, y0)-(x1, y1), textured with a rectangle of
    // `bitmap` (pixels, top left origin) or filled with `color`. With `snap`, an unrotated
    // quad's edges land on whole pixels, so quads that share an edge (the nine slices of a
    // frame) meet without a gap or an overlap at any position and scale. An unrotated copy
    // lands on whole pixels and is always 1:1: a picture drawn at another size is copied from
    // a texture scaled once to that size (RenderTarget::ScaledTextureFor), so drawing only a
    // region of the screen (a clip) gives exactly the pixels of drawing all of it.
    static void DrawQuad(DrawContext& c, const std::shared_ptr<Bitmap>& bitmap, float sx, float sy,
                         float sw, float sh, Vec2 p0, Vec2 p1, Color color, bool snap = false);
    static void FillQuad(DrawContext& c, Vec2 p0, Vec2 p1, Color color);

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

template <>
struct ComponentKind<Graphic> {
    static constexpr uint32_t bit = kKindGraphic;
};

}  // namespace qm
