// Confetti: every piece takes the next colour of the palette, in emission order.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Animator.h"
#include "engine/ParticleEffect.h"
#include "ui/ConfetiRenderer.h"
#include "unit/engine/ui_fixture.h"

namespace qm {
namespace {

class ConfetiTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Install(1080, 1920);
    }
    // A burst of one still, opaque piece of half a unit under `parent`, lasting the whole test.
    ParticleEffect& StillPiece(SceneObject& parent, const char* name) {
        ParticleSettings s;
        s.count = 1;
        s.speedMin = s.speedMax = 0;
        s.lifetimeMin = s.lifetimeMax = 5;
        s.sizeStart = s.sizeEnd = 0.5f;
        s.alphaStart = s.alphaEnd = 1;
        auto& effect = engine->CreateObject(name, &parent).AddComponent<ParticleEffect>();
        effect.setSettings(s);
        return effect;
    }
    uint32_t PixelAt(const Picture& frame, Vec2 world) {
        const Vec3 s = render->camera().WorldToScreenPoint({world.x, world.y, 0});
        return frame.At(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    }
};

TEST_F(ConfetiTest, EachPieceWearsThePaletteColourOfItsTurn) {
    auto& effect = StillPiece(MakeCanvas(), "Confeti");
    auto& confeti = effect.object().AddComponent<ConfetiRenderer>();
    confeti.paleta = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    Frames(1);
    const Vec2 lugares[] = {{-1.5f, 2}, {0, 2}, {1.5f, 2}};
    for (Vec2 p : lugares) {
        effect.MoveTo({p.x, p.y, 0});
        effect.Play();
    }
    Frames(1);
    const Picture frame = render->Capture(*engine);
    EXPECT_EQ(PixelAt(frame, lugares[0]), 0xFF0000u);
    EXPECT_EQ(PixelAt(frame, lugares[1]), 0x00FF00u);
    EXPECT_EQ(PixelAt(frame, lugares[2]), 0xFF0000u) << "the palette starts over";
}

TEST_F(ConfetiTest, WithoutAPaletteItDrawsLikeAnyParticle) {
    auto& effect = StillPiece(MakeCanvas(), "Confeti");
    effect.object().AddComponent<ConfetiRenderer>().setColor({0, 0, 1, 1});
    Frames(1);
    effect.Play();
    Frames(1);
    EXPECT_EQ(PixelAt(render->Capture(*engine), {0, 0}), 0x0000FFu);
}

TEST_F(ConfetiTest, APanelFadingOutFadesItsConfettiOnce) {
    // Confetti on a card at half alpha must look like any particle at half alpha: the fade
    // comes in once, through the renderer's draw colour.
    SceneObject& canvas = MakeCanvas();
    SceneObject& card = engine->CreateObject("Tarjeta", &canvas);
    card.AddComponent<Animator>().AddState("half", AnimationClip("half").Alpha(0, 0.5f));
    auto& piezas = StillPiece(card, "Confeti");
    piezas.object().AddComponent<ConfetiRenderer>().paleta = {{1, 0, 0, 1}};
    auto& chispas = StillPiece(card, "Chispa");
    chispas.object().AddComponent<ParticleRenderer>().setColor({1, 0, 0, 1});
    Frames(1);
    piezas.MoveTo({-1.5f, 0, 0});
    piezas.Play();
    chispas.MoveTo({1.5f, 0, 0});
    chispas.Play();
    Frames(1);
    const Picture frame = render->Capture(*engine);
    const uint32_t pieza = PixelAt(frame, {-1.5f, 0});
    EXPECT_NE(pieza, 0xFF0000u) << "the card's fade reaches the confetti";
    EXPECT_EQ(pieza, PixelAt(frame, {1.5f, 0}));
}

}  // namespace
}  // namespace qm
