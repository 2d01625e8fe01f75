#pragma once
// A CPU emitter of sprite particles: a burst of many at once or a stream over time, each with
// a lifetime, a speed and direction drawn from ranges, gravity, and a size and alpha that move
// from their start to their end value over the particle's life. Particles live in world space:
// they stay where they were emitted when the effect moves on. The ParticleEffectSystem
// advances every active effect in LateUpdate with scaled game time; a ParticleRenderer on the
// same object draws particles() (positions, sizes, alphas) with its sprite and colour.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace qm {

struct ParticleSettings {
    bool burst = true;                       // false: a stream
    int count = 20;                          // particles of a burst
    float rate = 10;                         // particles per second of a stream
    float duration = 1;                      // seconds a stream emits
    bool loop = false;                       // a stream that emits until stopped
    float lifetimeMin = 1, lifetimeMax = 1;  // seconds
    float speedMin = 1, speedMax = 2;        // world units per second
    float direction = 90;                    // degrees counter-clockwise from +x
    float spread = 360;                      // degrees of the cone around `direction`
    Vec2 gravity{0, 0};                      // world units per second squared
    float sizeStart = 0.2f, sizeEnd = 0.2f;  // world units
    float alphaStart = 1, alphaEnd = 0;
    int maxParticles = 500;
    bool playOnAwake = false;
};

struct Particle {
    Vec2 position;  // world
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0;
    float alpha = 1;
};

class ParticleEffect : public Component {
public:
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    void setSettings(ParticleSettings settings) { settings_ = std::move(settings); }

    // Starts emitting from the effect's current position: a burst emits at once (again on
    // every call, adding to the particles still alive); a stream starts its duration over.
    void Play();
    // Ends emission; the particles alive play out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the emitter to a world position.
    void MoveTo(Vec3 world);
    // Puts the emitter under `parent` at a local position (0, 0, 0 by default).
    void AttachTo(SceneObject& parent, Vec3 local = {});

    // Moves the effect on by `seconds` (the ParticleEffectSystem does this every frame).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int n);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0;
    float emitDebt_ = 0;
    bool registered_ = false;
};

}  // namespace qm
