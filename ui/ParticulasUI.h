#pragma once
// Draws the particles of a ParticleEffect on the interface, above what comes before it in the
// canvas: each particle is the effect's sprite at its world position and size, tinted by the
// effect's colour or, for confetti, by a palette colour per particle.

#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ParticleEffect.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace qm {

class ParticulasUI final : public Graphic {
public:
    ParticulasUI() { setRaycastTarget(false); }

    Handle<ParticleEffect> efecto;  // the effect drawn; its own object by default
    std::optional<Sprite> sprite;
    std::vector<Color> paleta;  // empty: the effect's colour for every particle

    void Awake() override;
    void Draw(DrawContext& context) override;
    void AddToHash(FrameHash& hash) const override;
};

}  // namespace qm
