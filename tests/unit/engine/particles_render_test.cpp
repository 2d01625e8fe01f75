// Particles drawn through the renderer: each particle is a quad of its size at its world
// position, over the widgets drawn before it, and gone when it has lived its life.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ParticleEffect.h"
#include "engine/ParticleEffectSystem.h"
#include "engine/ParticleRenderer.h"
#include "ui_fixture.h"

namespace qm {
namespace {

class ParticlesRenderTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // the fixture installs the particle system
        Install(1080, 1920);
    }
    // A panel of `colour` over the screen and an effect drawn over it in `particles`.
    ParticleEffect& Effect(Color colour, ParticleSettings s, Color particles) {
        SceneObject& canvas = MakeCanvas();
        Node("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920})
            .AddComponent<Image>()
            .setColor(colour);
        SceneObject& fx = engine->CreateObject("Effect", &canvas);
        auto& effect = fx.AddComponent<ParticleEffect>();
        effect.setSettings(s);
        fx.AddComponent<ParticleRenderer>().setColor(particles);
        return effect;
    }
    Vec2 Screen(Vec2 world) {
        const Vec3 s = render->camera().WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
};

TEST_F(ParticlesRenderTest, ParticlesDrawAtTheirWorldPositionsOverTheWidgetsAndThenGo) {
    ParticleSettings s;
    s.count = 1;
    s.speedMin = s.speedMax = 0;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    s.sizeStart = s.sizeEnd = 1.0f;  // one world unit: 192 reference pixels
    s.alphaStart = s.alphaEnd = 1;
    ParticleEffect& effect = Effect({0, 0, 1, 1}, s, {1, 0, 0, 1});
    Frames(1);
    effect.MoveTo({1, 2, 0});
    effect.Play();
    Frames(1);

    const Vec2 at = Screen({1, 2});
    Picture frame = render->Capture(*engine);
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    EXPECT_EQ(frame.At(x, y), 0xFF0000u);
    EXPECT_EQ(frame.At(x + 80, y - 80), 0xFF0000u);  // inside the 192-pixel square
    EXPECT_EQ(frame.At(x + 110, y), 0x0000FFu);      // beside it, the panel
    Frames(40);
    frame = render->Capture(*engine);
    EXPECT_EQ(frame.At(x, y), 0x0000FFu);
}

// A burst scattered over a wide area redraws the pixels around each particle, not the box
// holding them all, and every frame drawn that way is the frame drawn whole.
TEST_F(ParticlesRenderTest, AScatteredBurstRedrawsAroundEachParticle) {
    ParticleSettings s;
    s.count = 10;
    s.speedMin = 3;
    s.speedMax = 4;
    s.lifetimeMin = s.lifetimeMax = 2;
    s.sizeStart = s.sizeEnd = 0.1f;
    s.alphaStart = 1;
    s.alphaEnd = 0.5f;
    ParticleEffect& effect = Effect({0.2f, 0.3f, 0.6f, 1}, s, {1, 0.9f, 0.4f, 1});
    Frames(1);
    render->DrawIfChanged(*engine);
    effect.Play();
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1);
        ASSERT_TRUE(render->DrawIfChanged(*engine));
        if (frame < 20) continue;
        PixelBox all;
        for (const Particle& p : effect.particles()) {
            const Vec2 at = Screen(p.position);
            all.AddFloat(at.x, at.y, at.x + 1, at.y + 1);
        }
        ASSERT_GT(all.area(), 300 * 300) << "frame " << frame;
        EXPECT_LT(render->lastRedrawnArea() * 8, all.area()) << "frame " << frame;
    }
    const Picture kept = render->target().ReadPixels();
    render->DrawFrame();
    const Picture whole = render->target().ReadPixels();
    EXPECT_TRUE(kept.rgb == whole.rgb);
}

}  // namespace
}  // namespace qm
