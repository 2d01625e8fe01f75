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
            auto target = std::make_unique<HeadlessTarget>();
            target->setDrawIntoPixels(!byTheRenderer);
            whole = std::make_unique<RenderSystem>(std::move(target));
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
    // Taps the topmost shown object of that name (panels share "CloseButton").
    void TapShown(const std::string& nombre) {
        SceneObject* hallado = nullptr;
        engine->ForEachObject([&](SceneObject& o) {
            if (o.name() == nombre && o.activeInHierarchy() && o.GetComponent<RectTransform>())
                hallado = &o;
        });
        ASSERT_NE(hallado, nullptr) << nombre;
        Tap(Centro(*hallado));
    }
    void FromTheMenu(const std::string& boton) {
        TapShown("MenuButton");
        Pasos(20);
        TapShown(boton);
        Pasos(30);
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
    // The whole frames compared with are drawn by SDL's renderer alone, not into the pixels.
    bool byTheRenderer = false;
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
    SceneObject* cerrar = CerrarTienda();
    ASSERT_NE(cerrar, nullptr);
    Tap(Centro(*cerrar));
    Pasos(40);
    EXPECT_GT(compared, 70);
}

// Frames drawn into the frame's pixels have exactly the pixels SDL's renderer draws: tinted
// houses, a translucent dim, panels fading in and out, scaled pictures, text and particles.
TEST_F(DrawingTest, DrawingIntoTheFramesPixelsGivesTheRenderersFrames) {
    Tablero({{3, 0}, {3, 1}, {0, 4}, {2, 9}}, 3);
    byTheRenderer = true;
    compareEvery = 4;
    Pasos(4);
    Drag(Centro(*GatoDe(0)), Centro(Espacio(1)));  // a new cat: the prize panel and its sparkles
    Pasos(40);
    TapShown("BtnClaim");
    Pasos(40);
    Tap("ShopButton");
    Pasos(24);
    ASSERT_TRUE(Activo("catShopContent"));
    SceneObject* cerrar = CerrarTienda();
    ASSERT_NE(cerrar, nullptr);
    Tap(Centro(*cerrar));
    Pasos(20);
    EXPECT_GT(compared, 25);
}

// The settings panel through all six languages: no text of the language before is left in
// the kept frame, in the panel or behind it.
TEST_F(DrawingTest, EveryLanguageGivesTheFramesOfAWholeRedraw) {
    Tablero({{0, 0}, {0, 1}, {3, 4}}, 4);
    compareEvery = 3;
    Pasos(4);
    FromTheMenu("SettingsButton");
    for (int idioma : {1, 2, 3, 4, 5, 0}) {
        TapShown("LanguageDropdown");
        Pasos(12);
        TapShown("Option_" + std::to_string(idioma));
        Pasos(12);
    }
    TapShown("SettingsCloseButton");
    Pasos(40);
    EXPECT_GT(compared, 50);
}

// The panels of the menu and the bar, opened, used and closed as a player does: the kept
// frame never holds pixels of a panel that closed or of a prize that went.
TEST_F(DrawingTest, ThePanelsGiveTheFramesOfAWholeRedraw) {
    Tablero({{0, 0}, {0, 1}, {3, 4}}, 4);
    db().ActualizarMonedasJugadorById("DiamondCatCoin", 500);
    compareEvery = 4;
    Pasos(4);
    for (const char* boton :
         {"AchievementsButton", "AlbumButton", "DailyRewardButton", "PuzzleButton"}) {
        SCOPED_TRACE(boton);
        FromTheMenu(boton);
        TapShown("CloseButton");
        Pasos(40);
    }
    TapShown("DailyTaskButton");
    Pasos(30);
    TapShown("CloseButton");
    Pasos(40);
    TapShown("UpgradeButton");
    Pasos(30);
    TapShown("UpgradesCloseButton");
    Pasos(40);
    FromTheMenu("LuckyMachineButton");
    TapShown("SpinOneButton");
    Pasos(40);
    TapShown("BtnClaim");
    Pasos(30);
    TapShown("BtnClaim");
    Pasos(40);
    EXPECT_GT(compared, 100);
}

TEST_F(DrawingTest, TheCastleEditorGivesTheFramesOfAWholeRedraw) {
    Tablero({{0, 0}, {2, 2}}, 2);
    compareEvery = 3;
    Pasos(4);
    TapShown("MenuButton");
    Pasos(20);
    TapShown("EditCastleButton");
    Pasos(30);
    TapShown("Espacio_2");
    Pasos(6);
    TapShown("EditorItem_3");
    Pasos(20);
    TapShown("EditorCategory_fondo");
    Pasos(10);
    TapShown("EditorItem_2");
    Pasos(20);
    TapShown("EditorCategory_color");
    Pasos(20);
    TapShown("BedTargetButton");
    Pasos(6);
    TapShown("ColorHexField");
    Pasos(4);
    input().TextInput("3366CCFF");
    Pasos(6);
    TapShown("ColorAddButton");
    Pasos(10);
    TapShown("PaletteColor_0");
    Pasos(10);
    TapShown("EditorCloseButton");
    Pasos(40);
    EXPECT_GT(compared, 40);
}

// Into a minigame and back: a scene change keeps no pixel of the scene before, and the
// minigame's moving pieces leave no trail.
TEST_F(DrawingTest, AMinigameAndTheWayBackGiveTheFramesOfAWholeRedraw) {
    Tablero({{0, 0}, {1, 1}}, 1);
    compareEvery = 3;
    Pasos(4);
    TapShown("MenuButton");
    Pasos(20);
    TapShown("MinigamesButton");
    Pasos(30);
    TapShown("FloatingCatButton");
    Pasos(30);
    ASSERT_EQ(engine->activeSceneIndex(), 2);
    Tap(Vec2{540, 960});
    Pasos(120);
    Seconds(40);
    Pasos(20);
    TapShown("MinigameExitButton");
    Pasos(150);
    ASSERT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace qm::test
