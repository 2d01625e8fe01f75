/*
 * Holds handles to the enabled effects and simulates them once per LateUpdate, after dropping
 * handles whose effect is gone.
 */
#include "engine/ParticleEffectSystem.h"

#include <algorithm>

#include "engine/ParticleEffect.h"

namespace qm {

void ParticleEffectSystem::Add(ParticleEffect& effect) {
    Handle<ParticleEffect> h(&effect);
    if (std::find(effects_.begin(), effects_.end(), h) == effects_.end()) effects_.push_back(h);
}

void ParticleEffectSystem::Remove(ParticleEffect& effect) {
    std::erase(effects_, Handle<ParticleEffect>(&effect));
}

std::vector<ParticleEffect*> ParticleEffectSystem::effects() const {
    std::vector<ParticleEffect*> out;
    for (auto& h : effects_)
        if (ParticleEffect* e = h.get(); e && !e->destroyed()) out.push_back(e);
    return out;
}

void ParticleEffectSystem::LateUpdate(Engine& engine) {
    std::erase_if(effects_, [](const Handle<ParticleEffect>& h) { return !h; });
    const float dt = static_cast<float>(engine.time().deltaTime);
    // effects() returns a fresh vector of pointers, so this loop does not walk effects_ itself,
    // which Add and Remove change.
    for (ParticleEffect* e : effects())
        if (e->isActiveAndEnabled()) e->Simulate(dt);
}

}  // namespace qm
