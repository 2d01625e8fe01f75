// The renderer keeps the last frame and draws again only where it changed. Through a played
// stretch of the castle (the new-cat button pulsing at rest, a cat bought, a cat dragged and
// merged, the shop opened, scrolled and closed), every frame drawn that way must have exactly
// the pixels of the same frame drawn whole, and a board at rest must redraw only a small part
// of the screen.

#include <functional>
#include <memory>
#include <string>

#include "MergeFixture.h"
#include "engine/HeadlessTarget.h"
#include "engine/RenderSystem.h"
#include "engine/ui/ScrollView.h"

namespace qm::test {
namespace {

class DrawingTest : public MergeTest {
protected:
    // One frame drawn where it changed; every `compareEvery` frames it is read and compared
    // with the same frame drawn whole on a target of its own.
    void Paso() {
        Frames(1);
        ++pasos;
        RenderSystem& render = *RenderSystem::Of(*engine);
        render.DrawIfChanged(*engine);
        redrawn += render.lastRedrawnArea();
        if (pasos % compareEvery == 0) Comparar();
    }
    void Comparar() {
        RenderSystem& render = *RenderSystem::Of(*engine);
        const Picture kept = render.Capture(*engine);
        if (!whole) {
            whole = std::make_unique<RenderSystem>(std::make_unique<HeadlessTarget>());
            whole->setIncremental(false);
        }
        whole->camera() = render.camera();
        whole->Layout(*engine);
        ASSERT_EQ(whole->frameHash(), render.frameHash()) << "frame " << pasos;
        whole->DrawFrame();
        const Picture full = whole->target().ReadPixels();
        ASSERT_EQ(kept.width, full.width);
        ASSERT_EQ(kept.height, full.height);
        int differing = 0, firstX = -1, firstY = -1;
        for (size_t i = 0; i < full.rgb.size(); i += 3)
            if (kept.rgb[i] != full.rgb[i] || kept.rgb[i + 1] != full.rgb[i + 1] ||
                kept.rgb[i + 2] != full.rgb[i + 2]) {
                if (differing++ == 0) {
                    firstX = static_cast<int>((i / 3) % full.width);
                    firstY = static_cast<int>((i / 3) / full.width);
                }
            }
        ASSERT_EQ(differing, 0) << "frame " << pasos << ": " << differing
                                << " pixels differ, the first at " << firstX << ", " << firstY;
        ++compared;
    }
    void Pasos(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Paso();
    }
    void Tap(Vec2 p) {
        input().PointerDown(0, p);
        Paso();
        input().PointerUp(0, p);
        Paso();
    }
    void Tap(const std::string& nombre) {
        SceneObject* o = engine->Find(nombre);
        ASSERT_NE(o, nullptr) << nombre;
        Tap(Centro(*o));
    }
    void Drag(Vec2 desde, Vec2 hasta) {
        input().PointerDown(0, desde);
        Paso();
        for (int i = 1; i <= 12; ++i) {
            input().PointerMove(0, desde + (hasta - desde) * (i / 12.0f));
            Paso();
        }
        input().PointerUp(0, hasta);
        Paso();
    }
    std::unique_ptr<RenderSystem> whole;
    int pasos = 0, compared = 0, compareEvery = 3;
    long long redrawn = 0;
};

TEST_F(DrawingTest, DrawingOnlyWhatChangedGivesTheFramesOfAWholeRedraw) {
    Tablero({{0, 0}, {0, 1}, {3, 4}, {7, 9}}, 8);
    Pasos(4);
    // At rest the new-cat button pulses and the spawn bar fills: a small part of the screen.
    redrawn = 0;
    Pasos(60);
    const long long screen = 1080LL * 1920;
    EXPECT_LT(redrawn / 60, screen / 10) << "a board at rest redraws most of the screen";
    Tap("NewCatButton");
    Pasos(30);
    Drag(Centro(*GatoDe(0)), Centro(Espacio(1)));  // a merge: the cat moves, then is replaced
    Pasos(45);
    Tap("ShopButton");
    Pasos(24);  // the panel opening
    ASSERT_TRUE(Activo("catShopContent"));
    engine->FindComponent<ScrollView>()->setVerticalNormalizedPosition(0.3f);
    Pasos(6);
    SceneObject* cerrar = nullptr;
    std::function<void(SceneObject&)> buscar = [&](SceneObject& o) {
        if (!cerrar && o.name() == "CloseButton" && o.activeInHierarchy()) cerrar = &o;
        for (auto& child : o.children()) buscar(*child);
    };
    buscar(*engine->Find("catShopContent"));
    ASSERT_NE(cerrar, nullptr);
    Tap(Centro(*cerrar));
    Pasos(40);
    EXPECT_GT(compared, 70);
}

}  // namespace
}  // namespace qm::test
