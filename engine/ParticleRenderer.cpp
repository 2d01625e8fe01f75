/*
 * Draws the simulated particles of a sibling ParticleEffect as quads, turning their world
 * positions and sizes into the local units the draw context expects. It only reads the effect, and
 * the frame hash takes in the particle values that Draw uses.
 */
#include "engine/ParticleRenderer.h"

#include <cmath>

#include "engine/ParticleEffect.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"

namespace qm {

void ParticleRenderer::Draw(DrawContext& c) {
    const ParticleEffect* effect = object().GetComponent<ParticleEffect>();
    if (!effect || effect->particles().empty()) return;
    const bool tex = sprite() && sprite()->valid();
    const Color base = drawColor();
    // Particles live in world units; the context maps this object's local units.
    const SceneObject& o = object();
    const Vec3 scale = o.lossyScale();
    // Undoes the object's scale, which the context applies again: at scale 2, size 0.2 gives a
    // local half extent of 0.05, drawn as 0.1. A negative scale still gives a positive extent, and
    // a zero scale gives empty quads instead of a division by zero.
    const float kx = scale.x != 0 ? 1.0f / std::fabs(scale.x) : 0.0f;
    const float ky = scale.y != 0 ? 1.0f / std::fabs(scale.y) : 0.0f;
    size_t index = 0;
    for (const Particle& p : effect->particles()) {
        const Vec3 at = o.InverseTransformPoint({p.position.x, p.position.y, 0});
        const float hx = p.size * 0.5f * kx, hy = p.size * 0.5f * ky;
        Color col = ParticleColor(index++, base);
        col.a *= p.alpha;  // drawColor() carries the animators' fade
        const Vec2 p0{at.x - hx, at.y - hy}, p1{at.x + hx, at.y + hy};
        if (tex)
            DrawQuad(c, sprite()->bitmap, static_cast<float>(sprite()->x),
                     static_cast<float>(sprite()->y), static_cast<float>(sprite()->width),
                     static_cast<float>(sprite()->height), p0, p1, col);
        else
            FillQuad(c, p0, p1, col);
    }
}

Bitmap* ParticleRenderer::PictureDrawn() const {
    const ParticleEffect* effect = object().GetComponent<ParticleEffect>();
    return effect && !effect->particles().empty() ? SpriteRenderer::PictureDrawn() : nullptr;
}

void ParticleRenderer::AddToHash(FrameHash& hash) const {
    SpriteRenderer::AddToHash(hash);  // the draw colour, animator fade included
    const ParticleEffect* effect = object().GetComponent<ParticleEffect>();
    if (!effect) return;
    // Velocity and age stay out of the hash because Draw does not read them.
    hash.Add(static_cast<uint64_t>(effect->particleCount()));
    for (const Particle& p : effect->particles()) {
        hash.Add(p.position);
        hash.Add(p.size);
        hash.Add(p.alpha);
    }
}

}  // namespace qm
