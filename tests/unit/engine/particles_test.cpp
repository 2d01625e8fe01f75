// Particle effects: bursts and streams, lifetimes, gravity, size and alpha over life, play,
// stop, moving the emitter.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ParticleEffect.h"
#include "engine/ParticleEffectSystem.h"
#include "engine/SceneObject.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// Plays particle effects on a running engine and checks their number, place and looks at chosen
// moments. SetUp runs the first frame, which carries no game time, so that each later frame adds a
// sixtieth of a second and Frames(30) is half a second. Effect makes an object with the given
// settings, and nothing is emitted until Play. The tests then move between frames and calls to
// Play, Stop or MoveTo.
class ParticlesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // the fixture installs the particle system
        Frames(1);
    }
    ParticleEffect& Effect(ParticleSettings s) {
        auto& e = engine->CreateObject("Sparkles").AddComponent<ParticleEffect>();
        e.setSettings(std::move(s));
        return e;
    }
};

// Play emits the whole burst at once, before any frame runs, so the count and the positions can be
// read straight after it.
TEST_F(ParticlesTest, BurstEmitsItsCountAtThePositionAndEachParticleFadesOverItsLife) {
    ParticleSettings s;
    s.count = 12;
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    s.speedMin = 1;
    s.speedMax = 3;
    s.sizeStart = 0.2f;
    s.sizeEnd = 0.6f;
    s.alphaStart = 1;
    s.alphaEnd = 0;
    ParticleEffect& e = Effect(s);
    e.MoveTo({2, 1, 0});
    e.Play();
    ASSERT_EQ(e.particleCount(), 12);
    EXPECT_FALSE(e.isEmitting());
    for (const Particle& p : e.particles()) EXPECT_EQ(p.position, (Vec2{2, 1}));

    Frames(30);
    for (const Particle& p : e.particles()) {
        // Halfway through a life of one second, alpha has gone from 1 to 0.5 and size from 0.2 to
        // 0.4.
        EXPECT_NEAR(p.alpha, 0.5f, 1e-3);
        EXPECT_NEAR(p.size, 0.4f, 1e-3);
        const float travelled = (p.position - Vec2{2, 1}).Length();
        EXPECT_GE(travelled, 0.5f - 1e-3);  // speed 1..3 for half a second
        EXPECT_LE(travelled, 1.5f + 1e-3);
    }
    e.MoveTo({-3, 0, 0});  // particles stay in the world where they were emitted
    e.Play();
    EXPECT_EQ(e.particleCount(), 24);
    // The first burst is now 61 frames old and the second 31; the extra frame keeps rounding at
    // exactly one second from deciding the result.
    Frames(31);
    EXPECT_EQ(e.particleCount(), 12);  // the first burst has lived its second
    // From x = -3 at no more than 3 units a second, half a second cannot bring a particle to 0.
    for (const Particle& p : e.particles()) EXPECT_LT(p.position.x, 0.0f);
    Frames(30);
    EXPECT_FALSE(e.isAlive());
}

TEST_F(ParticlesTest, StreamEmitsAtItsRateForItsDurationAndStopEndsIt) {
    ParticleSettings s;
    s.burst = false;
    s.rate = 30;
    s.duration = 0.5f;
    // The five seconds outlast the whole test, 150 frames or 2.5 seconds, so no particle dies and
    // the counts show emission alone.
    s.lifetimeMin = s.lifetimeMax = 5;
    ParticleEffect& e = Effect(s);
    e.Play();
    Frames(60);
    // 30 a second for half a second is 15, give or take one at the edge.
    EXPECT_NEAR(e.particleCount(), 15, 1);
    EXPECT_FALSE(e.isEmitting());

    // Looping carries emission past the duration: a full second adds 30 to the 15 still alive.
    e.settings().loop = true;
    e.Play();
    Frames(60);
    EXPECT_TRUE(e.isEmitting());
    const int count = e.particleCount();
    EXPECT_NEAR(count, 45, 2);
    e.Stop();
    Frames(30);
    EXPECT_EQ(e.particleCount(), count);  // the living play out
    e.Stop(true);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticlesTest, GravityBendsTheFlightAndADeactivatedEffectIsCleared) {
    ParticleSettings s;
    s.count = 1;
    s.speedMin = s.speedMax = 2;
    // Straight along x with no scatter, so the path can be worked out exactly.
    s.direction = 0;
    s.spread = 0;
    s.gravity = {0, -4};
    s.lifetimeMin = s.lifetimeMax = 3;
    ParticleEffect& e = Effect(s);
    SceneObject& button = engine->CreateObject("Button");
    button.setPosition({1, 1, 0});
    e.AttachTo(button);
    EXPECT_EQ(e.object().parent(), &button);
    e.Play();
    Frames(60);
    ASSERT_EQ(e.particleCount(), 1);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.position.x, 1 + 2.0f, 1e-3);
    EXPECT_NEAR(p.velocity.y, -4.0f, 1e-3);
    EXPECT_NEAR(p.position.y, 1 - 2.0f, 0.05f);  // semi-implicit steps: within a frame's drift
    // Switching off the parent reaches the effect attached to it and clears it without a frame.
    button.SetActive(false);
    EXPECT_EQ(e.particleCount(), 0);
}

}  // namespace
}  // namespace qm
