// Cost of a frame's animation and particle work: looping animators on many objects and a few
// streaming particle effects.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/AnimatorSystem.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/ParticleEffectSystem.h"
#include "engine/SceneObject.h"

namespace {

// The argument sets the number of animators, while the particle effects stay at five, so the
// difference between the two runs comes from the animators.
void BM_FrameWithAnimatorsAndParticles(benchmark::State& state) {
    qm::SimulatedClock clock(qm::DateTime::FromParts(2026, 3, 1, 10, 0, 0));
    qm::EngineConfig config;
    config.clock = &clock;
    config.preferencesFile.clear();
    qm::Engine engine(config);
    engine.AddSystem(std::make_unique<qm::AnimatorSystem>());
    engine.AddSystem(std::make_unique<qm::ParticleEffectSystem>());
    const int animators = static_cast<int>(state.range(0));
    engine.RegisterScene(1, "bench", [&](qm::Engine& e) {
        for (int i = 0; i < animators; ++i) {
            auto& a = e.CreateObject("Cat" + std::to_string(i)).AddComponent<qm::Animator>();
            // The keys at 0 and 1 are equal, so the one-second loop restarts without a jump; the
            // peak lies halfway, at 0.5.
            a.AddState("idle", qm::AnimationClip("bob", 1.0f, true)
                                   .Scale(0, 1)
                                   .Scale(0.5f, 1.05f)
                                   .Scale(1, 1)
                                   .Offset(0, {0, 0})
                                   .Offset(0.5f, {0, 0.1f})
                                   .Offset(1, {0, 0}));
        }
        for (int i = 0; i < 5; ++i) {
            auto& p =
                e.CreateObject("Effect" + std::to_string(i)).AddComponent<qm::ParticleEffect>();
            p.settings().burst = false;
            p.settings().loop = true;
            p.settings().rate = 60;
            // Equal bounds give every particle the same two-second life. At 60 a second, an effect
            // settles at 60 * 2 = 120 live particles.
            p.settings().lifetimeMin = p.settings().lifetimeMax = 2;
            p.settings().gravity = {0, -2};
            p.settings().playOnAwake = true;
        }
    });
    engine.LoadSceneNow(1);
    // 180 frames of 1/60 s are three seconds, longer than a particle's life, so births and deaths
    // balance before timing starts.
    for (int i = 0; i < 180; ++i) engine.Frame(1.0 / 60.0);  // streams at their full count
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    // The 120 is rate times lifetime from the settings above, so it must change with them. With 50
    // animators a frame counts 50 + 600 = 650 items.
    state.SetItemsProcessed(state.iterations() * (animators + 5 * 120));
}
BENCHMARK(BM_FrameWithAnimatorsAndParticles)->Arg(50)->Arg(300);

}  // namespace
