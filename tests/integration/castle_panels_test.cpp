// The panels and pop-ups: every panel opened from the main screen and closed again, the
// backdrop rules, close waits, the self-closing messages, the heads-up texts, the extra menu
// and the way out to the minigames.

#include <string>
#include <vector>

#include "MergeFixture.h"
#include "engine/Animator.h"
#include "engine/Locale.h"
#include "engine/Log.h"
#include "persistence/ManejadorDatos.h"

namespace qm::test {
namespace {

// Starts the castle and runs one frame before each test, so the test bodies begin on the main
// screen with the scene's objects in place.
class PanelsTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        Start();
        Frames(1);
    }
    bool Fondo() { return Activo("BackgroundPanel"); }
};

// One panel to reach: the buttons to tap in order, and the name of its close button, which is
// looked up beneath the panel.
struct CasoPanel {
    const char* panel;
    std::vector<std::string> toques;  // from the main screen
    const char* cerrar = "CloseButton";
};

// Runs the same open and close check once for each CasoPanel listed below.
class PanelReachTest : public PanelsTest, public ::testing::WithParamInterface<CasoPanel> {};

TEST_P(PanelReachTest, EveryPanelOpensFromTheMainScreenAndClosesWithItsButton) {
    const CasoPanel& c = GetParam();
    for (const std::string& toque : c.toques) {
        Tocar(toque);
        // Gives each tap time to take effect: a button inside the extra menu can be tapped only
        // once the menu is out.
        Seconds(0.3);
    }
    EXPECT_TRUE(Activo(c.panel));
    EXPECT_TRUE(Fondo());
    EXPECT_GE(Sonidos("open_panel"), 1);
    // The path starts at the panel because many panels share the name CloseButton, and the bare
    // name would not say which one is meant.
    Tocar(std::string(c.panel) + "/" + c.cerrar);
    EXPECT_TRUE(Activo(c.panel)) << "it plays its close animation first";
    EXPECT_TRUE(engine->Find(c.panel)->GetComponent<Animator>()->IsInState("isClose"));
    Seconds(0.5);
    EXPECT_FALSE(Activo(c.panel));
    EXPECT_FALSE(Fondo()) << "no tutorial opens next in this castle, so nothing keeps it";
    EXPECT_GE(Sonidos("cerrar"), 1);
}

// The last argument names each case after its panel. GoogleTest needs these names to be unique and
// made of letters, digits or underscores, so a panel cannot be listed twice.
INSTANTIATE_TEST_SUITE_P(
    Paneles, PanelReachTest,
    ::testing::Values(
        CasoPanel{"catShopContent", {"ShopButton"}},
        CasoPanel{"dailyTasksContent", {"DailyTaskButton"}},
        CasoPanel{"UpgradeContent", {"UpgradeButton"}, "UpgradesCloseButton"},
        CasoPanel{
            "luckyMachineContent", {"MenuButton", "LuckyMachineButton"}, "LuckyMachineCloseButton"},
        CasoPanel{"achivementsContent", {"MenuButton", "AchievementsButton"}},
        CasoPanel{"catAlbumContent", {"MenuButton", "AlbumButton"}},
        CasoPanel{"puzzlesContent", {"MenuButton", "PuzzleButton"}},
        CasoPanel{"minigamesContent", {"MenuButton", "MinigamesButton"}},
        CasoPanel{"DailyLogContent", {"MenuButton", "DailyRewardButton"}},
        CasoPanel{"moneyShopContent", {"MenuButton", "DiamondShopButton"}},
        CasoPanel{"screenshotContent", {"MenuButton", "ScreenshotButton"}, "ScreenshotCloseButton"},
        CasoPanel{"SettingsContent", {"MenuButton", "SettingsButton"}, "SettingsCloseButton"}),
    [](const auto& info) { return std::string(info.param.panel); });

// An open and close pair to call, the state to set up beforehand, and whether the backdrop should
// remain afterwards. The calls are member pointers, so one test body serves every panel.
struct CasoFondo {
    const char* nombre;
    void (UIManager::*abrir)();
    void (UIManager::*cerrar)();
    bool maquinaAbierta;
    bool tutorialPendiente;
    bool fondoDespues;
    bool tutorialEnEscena = true;  // the tutorial's panel is there to open next
};

