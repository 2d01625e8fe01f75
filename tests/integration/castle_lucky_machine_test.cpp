// The lucky machine: purchases, the draw and its kinds dropping out, the candidate rule, the
// capsule and prize views of the reward panel, the pay-back when nothing is left, and the
// pieces handed over to the puzzle.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LuckyMachineFixture.h"
#include "engine/Log.h"
#include "ui/IdiomaController.h"

namespace qm::test {
namespace {

// Plays the lucky machine in a running game and compares the balance, the stored prizes, the
// panels and the sounds with expected values. Most tests set the diamonds, narrow the draw with
// SoloTipos or SQL, buy one spin or eleven, and step through the result with Reclamar: the first
// claim turns a capsule into its prize, the second moves on to the next capsule or ends the
// purchase. SetUp starts the game and runs one frame first, so whatever a test changes by SQL is
// changed under a game that is already loaded.
class MachineTest : public LuckyMachineTest {
protected:
    void SetUp() override {
        LuckyMachineTest::SetUp();
        Start();
        Frames(1);
    }
};

// --- purchases ---

struct CasoCompra {
    const char* nombre;
    bool once;
    double saldo;
    bool aceptada;
    double saldoDespues;
};

class PurchaseTest : public MachineTest, public ::testing::WithParamInterface<CasoCompra> {};

// Each price is tried one diamond short and at exactly the price, so an off-by-one in the
// comparison fails in either direction.
TEST_P(PurchaseTest, APurchaseIsAcceptedFromExactlyItsPrice) {
    const CasoCompra& c = GetParam();
    DarDiamantes(c.saldo);
    // A copy, since auto drops the reference: a kind removed by the purchase would show up in the
    // comparison below.
    const auto tipos = maquina().itemsLuckyMachine;
    if (c.once)
        maquina().ComprarOnceRollLuckyMachine();
    else
        maquina().ComprarOneRollLuckyMachine();
    EXPECT_EQ(Diamantes(), c.saldoDespues);
    // The cast to int matters: std::to_string of a double would give "0.000000" where the label
    // shows "0".
    EXPECT_EQ(TextOf("DiamondsText"), std::to_string(static_cast<int>(c.saldoDespues)));
    if (c.aceptada) {
        EXPECT_EQ(Sonidos("coins"), 1);
        EXPECT_TRUE(VistaCapsula());
        // NumRolls goes down when a capsule is opened, not when the spin is paid for or its prize
        // stored, so a bundle still stands at 11 here.
        EXPECT_EQ(maquina().NumRolls, c.once ? 11 : 1) << "nothing is revealed yet";
        EXPECT_EQ(Activo("ContadorPremios"), c.once) << "a single spin needs no count";
    } else {
        EXPECT_EQ(Sonidos("burbuja_erronea"), 1);
        EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"), "Not enough diamonds");
        // A refusal has to come before anything is drawn, because a draw can remove kinds from the
        // list and stores its prize at once.
        EXPECT_FALSE(Activo("RecompenzasPanel"));
        EXPECT_EQ(maquina().NumRolls, 0);
        EXPECT_EQ(maquina().itemsLuckyMachine, tipos);
        EXPECT_EQ(PremiosGuardados(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Compras, PurchaseTest,
                         ::testing::Values(CasoCompra{"uno_con_49", false, 49, false, 49},
                                           CasoCompra{"uno_con_50", false, 50, true, 0},
                                           CasoCompra{"once_con_499", true, 499, false, 499},
                                           CasoCompra{"once_con_500", true, 500, true, 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(MachineTest, TheBundleShowsElevenCapsulesAndPrizesForOneChargeOf500) {
    DarDiamantes(600);
    ui().AbrirLuckyMachineContent();
    Seconds(0.5);
    Tocar("SpinBundleButton");
    EXPECT_EQ(Diamantes(), 100);
    EXPECT_EQ(TextOf("DiamondsText"), "100");
    // In round 3, for example, the counter reads 3/11 and three prizes are stored while the
    // capsule is still closed; opening it leaves NumRolls at 8.
    for (int premio = 1; premio <= 11; ++premio) {
        ASSERT_TRUE(VistaCapsula()) << "capsule " << premio;
        EXPECT_TRUE(Activo("ContadorPremios"));
        EXPECT_EQ(TextoDe("ContadorPremios/Texto"), std::to_string(premio) + "/11");
        // The prize behind the capsule is already stored.
        EXPECT_EQ(PremiosGuardados(), premio);
        Reclamar();
        ASSERT_TRUE(VistaPremio()) << "prize " << premio;
        EXPECT_EQ(Sonidos("surprise"), premio);
        EXPECT_EQ(maquina().NumRolls, 11 - premio);
        EXPECT_EQ(Diamantes(), 100) << "no further charge";
        // This second claim draws and stores the next prize; after the eleventh it ends the
        // purchase and the panel starts to close.
        Reclamar();
    }
    Seconds(0.6);
    EXPECT_FALSE(Activo("RecompenzasPanel"));
    EXPECT_EQ(PremiosGuardados(), 11);
    EXPECT_FALSE(maquina().CompraEnCurso());
    // The machine is ready for the next purchase.
    maquina().ComprarOneRollLuckyMachine();
    EXPECT_EQ(Diamantes(), 50);
}

TEST_F(MachineTest, APurchaseIsRefusedWhileThePreviousOneIsStillShowingPrizes) {
    DarDiamantes(1000);
    maquina().ComprarOnceRollLuckyMachine();
    Reclamar();
    // One opened capsule leaves 10 spins and, with 500 diamonds left, enough money for either
    // purchase, so the refusals below can only come from the purchase in progress.
    ASSERT_EQ(maquina().NumRolls, 10);
    LogCapture log;
    maquina().ComprarOneRollLuckyMachine();
    maquina().ComprarOnceRollLuckyMachine();
    EXPECT_EQ(Diamantes(), 500);
    EXPECT_EQ(maquina().NumRolls, 10) << "the spins still to be shown are kept";
    // The bundle's prizes are drawn one at a time, so only the prize on show has been stored.
    EXPECT_EQ(PremiosGuardados(), 1);
    EXPECT_EQ(Sonidos("burbuja_erronea"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// --- the draw ---

TEST(PrizeDraw, NinetyNineValuesMapToTheKindsInTheirShares) {
    std::map<std::string, int> cuenta;
    for (int r = 0; r <= 98; ++r) ++cuenta[PrizesManager::TipoDelSorteo(r)];
    EXPECT_EQ(cuenta, (std::map<std::string, int>{{"cat_item", 45},
                                                  {"casa", 20},
                                                  {"puzzle", 10},
                                                  {"castillo", 10},
                                                  {"fondo", 10},
                                                  {"upgrade", 4}}));
    // The first and last value of each kind's range. The counts alone would not notice puzzle,
    // castillo and fondo trading places, since each has ten values.
    const std::pair<int, const char*> bordes[] = {
        {0, "cat_item"}, {44, "cat_item"}, {45, "casa"},     {64, "casa"},
        {65, "puzzle"},  {74, "puzzle"},   {75, "castillo"}, {84, "castillo"},
        {85, "fondo"},   {94, "fondo"},    {95, "upgrade"},  {98, "upgrade"}};
    for (const auto& [r, tipo] : bordes) EXPECT_EQ(PrizesManager::TipoDelSorteo(r), tipo) << r;
}

TEST_F(MachineTest, WithTheSeedDataHousesBackgroundsAndCastlesDropOutTheFirstTimeTheyAreDrawn) {
    ASSERT_EQ(
        maquina().itemsLuckyMachine,
        (std::vector<std::string>{"cat_item", "casa", "fondo", "castillo", "puzzle", "upgrade"}));
    // Items of every cat to win, so that only the three kinds without prizes drop out.
    db().ActualizarGatoMaximo(49);
    DarDiamantes(50 * 40);
    int caidas = 0;
    for (int compra = 0; compra < 40; ++compra) {
        const size_t antes = maquina().itemsLuckyMachine.size();
        maquina().ComprarOneRollLuckyMachine();
        // The list only shrinks, so the unsigned difference cannot wrap. If a house is drawn
        // first, finds nothing and an item follows, one kind has left and counter must be 2.
        const int caidasAhora = static_cast<int>(antes - maquina().itemsLuckyMachine.size());
        // Every attempt beyond the first is a kind that had nothing and left the draw.
        EXPECT_EQ(maquina().counter, 1 + caidasAhora) << "purchase " << compra;
        caidas += caidasAhora;
        ASSERT_TRUE(VistaCapsula());
        Reclamar();
        // The purchase has to be finished before the loop buys again, because a purchase made
        // during another one is refused.
        ReclamarUltimo();
    }
    EXPECT_EQ(caidas, 3);
    EXPECT_EQ(maquina().itemsLuckyMachine,
              (std::vector<std::string>{"cat_item", "puzzle", "upgrade"}));
    EXPECT_EQ(PremiosGuardados(), 40) << "every purchase gave a prize";
}

// The kinds that stay keep their weights relative to each other: 45 + 10 + 4 = 59, so an item
// should come out about 76% of the time, a piece 17% and an upgrade 7%.
TEST_F(MachineTest, AfterTheCosmeticsDropOutTheDrawIs45To10To4In59) {
    SoloTipos({"cat_item", "puzzle", "upgrade"});
    std::map<std::string, int> cuenta;
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) ++cuenta[maquina().SortearTipo()];
    // Checked before the loop below, where operator[] would add a missing kind with a count of
    // zero.
    ASSERT_EQ(cuenta.size(), 3u) << "only the kinds still in the draw come out";
    // Hoeffding: a share drawn kDraws times strays 0.01 from its chance with probability at
    // most 2 exp(-2 x 200000 x 0.01^2) = 2 exp(-40) < 1e-17, for any seed. A draw of 0..97
    // or 0..99 instead of 0..98 moves the upgrade share by more than 0.015.
    const std::pair<const char*, double> partes[] = {
        {"cat_item", 45.0 / 59}, {"puzzle", 10.0 / 59}, {"upgrade", 4.0 / 59}};
    for (const auto& [tipo, parte] : partes)
        EXPECT_NEAR(static_cast<double>(cuenta[tipo]) / kDraws, parte, 0.01) << tipo;
}

TEST_F(MachineTest, ASeededRunGivesTheSamePrizesAgain) {
    auto premios = [&] {
        std::vector<std::string> vistos;
        DarDiamantes(500);
        maquina().ComprarOnceRollLuckyMachine();
        for (int i = 0; i < 11; ++i) {
            // Read while the capsule is still closed: the prize's sprite and text are already set
            // behind it, so one reading per round records both views.
            vistos.push_back(NombreSprite(Bola()) + " " + NombreSprite(Premio()) + " " +
                             Subtitulo());
            Reclamar();
            Reclamar();
        }
        Seconds(0.6);
        return vistos;
    };
    const auto primera = premios();
    Quit();
    // The second run needs an empty data directory. With the first run's save still there, the
    // prizes already won would change the candidates and the two lists could differ for that
    // reason alone.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Start();
    Frames(1);
    EXPECT_EQ(premios(), primera);
}

// --- the candidates ---

struct CasoCandidatos {
    const char* nombre;
    const char* tipo;
    int gatoMaximo;
    std::vector<std::string> preparar;  // statements that leave two candidates
    const char* ganado;                 // SQL with %s: how often that prize was won
    std::string primero, segundo;
    std::string capsula, premio, texto;
};

class CandidateTest : public MachineTest, public ::testing::WithParamInterface<CasoCandidatos> {};

// Two single spins are bought with only one kind in the draw, so chance has no say in the kind.
// The first must raise primero by one and leave segundo at 0; the second must then give segundo.
TEST_P(CandidateTest, OfTwoCandidatesTheFirstIsGivenAndTheSecondOnlyWhenItIsTheLast) {
    const CasoCandidatos& c = GetParam();
    db().ActualizarGatoMaximo(c.gatoMaximo);
    for (const std::string& sql : c.preparar) Sql(sql);
    SoloTipos({c.tipo});
    auto ganado = [&](const std::string& premio) {
        std::string sql = c.ganado;
        // Only the first %s is replaced, and the query has to contain one: without it find returns
        // npos and replace throws std::out_of_range.
        sql.replace(sql.find("%s"), 2, premio);
        return Valor(sql);
    };
    DarDiamantes(100);
    const double antes = ganado(c.primero);

    maquina().ComprarOneRollLuckyMachine();
    EXPECT_EQ(ganado(c.primero), antes + 1);
    EXPECT_EQ(ganado(c.segundo), 0);
    EXPECT_TRUE(VistaCapsula());
    EXPECT_EQ(NombreSprite(Bola()), c.capsula);
    EXPECT_EQ(NombreSprite(Premio()), c.premio) << "the prize waits hidden behind the capsule";
    EXPECT_EQ(Subtitulo(), c.texto);
    Reclamar();
    EXPECT_TRUE(VistaPremio());
    ReclamarUltimo();

    maquina().ComprarOneRollLuckyMachine();
    EXPECT_EQ(ganado(c.segundo), 1) << "now the only candidate left";
    // In the puzzle, house and castle cases the last prize has just been won, yet the kind is
    // still listed. It leaves the draw only when a later attempt finds nothing to give.
    EXPECT_EQ(maquina().itemsLuckyMachine, std::vector<std::string>{c.tipo});
}

// Each row leaves two prizes to win. Where a prize advances in steps, the query subtracts the
// progress that was prepared, with a comparison counting as 1 or 0: upgrade 1 reads 4 - 1 * 4 = 0
// before its win and 5 - 4 = 1 after it, while for upgrade 2 nothing is subtracted.
INSTANTIATE_TEST_SUITE_P(
    Candidatos, CandidateTest,
    ::testing::Values(
        CasoCandidatos{"puzzle",
                       "puzzle",
                       0,
                       {"UPDATE ObjetoEstetico SET desbloqueado = 1 WHERE categoria = 'puzzle' "
                        "AND nombre NOT IN ('puzzle_3', 'puzzle_7')"},
                       "SELECT desbloqueado FROM ObjetoEstetico WHERE nombre = 'puzzle_%s'",
                       "3",
                       "7",
                       "capsula_4",
                       "pieza",
                       "You´ve got a puzzle piece!"},
        CasoCandidatos{"casa",
                       "casa",
                       0,
                       {"UPDATE ObjetoEstetico SET desbloqueado = 0 WHERE nombre IN ('casa_12', "
                        "'casa_30')"},
                       "SELECT desbloqueado FROM ObjetoEstetico WHERE nombre = 'casa_%s'",
                       "12",
                       "30",
                       "capsula_1",
                       "casa_12",
                       "You´ve got a new house!"},
        CasoCandidatos{"castillo",
                       "castillo",
                       0,
                       {"UPDATE ObjetoEstetico SET desbloqueado = 0 WHERE nombre IN "
                        "('castillo_2', 'castillo_9')"},
                       "SELECT desbloqueado FROM ObjetoEstetico WHERE nombre = 'castillo_%s'",
                       "2",
                       "9",
                       "capsula_3",
                       "castillo_2",
                       "You´ve got a new castle!"},
        // Upgrade 1 one step from its top: its win takes it out, leaving upgrade 2 alone.
        CasoCandidatos{"upgrade",
                       "upgrade",
                       0,
                       {"UPDATE Upgrade SET disponibleMejora = 0 WHERE idObjeto = 0",
                        "UPDATE Upgrade SET progresoActual = 4, desbloqueado = 1 WHERE idObjeto "
                        "= 1"},
                       "SELECT progresoActual - (idObjeto = 1) * 4 FROM Upgrade WHERE idObjeto "
                       "= %s",
                       "1",
                       "2",
                       "capsula_5",
                       "upgrade_1",
                       "You´ve got an new upgrade"},
        // Cat 2's second item at 3 of 4, its third locked: the rest of the items are done.
        CasoCandidatos{"item_de_gato",
                       "cat_item",
                       2,
                       {"UPDATE ObjetoDesbloqueable SET disponibleParaMejorar = 0 WHERE "
                        "idObjeto NOT IN (8, 9)",
                        "UPDATE ObjetoDesbloqueable SET progresoActual = 3, desbloqueado = 1 "
                        "WHERE idObjeto = 8"},
                       "SELECT progresoActual - (idObjeto = 8) * 3 FROM ObjetoDesbloqueable "
                       "WHERE idObjeto = %s",
                       "8",
                       "9",
                       "capsula_0",
                       "Item_2_2",
                       "You´ve got an item for: Cute cat"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- nothing left ---

struct CasoNadaQueDar {
    const char* nombre;
    bool once;
    int piezasLibres;  // locked puzzle pieces: the prizes shown before nothing is left
    // The expected final balance, which is the pay-back alone, because the purchase spends
    // everything the test hands out.
    int devolucion;
};

class NothingLeftTest : public MachineTest, public ::testing::WithParamInterface<CasoNadaQueDar> {};

// A spin that was not shown is repaid at what it cost in its own purchase, 500 / 11 for the
// bundle. Repaying at the single price of 50 would turn an empty bundle into 11 x 50 = 550
// diamonds, more than was paid.
TEST_P(NothingLeftTest, SpinsNotShownArePaidBackAtThePurchasesOwnPrice) {
    const CasoNadaQueDar& c = GetParam();
    Sql("UPDATE ObjetoEstetico SET desbloqueado = 1 WHERE categoria = 'puzzle' AND nombre NOT IN "
        "('puzzle_40', 'puzzle_41')");
    // Pieces 40 and 41 start out locked. One free piece unlocks 41 and leaves 40 to win; none
    // unlocks both.
    if (c.piezasLibres < 2)
        Sql("UPDATE ObjetoEstetico SET desbloqueado = 1 WHERE nombre = 'puzzle_41'");
    if (c.piezasLibres < 1)
        Sql("UPDATE ObjetoEstetico SET desbloqueado = 1 WHERE nombre = 'puzzle_40'");
    SoloTipos({"puzzle"});
    const int precio = c.once ? 500 : 50;
    const int compradas = c.once ? 11 : 1;
    DarDiamantes(precio);
    LogCapture log;
    if (c.once)
        maquina().ComprarOnceRollLuckyMachine();
    else
        maquina().ComprarOneRollLuckyMachine();
    // The last claim in this loop asks for one more prize, finds none and triggers the pay-back.
    // With no free piece the loop does not run, and the purchase call itself has already paid
    // back.
    for (int i = 0; i < c.piezasLibres; ++i) {
        ASSERT_TRUE(VistaCapsula());
        Reclamar();
        Reclamar();
    }
    EXPECT_EQ(Diamantes(), c.devolucion);
    EXPECT_LE(Diamantes(), precio) << "no purchase returns more than it cost";
    EXPECT_TRUE(log.Has("la diferencia es: " + std::to_string(compradas - c.piezasLibres)));
    EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"), "No more items available");
    EXPECT_EQ(TextOf("DiamondsText"), std::to_string(c.devolucion));
    // The failed attempt also took the puzzle out of the draw, which was its only kind.
    EXPECT_TRUE(maquina().itemsLuckyMachine.empty());
    EXPECT_FALSE(maquina().CompraEnCurso());
    Seconds(0.6);
    EXPECT_FALSE(Activo("RecompenzasPanel"));
    // Pieces won before the end still go to the puzzle, in the order won.
    const std::vector<int> ganadas = {40, 41};
    EXPECT_EQ(PuzzleManager::Instance()->PiezasPorRevelar(),
              std::vector<int>(ganadas.begin(), ganadas.begin() + c.piezasLibres));
    // The puzzle view opens only when there are pieces to reveal, so a purchase that won none must
    // leave it closed.
    EXPECT_EQ(Activo("puzzlesContent"), c.piezasLibres > 0);
}

INSTANTIATE_TEST_SUITE_P(NadaQueDar, NothingLeftTest,
                         ::testing::Values(CasoNadaQueDar{"uno", false, 0, 50},
                                           CasoNadaQueDar{"once", true, 0, 500},
                                           // 500 x 10 / 11 and 500 x 9 / 11, in whole diamonds.
                                           CasoNadaQueDar{"once_tras_un_premio", true, 1, 454},
                                           CasoNadaQueDar{"once_tras_dos_premios", true, 2, 409}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --- the puzzle ---

TEST_F(MachineTest, PiecesWonInABundleGoToThePuzzleViewInTheOrderWon) {
    SoloTipos({"puzzle"});
    DarDiamantes(500);
    ui().AbrirLuckyMachineContent();
    std::vector<int> orden;
    std::vector<int> antes = PiezasDesbloqueadas();
    maquina().ComprarOnceRollLuckyMachine();
    for (int i = 0; i < 11; ++i) {
        // The order won is worked out from the unlocked pieces rather than asked of the machine:
        // each spin must add exactly one, and the piece missing from the previous reading is the
        // one just won.
        const std::vector<int> ahora = PiezasDesbloqueadas();
        ASSERT_EQ(ahora.size(), antes.size() + 1);
        for (int p : ahora)
            if (std::find(antes.begin(), antes.end(), p) == antes.end()) orden.push_back(p);
        antes = ahora;
        EXPECT_EQ(NombreSprite(Premio()), "pieza");
        Reclamar();
        EXPECT_TRUE(PuzzleManager::Instance()->PiezasPorRevelar().empty())
            << "handed over only when the purchase ends";
        Reclamar();
    }
    EXPECT_EQ(PuzzleManager::Instance()->PiezasPorRevelar(), orden);
    EXPECT_EQ(Diamantes(), 0) << "every spin was shown";
    EXPECT_TRUE(Activo("puzzlesContent"));
    SceneObject* puzzle = engine->Find("puzzlesContent");
    SceneObject* maquinaPanel = engine->Find("luckyMachineContent");
    EXPECT_GT(puzzle->siblingIndex(), maquinaPanel->siblingIndex()) << "drawn over the machine";
    Seconds(0.6);
    EXPECT_FALSE(Activo("RecompenzasPanel"));
    // The machine's own list and flag must be cleared once the pieces are handed over, so that the
    // next purchase starts without them.
    EXPECT_TRUE(maquina().piezasPuzzle.empty());
    EXPECT_FALSE(maquina().huboPuzle);
}

// --- texts ---

TEST_F(MachineTest, TheMachineAndTheUpgradesSpeakTheLanguageChosenBeforeTheyAreShown) {
    // The language changes while the panels are still closed, so the texts must come out in
    // Spanish the first time they are shown.
    IdiomaController::Instance()->cambiarIdioma(IdiomaController::ESPAÑOL);
    ui().AbrirUpgradeContent();
    Frames(1);
    EXPECT_EQ(TextoDe("Upgrade_1/Descripcion"), "Reduce el precio de los gatos en la tienda");
    EXPECT_EQ(TextoDe("UpgradeContent/Titulo/Texto"), "Mejoras");
    ui().AbrirCerrarPanelInfoLuckyMachine();
    Frames(1);
    EXPECT_EQ(TextoDe("InfoLuckyMachinePanel/Premio_5/Texto"), "Mejora permanente");

    DarDiamantes(49);
    maquina().ComprarOneRollLuckyMachine();
    EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"), "No hay suficientes diamantes");
    // One statement sets the flag to 1 for item 1 and to 0 for the rest, which leaves a single
    // candidate and so a known cat name in the subtitle.
    Sql("UPDATE ObjetoDesbloqueable SET disponibleParaMejorar = (idObjeto = 1)");
    SoloTipos({PrizesManager::CAT_ITEM});
    DarDiamantes(50);
    maquina().ComprarOneRollLuckyMachine();
    // The Spanish entry ends in a blank of its own, and one more comes before the name.
    EXPECT_EQ(Subtitulo(), "Has obtenido un item de  Gatito naranja");
}

}  // namespace
}  // namespace qm::test
