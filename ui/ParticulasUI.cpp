/*
 * Draws an effect's particles as interface quads, placing them through the scene camera. Awake
 * settles which effect is used, Draw turns each particle into a textured or plain square, and
 * AddToHash feeds the same particles' state into the frame hash.
 */
#include "ui/ParticulasUI.h"

#include "engine/RenderSystem.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"

namespace qm {

void ParticulasUI::Awake() {
    // An effect already set is kept; otherwise the one on this object is used.
    if (!efecto) efecto = object().GetComponent<ParticleEffect>();
}

void ParticulasUI::AddToHash(FrameHash& hash) const {
    Graphic::AddToHash(hash);
    const ParticleEffect* e = efecto.get();
    if (!e) return;
    hash.Add(static_cast<uint64_t>(e->particleCount()));
    for (const Particle& p : e->particles()) {
        hash.Add(p.position);
        hash.Add(p.size);
        hash.Add(p.alpha);
    }
}

void ParticulasUI::Draw(DrawContext& c) {
    const ParticleEffect* e = efecto.get();
    RenderSystem* render = RenderSystem::Of(engine());
    if (!e || !render || e->particleCount() == 0) return;
    SDL_Texture* tex = sprite && sprite->valid() ? c.target.TextureFor(sprite->bitmap) : nullptr;
    const Camera& camara = render->camera();
    // World -> screen -> this object's local units, where the drawing helpers work.
    const Affine aLocal = c.toScreen.Inverse();
    // Screen pixels per world unit over pixels per local unit: at 100 and a scale of 2, a particle
    // of size 0.5 is 25 local units wide, so medio is 12.5.
    const float unidadesPorMundo = camara.pixelsPerUnit() / (c.pixelScale > 0 ? c.pixelScale : 1);
    const Color base = e->settings().color;
    int i = 0;
    for (const Particle& p : e->particles()) {
        const Vec3 s = camara.WorldToScreenPoint({p.position.x, p.position.y, 0});
        const Vec2 centro = aLocal.Apply({s.x, s.y});
        const float medio = p.size * unidadesPorMundo / 2;
        // Colours repeat by position in the particle list: with 3 colours, the particle at index 3
        // takes colour 0 again.
        Color color = paleta.empty() ? base : paleta[i % paleta.size()];
        color.a *= p.alpha * drawColor().a;
        const Vec2 p0{centro.x - medio, centro.y - medio}, p1{centro.x + medio, centro.y + medio};
        if (tex)
            DrawQuad(c, tex, static_cast<float>(sprite->x), static_cast<float>(sprite->y),
                     static_cast<float>(sprite->width), static_cast<float>(sprite->height), p0, p1,
                     color);
        else
            FillQuad(c, p0, p1, color);
        ++i;
    }
}

}  // namespace qm