// Builds on MergeTest rather than PanelsTest because the tutorial flag must be set before the
// castle starts, and PanelsTest would already have started it.
class BackdropTest : public MergeTest, public ::testing::WithParamInterface<CasoFondo> {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        // Has to come after the base set-up and before Start, so that the scene loads with the
        // tutorial state this case asks for.
        tutorialVisto = !GetParam().tutorialPendiente;
        Start();
        Frames(1);
    }
    bool Fondo() { return Activo("BackgroundPanel"); }
};

TEST_P(BackdropTest, TheBackdropStaysOnlyWhereSomethingStillNeedsIt) {
    const CasoFondo& c = GetParam();
    if (!c.tutorialEnEscena) {
        // Takes the tutorial's panel away before anything opens, so the close finds a tutorial
        // still pending but no panel to show for it.
        engine->Destroy(engine->Find("panelTutorial", true));
        Frames(1);
    }
    // The machine opens first and is left open, so the panel under test opens and closes on top of
    // it.
    if (c.maquinaAbierta) ui().AbrirLuckyMachineContent();
    (ui().*c.abrir)();
    (ui().*c.cerrar)();
    Seconds(0.45);
    EXPECT_TRUE(Fondo()) << "nothing changes before the 0.5 s wait ends";
    Seconds(0.1);
    EXPECT_EQ(Fondo(), c.fondoDespues);
    // Closing the other panel must leave the machine as it was, open or not.
    EXPECT_EQ(Activo("luckyMachineContent"), c.maquinaAbierta);
}

