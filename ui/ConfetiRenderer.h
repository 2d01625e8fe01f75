#pragma once
// Draws confetti: the particles of the effect on its object, each tinted by a colour of the
// palette in turn (the confetti picture is white), faded like any particle.

#include <vector>

#include "engine/Math.h"
#include "engine/ParticleRenderer.h"

namespace qm {

class ConfetiRenderer final : public ParticleRenderer {
public:
    std::vector<Color> paleta;  // empty: the renderer's colour for every piece

protected:
    Color ParticleColor(size_t index, const Color& base) const override;
};

}  // namespace qm
