#include "ui/ConfetiRenderer.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/ParticleEffect.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"

namespace qm {

void ConfetiRenderer::Draw(DrawContext& c) {
    if (paleta.empty()) return ParticleRenderer::Draw(c);
    const ParticleEffect* effect = object().GetComponent<ParticleEffect>();
    if (!effect || effect->particles().empty()) return;
    SDL_Texture* tex =
        sprite() && sprite()->valid() ? c.target.TextureFor(sprite()->bitmap) : nullptr;
    const float fade = Animator::AlphaOf(object()) * drawColor().a;
    const Vec3 scale = object().lossyScale();
    const float kx = scale.x != 0 ? 1.0f / std::fabs(scale.x) : 0.0f;
    const float ky = scale.y != 0 ? 1.0f / std::fabs(scale.y) : 0.0f;
    size_t i = 0;
    for (const Particle& p : effect->particles()) {
        const Vec3 at = object().InverseTransformPoint({p.position.x, p.position.y, 0});
        const float hx = p.size * 0.5f * kx, hy = p.size * 0.5f * ky;
        Color col = paleta[i++ % paleta.size()];
        col.a *= p.alpha * fade;
        const Vec2 p0{at.x - hx, at.y - hy}, p1{at.x + hx, at.y + hy};
        if (tex)
            DrawQuad(c, tex, static_cast<float>(sprite()->x), static_cast<float>(sprite()->y),
                     static_cast<float>(sprite()->width), static_cast<float>(sprite()->height), p0,
                     p1, col);
        else
            FillQuad(c, p0, p1, col);
    }
}

}  // namespace qm