// The backdrop stays in two situations: the lucky machine is still open, or the settings close
// with a tutorial pending whose panel is in the scene. The shop case also has a tutorial pending,
// yet its backdrop goes, so the pending tutorial counts for the settings but not for the shop.
INSTANTIATE_TEST_SUITE_P(
    Fondos, BackdropTest,
    ::testing::Values(CasoFondo{"puzzle", &UIManager::AbrirPuzzlesContent,
                                &UIManager::CerrarPuzzlesContent, false, false, false},
                      CasoFondo{"puzzle_con_maquina", &UIManager::AbrirPuzzlesContent,
                                &UIManager::CerrarPuzzlesContent, true, false, true},
                      CasoFondo{"mejoras", &UIManager::AbrirUpgradeContent,
                                &UIManager::CerrarUpgradeContent, false, false, false},
                      CasoFondo{"mejoras_con_maquina", &UIManager::AbrirUpgradeContent,
                                &UIManager::CerrarUpgradeContent, true, false, true},
                      CasoFondo{"ajustes_tutorial_pendiente", &UIManager::AbrirSettingsContent,
                                &UIManager::CerrarSettingsContent, false, true, true},
                      CasoFondo{"ajustes_tutorial_hecho", &UIManager::AbrirSettingsContent,
                                &UIManager::CerrarSettingsContent, false, false, false},
                      CasoFondo{"ajustes_sin_tutorial_en_escena", &UIManager::AbrirSettingsContent,
                                &UIManager::CerrarSettingsContent, false, true, false, false},
                      CasoFondo{"tienda", &UIManager::AbrirCatShopContent,
                                &UIManager::CerrarCatShopContent, false, true, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(PanelsTest, GetMoreLeavesThePuzzleForTheLuckyMachineOverTheSameBackdrop) {
    ui().AbrirPuzzlesContent();
    Seconds(0.3);
    // Opening the puzzle has already played this sound, so the later check compares against the
    // count at this point.
    const int abiertos = Sonidos("open_panel");
    Tocar("puzzlesContent/Contenido/GetMoreButton");
    EXPECT_TRUE(Activo("luckyMachineContent"));
    EXPECT_EQ(Sonidos("open_panel"), abiertos) << "no open sound of its own";
    // Longer than the 0.5 s close wait, so the puzzle has gone and only the machine can be holding
    // the backdrop.
    Seconds(0.6);
    EXPECT_FALSE(Activo("puzzlesContent"));
    EXPECT_TRUE(Fondo());
    ui().CerrarLuckyMachineContent();
    Seconds(0.6);
    EXPECT_FALSE(Fondo());
}

// The wait runs from the first close and opening again does not cancel it. Closed at 0 s and
// reopened at 0.3 s, the panel is still hidden by 0.6 s, once the 0.5 s wait has ended.
TEST_F(PanelsTest, APanelOpenedAgainDuringItsCloseWaitIsClosedWhenTheWaitEnds) {
    ui().AbrirCatShopContent();
    ui().CerrarCatShopContent();
    Seconds(0.3);
    ui().AbrirCatShopContent();
    EXPECT_TRUE(Activo("catShopContent"));
    Seconds(0.3);
    EXPECT_FALSE(Activo("catShopContent"));
    EXPECT_FALSE(Fondo());
}

// The second message replaces the text but does not extend the time. With the first at 0 s and the
// second at 1.0 s, the panel is still up at 1.45 s and gone by 1.55 s, so the second is readable
// for only about half a second.
TEST_F(PanelsTest, TwoMessagesCloseOneAndAHalfSecondsAfterTheFirst) {
    ui().AbrirConfirmacionPanel("primero");
    Seconds(1.0);
    ui().AbrirConfirmacionPanel("segundo");
    EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"), "segundo");
    Seconds(0.45);
    EXPECT_TRUE(Activo("ConfirmacionPanel"));
    Seconds(0.1);
    EXPECT_FALSE(Activo("ConfirmacionPanel"));
}

// A currency id and an amount, with the text and the sprite name the pop-up should show for them.
struct CasoMonedas {
    const char* nombre;
    const char* moneda;
    double cantidad;
    const char* texto;
    const char* sprite;
};

class AmountTest : public PanelsTest, public ::testing::WithParamInterface<CasoMonedas> {};

TEST_P(AmountTest, TheAmountGainedShowsItsTextAndCurrencyForOneSecond) {
    const CasoMonedas& c = GetParam();
    // The caller has credited the amount already; the pop-up refreshes that balance.
    db().ActualizarMonedasJugadorById(c.moneda, 777);
    ui().mostrarMonedas(c.moneda, c.cantidad);
    EXPECT_TRUE(Activo("MonedasPanel"));
    EXPECT_EQ(TextOf("MonedasPanel/Texto"), c.texto);
    EXPECT_EQ(NombreImagen(engine->Find("MonedasPanel")->FindChild("moneda")), c.sprite);
    // Only the credited currency may show 777 and the other must stay at zero. Gold is written
    // with two decimals and diamonds with none, hence "0.00" against "0".
    const bool diamantes = std::string(c.moneda) == "DiamondCatCoin";
    EXPECT_EQ(TextOf("CoinsText"), diamantes ? "0.00" : "777.00");
    EXPECT_EQ(TextOf("DiamondsText"), diamantes ? "777" : "0");
    EXPECT_EQ(Sonidos("coins"), 1);
    // Checks at 0.95 s and 1.05 s, on either side of the one second the pop-up lasts.
    Seconds(0.95);
    EXPECT_TRUE(Activo("MonedasPanel"));
    Seconds(0.1);
    EXPECT_FALSE(Activo("MonedasPanel"));
}

// Covers each form of the text: 12600 is rounded to "+13K", zero has no sign, and a negative
// amount keeps its minus and its decimals.
INSTANTIATE_TEST_SUITE_P(
    Montos, AmountTest,
    ::testing::Values(CasoMonedas{"monedas", "GoldenCatCoin", 250, "+250", "moneda"},
                      CasoMonedas{"muchas", "GoldenCatCoin", 12600, "+13K", "moneda"},
                      CasoMonedas{"diamantes", "DiamondCatCoin", 5, "+5", "diamante"},
                      CasoMonedas{"cero", "GoldenCatCoin", 0, "0", "moneda"},
                      CasoMonedas{"negativo", "DiamondCatCoin", -2.5, "-2.5", "diamante"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Needs no engine or scene, because TextoMonedas is static and depends here only on the amount and
// the separator.
TEST(TextoMonedas, APlainAmountUsesTheDevicesDecimalSeparator) {
    Locale::SetDecimalSeparator(',');
    EXPECT_EQ(UIManager::TextoMonedas(-2.5), "-2,5");
    EXPECT_EQ(UIManager::TextoMonedas(1500), "+2K") << "positive amounts are big-number text";
    Locale::SetDecimalSeparator('.');
    EXPECT_EQ(UIManager::TextoMonedas(-2.5), "-2.5");
    // The separator is static and outlives this test, so it is not left at a value chosen here,
    // which would change the texts later tests see.
    Locale::SetDecimalSeparator('\0');
}

// The boundary is strict: exactly 1000 gives "1K", while 1001 already gives "1.00K".
TEST_F(PanelsTest, TheDiamondTextHasDecimalsOnlyAbove1000) {
    const std::pair<double, const char*> casos[] = {
        {999, "999"}, {1000, "1K"}, {1001, "1.00K"}, {25300, "25.30K"}};
    for (const auto& [diamantes, texto] : casos) {
        db().ActualizarMonedasJugadorById("DiamondCatCoin", diamantes);
        // The balance is written straight to the data, so the text has to be refreshed by hand
        // before it is read.
        ui().ActualizarDiamondCatCoinText();
        EXPECT_EQ(TextOf("DiamondsText"), texto) << diamantes;
    }
}

TEST_F(PanelsTest, TheEffectsPlayWhereTheyAreAsked) {
    const Vec3 donde = Espacio(2).position();
    ui().mostrarDestellos(donde);
    // Only x and y are compared; the depth at which the effect is drawn is left open.
    EXPECT_NEAR(ui().particulasDestellos->object().position().x, donde.x, 1e-4);
    EXPECT_NEAR(ui().particulasDestellos->object().position().y, donde.y, 1e-4);
    EXPECT_GT(ui().particulasDestellos->particleCount(), 0);
    ui().mostrarEstrellaCompra(donde);
    EXPECT_GT(ui().particulasEstrellasCompra->particleCount(), 0);
    ui().mostrarConfetti();
    // Confetti is judged by whether it is emitting, since it must run until told to stop. The
    // other effects are judged by the particles they have put out.
    EXPECT_TRUE(ui().particulasConfeti->isEmitting());
    ui().detenerConfetti();
    EXPECT_FALSE(ui().particulasConfeti->isEmitting());
    ui().mostrarEstrellas();
    EXPECT_GT(ui().particulasEstrella->particleCount(), 0);
    Seconds(2);
    EXPECT_EQ(ui().particulasDestellos->particleCount(), 0) << "sparkles are brief";
}

TEST_F(PanelsTest, TheDiamondAnimationShowsForOneSecondBesideTheDiamondBalance) {
    const Vec2 saldo = Centro(*engine->Find("Diamantes"));
    // Played again and again it stays where it belongs.
    for (int vez = 0; vez < 3; ++vez) {
        ui().mostrarDiamantesAnim();
        EXPECT_TRUE(Activo("DiamantesAnim"));
        Seconds(0.5);
        // Measures the object that carries the Animator rather than the panel's root, because that
        // is the one the animation moves.
        SceneObject& salta =
            engine->Find("DiamantesAnim")->GetComponentInChildren<Animator>()->object();
        const Vec2 diamante = Centro(salta);
        // With a 120 pixel tolerance the centre may lie from 250 to 10 pixels left of the
        // balance's centre. A position that drifted with each replay would leave this range.
        EXPECT_NEAR(diamante.x, saldo.x - 130, 120) << vez;
        EXPECT_NEAR(diamante.y, saldo.y + 110, 120) << vez << ": just under the balance";
        Seconds(0.55);
        EXPECT_FALSE(Activo("DiamantesAnim"));
    }
}

TEST_F(PanelsTest, TheMenuButtonFoldsTheExtraMenuOutAndIn) {
    Tocar("MenuButton");
    EXPECT_TRUE(Activo("ExtraMenuPanel"));
    EXPECT_TRUE(ui().menuButtonAnimator->IsInState("girar"));
    Seconds(0.3);
    Tocar("MenuButton");
    EXPECT_TRUE(ui().menuButtonAnimator->IsInState("girardenuevo"));
    Seconds(0.15);
    EXPECT_TRUE(Activo("ExtraMenuPanel")) << "it folds away for 0.2 s";
    // Brings the time since the second tap to 0.25 s, just past the 0.2 s fold.
    Seconds(0.1);
    EXPECT_FALSE(Activo("ExtraMenuPanel"));
    // Opening and closing the menu each play this sound, so two taps make two.
    EXPECT_EQ(Sonidos("cerrar"), 2);
}

// Each panel is opened with the menu freshly out. The loop does not close the panels between
// rounds, so the fold must also work with earlier panels having been opened.
TEST_F(PanelsTest, APanelOpenedOverTheExtraMenuFoldsItAway) {
    for (auto abrir : {&UIManager::AbrirPuzzlesContent, &UIManager::AbrirAchivementsContent,
                       &UIManager::AbrirSettingsContent, &UIManager::AbrirCatAlbumContent,
                       &UIManager::AbrirLuckyMachineContent, &UIManager::AbrirMoneyShopContent}) {
        ui().AbrirExtraMenuPanel();
        Seconds(0.25);
        (ui().*abrir)();
        Seconds(0.25);
        EXPECT_FALSE(Activo("ExtraMenuPanel"));
        EXPECT_TRUE(ui().menuButtonAnimator->IsInState("girardenuevo"));
    }
}

TEST_F(PanelsTest, TheBottomBarCaptionsStayUnderTheirButtonsAndOnTheScreen) {
    // This button may be hidden at the start, and it must be active for the plain lookup in the
    // loop to find it.
    engine->Find("BorrarButton", true)->SetActive(true);  // the one at the screen's edge
    Frames(1);
    for (const char* nombre :
         {"ShopButton", "DailyTaskButton", "MenuButton", "UpgradeButton", "BorrarButton"}) {
        SceneObject* boton = engine->Find(nombre);
        ASSERT_NE(boton, nullptr) << nombre;
        const ScreenRect b = boton->GetComponent<RectTransform>()->screenRect();
        const ScreenRect t = boton->FindChild("Texto")->GetComponent<RectTransform>()->screenRect();
        // A caption may overhang its button by 6 pixels on each side but must keep 24 pixels from
        // both edges of the 1080-wide screen, so its right end may reach 1056 at most.
        EXPECT_GE(t.x, b.x - 6) << nombre;
        EXPECT_LE(t.x + t.w, b.x + b.w + 6) << nombre;
        EXPECT_GE(t.x, 24) << nombre;
        EXPECT_LE(t.x + t.w, 1080 - 24) << nombre;
    }
}

TEST_F(PanelsTest, ClaimingTheRewardStopsTheConfetti) {
    ui().AbrirPanelRecompenzas();
    // Started directly on the particle system, so the check does not depend on what opening the
    // panel plays.
    ui().particulasConfeti->Play();
    Seconds(0.5);
    ASSERT_TRUE(ui().particulasConfeti->isAlive());
    Tocar("BtnClaim");
    // The claim must clear particles already in the air as well as stop new ones; stopping the
    // emission alone would leave the system alive for a while.
    EXPECT_FALSE(ui().particulasConfeti->isAlive());
    EXPECT_TRUE(ui().particulasConfeti->particles().empty());
}

TEST_F(PanelsTest, TheRewardAndAdPanelsCloseAfterTheirAnimation) {
    // Open and close calls in the same order as the names below, so one index picks a panel and
    // its pair.
    const std::pair<void (UIManager::*)(), void (UIManager::*)()> pares[] = {
        {&UIManager::AbrirPanelRecompenzas, &UIManager::CerrarPanelRecompenzas},
        {&UIManager::AbrirPanelPorAD, &UIManager::CerrarPanelPorAD}};
    const char* nombres[] = {"RecompenzasPanel", "PorAdPanel"};
    for (int i = 0; i < 2; ++i) {
        (ui().*pares[i].first)();
        EXPECT_TRUE(Activo(nombres[i]));
        (ui().*pares[i].second)();
        // The checks at 0.45 s and 0.55 s show that each panel waits half a second before it
        // hides.
        Seconds(0.45);
        EXPECT_TRUE(Activo(nombres[i]));
        Seconds(0.1);
        EXPECT_FALSE(Activo(nombres[i]));
    }
    EXPECT_EQ(Sonidos("click"), 2);
}

TEST_F(PanelsTest, TheLuckyMachineHelpTogglesAndClosesAfterAThirdOfASecond) {
    ui().AbrirCerrarPanelInfoLuckyMachine();
    EXPECT_TRUE(Activo("InfoLuckyMachinePanel"));
    // The same call opens and closes the help. The checks at 0.25 s and 0.35 s bracket the third
    // of a second it takes to go.
    ui().AbrirCerrarPanelInfoLuckyMachine();
    Seconds(0.25);
    EXPECT_TRUE(Activo("InfoLuckyMachinePanel"));
    Seconds(0.1);
    EXPECT_FALSE(Activo("InfoLuckyMachinePanel"));
}

TEST_F(PanelsTest, TheCastleEditorHidesTheHeadsUpDisplayUntilItCloses) {
    Tocar("MenuButton");
    Seconds(0.3);
    Tocar("EditCastleButton");
    EXPECT_TRUE(ui().EsPanelEditSceneActivo());
    // The canvas with the main screen's buttons is hidden, so the editor has to be left by its own
    // close button.
    EXPECT_FALSE(Activo("MainCanvas"));
    EXPECT_TRUE(Activo("Espacio_0")) << "the castle stays to be edited";
    Seconds(0.3);
    Tocar("EditorCloseButton");
    Seconds(0.35);
    EXPECT_FALSE(ui().EsPanelEditSceneActivo());
    EXPECT_TRUE(Activo("MainCanvas"));
}

TEST_F(PanelsTest, EscapeClosesThePanelOnTop) {
    ui().AbrirPuzzlesContent();
    // Moves from the puzzle to the lucky machine. After the pause the puzzle has finished closing,
    // so the machine is the panel Escape should act on.
    ui().getMore();
    Seconds(0.6);
    input().KeyDown("Escape");
    Frames(1);
    Seconds(0.6);
    EXPECT_FALSE(Activo("luckyMachineContent"));
    EXPECT_FALSE(Fondo());
}

TEST_F(PanelsTest, EscapeOnTheRewardPanelClaimsOnce) {
    int reclamados = 0;
    ui().AbrirPanelRecompenzas();
    // Removes the button's own listeners so the counter sees only this one, which must then close
    // the panel itself.
    ui().BtnClaim()->onClick().RemoveAllListeners();
    ui().BtnClaim()->onClick().AddListener([&] {
        ++reclamados;
        ui().CerrarPanelRecompenzas();
    });
    Seconds(0.4);
    // Three presses one frame apart all fall within the 0.5 s close, while the panel is still
    // active. Without a guard each would claim again.
    for (int i = 0; i < 3; ++i) {
        input().KeyDown("Escape");
        Frames(1);
    }
    EXPECT_EQ(reclamados, 1) << "presses during the close animation claim nothing more";
    Seconds(0.6);
    EXPECT_FALSE(Activo("RecompenzasPanel"));
}

TEST_F(PanelsTest, TheMinigamesLoadTheirScenesAndComeBack) {
    // Each minigame button with the index of the scene it must load.
    const std::pair<const char*, int> juegos[] = {{"FloatingCatButton", 2}, {"BubblesButton", 3}};
    for (const auto& [boton, escena] : juegos) {
        ui().AbrirMinigamesContent();
        Seconds(0.3);
        Tocar(std::string("minigamesContent/Contenido/") + boton);
        Frames(1);
        EXPECT_EQ(engine->activeSceneIndex(), escena);
        EXPECT_FALSE(audio().AplicacionSeabrio);
        EXPECT_NE(engine->activeSceneName().find("Minijuego"), std::string::npos)
            << "the language controller fills the minigame labels in such scenes";
        // Returning to scene 1 builds a new UIManager, so the second round must go through ui()
        // again and not through a pointer kept from the first.
        engine->LoadScene(1);
        Frames(2);
        EXPECT_EQ(engine->activeSceneIndex(), 1);
        ASSERT_NE(UIManager::Instance(), nullptr) << "a fresh controller";
    }
}

// Uses a bare engine with a single UIManager and no scene, so every reference it checks is unset.
TEST(UIManagerReferences, EachMissingReferenceIsReportedInOrder) {
    // Created before the engine, so that nothing logged while the component is added is missed.
    LogCapture log;
    EngineConfig config;
    config.preferencesFile = "";
    Engine engine(config);
    engine.CreateObject("UIManager").AddComponent<UIManager>();
    const char* campos[] = {"backgroundPanel",   "puzzlesContent",     "minigamesContent",
                            "dailyTasksContent", "achivementsContent", "catAlbumContent",
                            "catShopContent",    "moneyShopContent",   "luckyMachineContent",
                            "goldenCatCoinText", "diamondCatCoinText"};
    std::vector<std::string> esperado;
    for (const char* c : campos)
        esperado.push_back(std::string(c) + " es NULL :: Asignar en el inspector");
    std::vector<std::string> errores;
    // Keeps errors only, so messages of other levels cannot upset the comparison.
    for (const auto& linea : log.Lines())
        if (linea.level == LogLevel::Error) errores.push_back(linea.text);
    // Comparing whole vectors checks the order and also that no error is missing, repeated or
    // extra.
    EXPECT_EQ(errores, esperado);
}

}  // namespace
}  // namespace qm::test
