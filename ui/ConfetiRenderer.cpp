#include "ui/ConfetiRenderer.h"

namespace qm {

Color ConfetiRenderer::ParticleColor(size_t index, const Color& base) const {
    if (paleta.empty()) return base;
    Color col = paleta[index % paleta.size()];
    col.a *= base.a;  // the renderer's own alpha and its animators' fade
    return col;
}

}  // namespace qm
