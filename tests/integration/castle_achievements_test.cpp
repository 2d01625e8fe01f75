// The achievements panel: the lowest unclaimed rung of every ladder, reaching and claiming a
// rung, the move to the next one, a ladder claimed to its end, and the rebuild at each opening.

#include <algorithm>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "progression/BitacoraLogroID.h"

namespace qm::test {
namespace {

// Checks the lines of the achievements panel against the counters and rungs kept in the database.
// A test sets a counter, opens the panel, which rebuilds its lines and marks the reached rungs,
// then claims through a line's button and reads the diamonds. The payment comes at once, but the
// line moves to the next rung about 0.7 s later, so that wait has to pass before it is read again.
// The constants are line names, which stay the same while a ladder is climbed.
const std::string kMerge = AchivementsManager::NombreLinea(BitacoraLogroID::GatosCombinados);
const std::string kGatos = AchivementsManager::NombreLinea("GatoMaximoDesbloqueado");
const std::string kSpawn = AchivementsManager::NombreLinea(BitacoraLogroID::GatosGenerados);
const std::string kObjetos =
    AchivementsManager::NombreLinea(BitacoraLogroID::ObjetosDesbloqueablesObtenidos);

TEST_F(ProgressTest, AFreshGameShowsTheLowestRungOfEveryLadderInCounterOrder) {
    Start();
    Frames(1);
    AbrirLogros();
    // The ladders come sorted by counter id. The lists below run parallel to this one, so an entry
    // added here needs one in each of them.
    const std::vector<std::string> contadores = {"ActividadesDiariasCompletadas",
                                                 "GatoMaximoDesbloqueado",
                                                 "GatosCombinados",
                                                 "GatosComprados",
                                                 "GatosGenerados",
                                                 "ObjetosDesbloqueablesObtenidos"};
    const std::vector<std::string> objetivos = {"0/5", "0/2", "0/10", "0/10", "0/10", "0/1"};
    const std::vector<std::string> textos = {"Complete daily tasks", "Unlock new cats",
                                             "Merge cats",           "Buy cats",
                                             "Spawn cats",           "Unlock new items"};
    const std::vector<std::string> recompensas = {"10", "5", "5", "5", "5", "5"};
    std::vector<std::string> esperadas;
    for (const std::string& c : contadores) esperadas.push_back(LineaLogro(c));
    ASSERT_EQ(Lineas("AchievementsGrid"), esperadas);
    for (size_t i = 0; i < esperadas.size(); ++i) {
        const std::string& linea = esperadas[i];
        EXPECT_EQ(Progreso(linea), objetivos[i]) << linea;
        EXPECT_EQ(TextoDe(linea + "/Descripcion"), textos[i]) << linea;
        EXPECT_EQ(TextoDe(linea + "/Titulo"), "") << "the seed rows have no titles";
        EXPECT_EQ(TextoDe(linea + "/ClaimButton/Recompensa"), recompensas[i]) << linea;
        EXPECT_FALSE(Reclamable(linea)) << linea;
        EXPECT_EQ(Tinte(linea), (Color{0.5f, 0.5f, 0.5f, 1})) << linea;
        EXPECT_EQ(Linea(linea)->tag(), "AchivementItem");
    }
}

TEST_F(ProgressTest, TheTenthMergeCompletesTheFirstRungAndTheClaimPaysOnce) {
    // Two cats 1: the merge is the tenth and reaches cat number 2, the first rung of the
    // "Unlock new cats" ladder as well.
    Tablero({{1, 0}, {1, 1}}, 1);
    // Nine merges are on record before the drag, so the drag itself has to count as the tenth.
    FijarContador(BitacoraLogroID::GatosCombinados, 9);
    ArrastrarGato(0, Centro(*GatoDe(1)));
    Frames(1);
    ASSERT_TRUE(Activo("RecompenzasPanel")) << "cat 2 is new";
    // The card for the new cat is claimed and given time to close before the achievements are
    // opened.
    Tocar("BtnClaim");
    Seconds(0.6);

    AbrirLogros();
    EXPECT_EQ(Progreso(kMerge), "10/10");
    EXPECT_EQ(Progreso(kGatos), "2/2") << "the highest cat number reached, counted from 0";
    EXPECT_TRUE(Reclamable(kMerge));
    EXPECT_TRUE(Reclamable(kGatos));
    for (const Logro& l : db().ObtenerLogrosActuales())
        EXPECT_EQ(l.completado, l.progresoActual >= l.progresoTotal) << l.idLogro;

    const double antes = Diamantes();
    const int sorpresas = Sonidos("surprise");
    Reclamar(kMerge);
    Reclamar(kMerge);  // a second quick press
    EXPECT_EQ(Diamantes(), antes + 5);
    EXPECT_EQ(TextOf("DiamondsText"), "5");
    EXPECT_EQ(TextoDe("MonedasPanel/Texto"), "+5");
    EXPECT_TRUE(Activo("DiamantesAnim"));
    EXPECT_EQ(Sonidos("surprise"), sorpresas + 1);
    EXPECT_TRUE(Boton(kMerge)->GetComponent<Animator>()->IsInState("isBuy"));
    EXPECT_EQ(Progreso(kMerge), "10/10") << "the claim is seen before the line moves on";

    Seconds(0.7);
    // A claim does not reset the counter: the same 10 merges now stand against the next target,
    // 50.
    EXPECT_EQ(Progreso(kMerge), "10/50");
    EXPECT_FALSE(Reclamable(kMerge));
    EXPECT_TRUE(Reclamable(kGatos)) << "the other ladder waits for its own claim";
    EXPECT_EQ(Lineas("AchievementsGrid").size(), 6u);
    EXPECT_EQ(Diamantes(), antes + 5);
}

TEST_F(ProgressTest, ACounterFarPastItsTargetsRevealsOneReachedRungPerClaim) {
    Start();
    Frames(1);
    FijarContador(BitacoraLogroID::GatosGenerados, 120);
    AbrirLogros();
    // Past the target the numbers stand as they are and the bar stays full.
    const std::vector<std::string> vistas = {"120/10", "120/50", "120/100"};
    // The counter is past three targets, yet the claims are made one at a time: 10, 50 and 100 pay
    // 5, 5 and 10, which is 20 in all. The fourth rung, 250, is out of reach.
    for (const std::string& vista : vistas) {
        ASSERT_EQ(Progreso(kSpawn), vista);
        EXPECT_FLOAT_EQ(Llenado(kSpawn), 1);
        ASSERT_TRUE(Reclamable(kSpawn)) << vista;
        Reclamar(kSpawn);
        // Longer than the 0.7 s the line takes to move on; read sooner, it would still show the
        // claimed rung.
        Seconds(0.8);
    }
    EXPECT_EQ(Progreso(kSpawn), "120/250");
    EXPECT_FLOAT_EQ(Llenado(kSpawn), 120.0f / 250);
    EXPECT_FALSE(Reclamable(kSpawn));
    EXPECT_EQ(Diamantes(), 5 + 5 + 10);
}

TEST_F(ProgressTest, ALadderClaimedToItsEndLeavesThePanel) {
    Start();
    Frames(1);
    // Every rung of the items ladder but the last (target 150) is claimed.
    Sql("UPDATE Logro SET reclamado = 1 WHERE idBitacoraLogro = "
        "'ObjetosDesbloqueablesObtenidos' AND progresoTotal < 150");
    // Exactly the last target. The rungs marked as claimed by the query paid nothing, so the
    // balance ends at 500, the reward of this rung alone.
    FijarContador(BitacoraLogroID::ObjetosDesbloqueablesObtenidos, 150);
    AbrirLogros();
    ASSERT_EQ(Progreso(kObjetos), "150/150");
    Reclamar(kObjetos);
    Seconds(0.8);
    const std::vector<std::string> lineas = Lineas("AchievementsGrid");
    EXPECT_EQ(lineas.size(), 5u);
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(), kObjetos), 0);
    EXPECT_EQ(Diamantes(), 500);
}

