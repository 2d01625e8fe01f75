#pragma once
// Advances every active ParticleEffect in LateUpdate, by the frame's scaled time.

#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"

namespace qm {

class ParticleEffect;

class ParticleEffectSystem final : public EngineSystem {
public:
    static ParticleEffectSystem* Of(Engine& engine) {
        return engine.GetSystem<ParticleEffectSystem>();
    }

    void LateUpdate(Engine& engine) override;

    void Add(ParticleEffect& effect);
    void Remove(ParticleEffect& effect);
    // Every active effect, in the order they became active (for the renderer).
    std::vector<ParticleEffect*> effects() const;

private:
    std::vector<Handle<ParticleEffect>> effects_;
};

}  // namespace qm
