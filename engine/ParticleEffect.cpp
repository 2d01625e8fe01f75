/*
 * Keeps a list of world-space particles and ages it. Play either fills the list at once or opens a
 * stream that Simulate feeds; both paths add particles through Emit, which applies the cap.
 * OnEnable registers the effect with the particle system that then drives Simulate, and OnDisable
 * unregisters it and drops its particles.
 */
#include "engine/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ParticleEffectSystem.h"
#include "engine/SceneObject.h"

namespace qm {

namespace {
constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
}

void ParticleEffect::Play() {
    emitting_ = true;
    emitTime_ = 0;
    emitDebt_ = 0;
    if (settings_.burst) {
        Emit(settings_.count);
        emitting_ = false;
    }
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEffect::MoveTo(Vec3 world) {
    object().setPosition(world);
}

void ParticleEffect::AttachTo(SceneObject& parent, Vec3 local) {
    object().SetParent(&parent);
    object().setLocalPosition(local);
}

void ParticleEffect::Emit(int n) {
    const ParticleSettings& s = settings_;
    Random& random = engine().random();
    const Vec2 origin = object().position().xy();
    // At the cap this is zero or, if the cap was lowered meanwhile, negative; the loop then adds
    // nothing.
    n = std::min(n, s.maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        const float angle = (s.direction + random.Range(-s.spread / 2, s.spread / 2)) * kDegToRad;
        const float speed = random.Range(s.speedMin, s.speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps Simulate's age / lifetime from dividing by zero.
        p.lifetime = std::max(random.Range(s.lifetimeMin, s.lifetimeMax), 1e-3f);
        p.size = s.sizeStart;
        p.alpha = s.alphaStart;
        particles_.push_back(p);
    }
}

void ParticleEffect::Simulate(float seconds) {
    const ParticleSettings& s = settings_;
    // Existing particles move before new ones are emitted, so a new particle starts at age 0 on
    // its emission point.
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += s.gravity * seconds;
        p.position += p.velocity * seconds;
        const float f = std::min(p.age / p.lifetime, 1.0f);
        p.size = s.sizeStart + (s.sizeEnd - s.sizeStart) * f;
        p.alpha = s.alphaStart + (s.alphaEnd - s.alphaStart) * f;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    float span = seconds;
    if (!s.loop && emitTime_ + span >= s.duration) {
        span = std::max(0.0f, s.duration - emitTime_);
        emitting_ = false;
    }
    emitTime_ += span;
    emitDebt_ += span * s.rate;
    // Only whole particles are emitted and the fraction is carried over: rate 10 at 0.016 s adds
    // 0.16 a call, so the seventh call reaches 1.12, emits one and keeps 0.12.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleEffect::OnEnable() {
    ParticleEffectSystem* system = ParticleEffectSystem::Of(engine());
    if (!system) {
        LogMisuse(
            "a ParticleEffect on '" + object().path() + "' without a particle system",
            "install the simulation systems (SimulationSystems::Install) when making the engine");
        return;
    }
    system->Add(*this);
    registered_ = true;
    if (settings_.playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    emitting_ = false;
    particles_.clear();
    if (!registered_) return;
    registered_ = false;
    if (ParticleEffectSystem* system = ParticleEffectSystem::Of(engine())) system->Remove(*this);
}

}  // namespace qm
