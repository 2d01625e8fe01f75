// Start of the castle scene: the first run, the daily login, the offline earnings.

#include <string>

#include "CastleFixture.h"
#include "engine/Log.h"
#include "game/EspaciosManager.h"
#include "persistence/Helper.h"
#include "ui/UIManager.h"

namespace qm::test {
namespace {

TEST_F(CastleTest, FirstRunBuildsEightSlotsWithCastlesOnTheLastFour) {
    LogCapture log;
    tutorialVisto = false;
    Start();
    SceneObject* panel = engine->Find("_PanelEspacios");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->childCount(), 8);
    ASSERT_EQ(spawn().Espacios().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SceneObject* e = panel->GetChild(i);
        EXPECT_EQ(e->name(), "Espacio_" + std::to_string(i));
        EXPECT_EQ(spawn().Espacios()[i].get(), e) << "the slot list is in slot order";
        EXPECT_EQ(e->childCount(), 5);
        EXPECT_EQ(e->tag(), "EspacioSpawn");
        SceneObject* casa = e->FindChild("casa");
        EXPECT_EQ(NombreImagen(casa), "casa_0");
        SceneObject* castillo = casa->FindChild("castillo");
        if (i >= 4) {
            ASSERT_NE(castillo, nullptr) << i;
            EXPECT_EQ(castillo->siblingIndex(), 4);
            EXPECT_EQ(NombreImagen(castillo), "castillo_0");
        } else {
            EXPECT_EQ(castillo, nullptr) << i;
        }
    }
    EXPECT_TRUE(engine->Find("AddSlotButton") != nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "No hay datos guardados para cargar"));
    EXPECT_EQ(ProgresoTarea(5), 1) << "the first run counts the daily login";
    EXPECT_EQ(Monedas(), 0) << "nothing away on the first run";
    EXPECT_EQ(engine->Find("PorAdPanel"), nullptr) << "and nothing to double";
    EXPECT_EQ(TextOf("CoinsText"), "0.00");
    EXPECT_EQ(TextOf("DiamondsText"), "0");
    EXPECT_EQ(TextOf("CoinsPerSecondText"), "0.00/s");
    EXPECT_EQ(datos().ObtenerFechaUltimoLogin(), "") << "the tutorial is pending";
}

TEST_F(CastleTest, TheCatCatalogueIsInNumberOrder) {
    Start();
    const auto& lista = game().ListaGatosDisponibles();
    ASSERT_EQ(lista.size(), 50u);
    for (int n = 0; n < 50; ++n) EXPECT_EQ(lista[n]->name, "Gato_" + std::to_string(n));
    EXPECT_EQ(game().ObtenerSiguienteGato(9)->name, "Gato_10");
    EXPECT_EQ(game().ObtenerSiguienteGato(49), nullptr);
    EXPECT_THROW(game().ObtenerGatoPorNumero(50), std::out_of_range);
    EXPECT_EQ(game().ObtenerGatoInicial().name, "Gato_0");
    // The tables were filled for the 50 cats on this first run.
    EXPECT_EQ(db().ObtenerGananciaGatoById(49), 562949953421312.0);
    EXPECT_EQ(db().ObtenerCostoGatoById(2), 1102.5);
}

// Offline earnings and the daily login over time away. The highest cat reached is cat 4
// (earnings 16); the tutorial is done, so the last-login time is stored at every pause.
struct Fuera {
    const char* nombre;
    double segundos;  // wall clock moved while the app was closed (negative: set back)
    double monedas;   // credited at the next start
    bool cuentaLogin;
};

class OfflineEarningsTest : public CastleTest, public ::testing::WithParamInterface<Fuera> {};