TEST_F(ProgressTest, AReachedRungShownAgainStillClaims) {
    Start();
    Frames(1);
    FijarContador(BitacoraLogroID::GatosGenerados, 10);
    AbrirLogros();  // marks the rung complete
    Cerrar("achivementsContent");
    AbrirLogros();  // shows it again, already complete
    ASSERT_TRUE(Reclamable(kSpawn));
    Reclamar(kSpawn);
    // Read without a wait, because the payment does not depend on the line moving on.
    EXPECT_EQ(Diamantes(), 5);
}

TEST_F(ProgressTest, TheRebuildAfterAClaimWithThePanelClosedLeavesOneLinePerLadder) {
    Start();
    Frames(1);
    FijarContador(BitacoraLogroID::GatosGenerados, 10);
    AbrirLogros();
    Reclamar(kSpawn);
    // Closing runs 0.6 s and the wait below 0.5 s, so the lines are counted at least 1.1 s after
    // the claim, with the rebuild behind them.
    Cerrar("achivementsContent");  // the 0.7 s rebuild runs while the panel is shut
    Seconds(0.5);
    EXPECT_EQ(Lineas("AchievementsGrid").size(), 6u);
    AbrirLogros();
    // Opening rebuilds the lines as well; any left over from the rebuild after the claim would
    // push the count past 6.
    EXPECT_EQ(Lineas("AchievementsGrid").size(), 6u);
    EXPECT_EQ(Progreso(kSpawn), "10/50");
}

TEST_F(ProgressTest, ThePanelShowsTheCountersAsTheyAreWhenItOpens) {
    Start();
    Frames(1);
    AbrirLogros();
    ASSERT_EQ(Progreso(kSpawn), "0/10");
    Cerrar("achivementsContent");
    // Changed with the panel shut, so the 3 has to come from a reading made at the next opening.
    FijarContador(BitacoraLogroID::GatosGenerados, 3);
    AbrirLogros();
    EXPECT_EQ(Progreso(kSpawn), "3/10");
}

}  // namespace
}  // namespace qm::test
