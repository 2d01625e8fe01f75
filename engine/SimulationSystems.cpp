/*
 * Gives an engine its simulation systems, adding each one only when its Of lookup finds none, so
 * one that is already there is kept.
 */
#include "engine/SimulationSystems.h"

#include <memory>

#include "engine/AnimatorSystem.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/ParticleEffectSystem.h"
#include "engine/Physics2D.h"

namespace qm {

void SimulationSystems::Install(Engine& engine) {
    if (!Physics2D::Of(engine)) engine.AddSystem(std::make_unique<Physics2D>());
    if (!AnimatorSystem::Of(engine)) engine.AddSystem(std::make_unique<AnimatorSystem>());
    if (!ParticleEffectSystem::Of(engine))
        engine.AddSystem(std::make_unique<ParticleEffectSystem>());
    // Audio alone depends on the engine's setup: its flag is false when headless.
    if (!AudioSystem::Of(engine))
        engine.AddSystem(
            std::make_unique<AudioSystem>(engine.app().assetsDir(), !engine.headless()));
}

}  // namespace qm
