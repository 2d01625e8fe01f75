#pragma once
// Draws the particles of the ParticleEffect on its object: one quad of the sprite (or of the
// plain colour without one) per particle, its size and alpha from the simulation, tinted by
// the colour and faded by the animators above it. Under a canvas it draws in hierarchy order
// with the widgets; on a world object it draws with the world sprites, by sorting order. It
// takes no pointer ray casts.

#include "engine/ui/SpriteRenderer.h"

namespace qm {

class ParticleRenderer : public SpriteRenderer {
public:
    void Draw(DrawContext& context) override;
    void AddToHash(FrameHash& hash) const override;
    Bitmap* PictureDrawn() const override;  // only while there are particles

protected:
    // The colour of the index-th particle before its own alpha: the renderer's draw colour
    // (tint and animator fade included) unless a subclass colours particles one by one.
    virtual Color ParticleColor(size_t index, const Color& base) const { return base; }
};

}  // namespace qm
