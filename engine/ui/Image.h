#pragma once
// A picture in a rectangle: a sprite (or, without one, the plain colour), tinted by its
// colour. Types: Simple (stretched to the rectangle, or fitted keeping its aspect), Sliced
// (nine-slice with fixed borders, for panels and buttons) and Filled (only the fill amount,
// 0..1, of the picture is shown, growing from the fill origin: progress bars).

#include <optional>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace qm {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    const std::optional<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }

    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // false: the fill grows from the left (or bottom); true: from the right (or top).
    bool fillFromEnd() const { return fillFromEnd_; }
    void setFillFromEnd(bool v) { fillFromEnd_ = v; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool v) { preserveAspect_ = v; }
    // Nine-slice borders in sprite pixels, and how many local units one such pixel takes.
    void setSliceBorder(int pixels, float unitsPerPixel = 1) {
        border_ = pixels;
        borderScale_ = unitsPerPixel;
    }

    int sliceBorder() const { return border_; }
    float sliceScale() const { return borderScale_; }

    void Draw(DrawContext& context) override;
    void AddToHash(FrameHash& hash) const override;
    // The picture Draw would draw from now, if any (none while faded out or filled to
    // nothing): what a frame may start decoding before it draws.
    virtual Bitmap* PictureDrawn() const;

private:
    std::optional<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    bool fillFromEnd_ = false;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    int border_ = 0;
    float borderScale_ = 1;
};

template <>
struct ComponentKind<Image> {
    static constexpr uint32_t bit = kKindImage;
};

}  // namespace qm