TEST_P(OfflineEarningsTest, CreditsTheMinutesAwayUpTo240) {
    const Fuera& caso = GetParam();
    Start();
    datos().noMostrarTutorial();
    db().ActualizarGatoMaximo(4);
    engine->Quit();  // the quit is a pause: it stores the last-login time
    ASSERT_NE(datos().ObtenerFechaUltimoLogin(), "");
    db().RestablecerDailyTasks();  // so that a login count can be seen
    engine.reset();

    clock.Advance(caso.segundos);
    LogCapture log;
    Start();
    EXPECT_NEAR(Monedas(), caso.monedas, 1e-9) << caso.nombre;
    EXPECT_EQ(ProgresoTarea(5), caso.cuentaLogin ? 1 : 0) << caso.nombre;
    // A fresh start of the app after the tutorial offers to double what was credited; a clock
    // set back credits nothing and offers nothing.
    if (caso.monedas > 0) {
        ASSERT_NE(engine->Find("PorAdPanel"), nullptr) << caso.nombre;
        EXPECT_EQ(TextOf("PorAdPanel/Tarjeta/Cantidad"),
                  Helper::BigNumberAbbreviation(caso.monedas, 2))
            << caso.nombre;
        EXPECT_EQ(TextOf("PorAdPanel/Tarjeta/AdOfferAcceptButton/Texto"), "x2") << caso.nombre;
    } else {
        EXPECT_EQ(engine->Find("PorAdPanel"), nullptr) << caso.nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(TiempoFuera, OfflineEarningsTest,
                         ::testing::Values(Fuera{"tres_horas", 3 * 3600, 16.0 / 5 * 180, false},
                                           Fuera{"noventa_segundos", 90, 16.0 / 5 * 1.5, false},
                                           Fuera{"cien_minutos", 100 * 60, 320, false},
                                           Fuera{"diez_horas", 10 * 3600, 768, false},
                                           Fuera{"casi_un_dia", 23 * 3600 + 59 * 60, 768, false},
                                           Fuera{"dos_dias", 2 * 86400, 768, true},
                                           Fuera{"reloj_atrasado", -3600, 0, false},
                                           Fuera{"reloj_atrasado_dias", -3 * 86400, 0, false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CastleTest, MinutesAwayAreFractionalCappedAndNeverNegative) {
    const struct {
        double segundos, minutos;
    } casos[] = {{0, 0},           {90, 1.5}, {3 * 3600, 180}, {240 * 60, 240}, {240 * 60 + 1, 240},
                 {2 * 86400, 240}, {-1, 0},   {-86400, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(GameManager::MinutosFuera(c.segundos), c.minutos) << c.segundos;
}

TEST_F(CastleTest, WhileTheTutorialIsPendingNothingIsCreditedAndPauseKeepsNoTime) {
    tutorialVisto = false;
    Start();
    db().ActualizarGatoMaximo(4);
    LlenarBarra();
    spawn().SpawnNewCat();
    engine->Pause();
    EXPECT_EQ(datos().ObtenerFechaUltimoLogin(), "") << "no last-login time before the tutorial";
    ASSERT_EQ(db().ObtenerJuegoMerge().size(), 1u) << "but the board is saved";
    engine->Resume();
    Quit();
    clock.Advance(5 * 3600);
    Start();
    EXPECT_EQ(Monedas(), 0);
    EXPECT_EQ(GatoEn(0), 0);
}

TEST_F(CastleTest, ReturningFromAMinigameCreditsWithoutTheOffer) {
    Start();
    datos().noMostrarTutorial();
    db().ActualizarGatoMaximo(4);
    engine->Pause();
    engine->Resume();
    audio().AplicacionSeabrio = false;  // a minigame was opened in this run
    clock.Advance(100 * 60);
    LogCapture log;
    engine->LoadScene(1);
    Frames(1);
    EXPECT_NEAR(Monedas(), 320, 0.01);
    EXPECT_FALSE(log.Contains("Oferta de anuncio"));
    EXPECT_EQ(TextOf("CoinsText"), "320.00");
}

// Opening a minigame saves the castle as a pause does: the return pays only the minutes spent
// in the minigame, and a slot added since the last pause is still there.
TEST_F(CastleTest, LeavingTheCastleForAMinigameSavesItFirst) {
    Start();
    datos().noMostrarTutorial();
    db().ActualizarGatoMaximo(4);  // 16 coins a 3-second tick: 3.2 coins a minute away
    engine->Pause();
    engine->Resume();
    Frames(1);
    clock.Advance(2 * 3600);
    engine->FindComponent<EspaciosManager>()->agregarEspacio();
    Frames(1);
    UIManager::Instance()->AbrirMiniJuego1();
    Frames(1);
    ASSERT_EQ(engine->activeSceneIndex(), 2);
    clock.Advance(10 * 60);
    engine->LoadScene(1);
    Frames(1);
    EXPECT_NEAR(Monedas(), 32, 0.1) << "ten minutes away, not two hours and ten";
    EXPECT_EQ(spawn().Espacios().size(), 9u);
}

}  // namespace
}  // namespace qm::test
