#pragma once
// A sprite in world space (game pieces of the minigames, outside any canvas): drawn at its
// object's world transform, `pixelsPerUnit` sprite pixels to a world unit, pivot from the
// sprite. World sprites are drawn before (behind) the canvases, by sorting order, then
// hierarchy order. They take no pointer ray casts (use physics ray casts for them).

#include "engine/Sprite.h"
#include "engine/ui/Image.h"

namespace qm {

class SpriteRenderer : public Image {
public:
    SpriteRenderer() { setRaycastTarget(false); }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 100; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    // Size in world units (before the object's scale).
    Vec2 worldSize() const;

    void AddToHash(FrameHash& hash) const override;

private:
    float pixelsPerUnit_ = 100;
    int sortingOrder_ = 0;
    bool flipX_ = false;
};

template <>
struct ComponentKind<SpriteRenderer> {
    static constexpr uint32_t bit = kKindSpriteRenderer;
};

}  // namespace qm
