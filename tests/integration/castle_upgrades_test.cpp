// Permanent upgrades and cat items won from the lucky machine: the upgrade panel, the effect of
// each upgrade on spawning and prices, the item rules, the items worn on the board and the
// earnings multiplier.

#include <string>
#include <vector>

#include "LuckyMachineFixture.h"
#include "engine/Log.h"
#include "game/ItemsGato.h"
#include "persistence/Helper.h"

namespace qm::test {
namespace {

// Most tests here win their upgrade or item through a real roll: SQL first narrows the tables to
// one candidate and the prize kinds to one, so the draw can have only one result, and then
// diamonds are given and the machine is rolled. Steps that only prepare a state are written
// straight to the database, often followed by a restart so that the scene is built from them. The
// effects are then read from the database, the panel, the shop and the board.
class UpgradesTest : public LuckyMachineTest {
protected:
    // Wins one step of upgrade `id`: the only upgrade still available, the only kind drawn.
    void GanarUpgrade(int id) {
        // The comparison itself is stored in each row, 1 for the wanted upgrade while it has steps
        // left and 0 for the rest. An upgrade already at 5 of 5 gets 0 as well, which leaves
        // nothing to draw, so this may be called only below the maximum.
        Sql("UPDATE Upgrade SET disponibleMejora = (idObjeto = " + std::to_string(id) +
            " AND progresoActual < maximo)");
        SoloTipos({PrizesManager::UPGRADE});
        DarDiamantes(50);
        maquina().ComprarOneRollLuckyMachine();
        // A failed ASSERT leaves only this helper, not the test that called it, which goes on to
        // its own checks.
        ASSERT_TRUE(VistaCapsula());
        Reclamar();
        ReclamarUltimo();
    }
    int Nivel(int id) { return db().ObtenerUpgradeById(id)->progresoActual; }
    // A part of upgrade `id`'s line in the panel, open or not.
    SceneObject& Fila(int id, const char* hijo) {
        // The second argument makes the search include inactive objects, so a line can be read
        // while the panel is closed. Both results are dereferenced at once: the id and the child
        // path, such as "Barra/Relleno", must exist.
        return *engine->Find("Upgrade_" + std::to_string(id), true)->FindChild(hijo);
    }
    Text& TextoFila(int id, const char* hijo) { return *Fila(id, hijo).GetComponent<Text>(); }
    Image& ImagenFila(int id, const char* hijo) { return *Fila(id, hijo).GetComponent<Image>(); }
    // The slot must hold a cat. The component belongs to that cat and not to the slot, so it is
    // looked up again on each call instead of being kept across a merge or a restart.
    ItemsGato& ItemsEn(int espacio) {
        return *Espacio(espacio).GetComponentInChildren<ItemsGato>();
    }
    // One flag per item in the order of the cat's list: {false, false, true} means that only the
    // third is worn.
    std::vector<bool> Llevados(int espacio) {
        std::vector<bool> v;
        for (const auto& item : ItemsEn(espacio).items) v.push_back(item->activeSelf());
        return v;
    }
};

// --- the panel ---

struct CasoPanel {
    int nivel;
    std::string texto;
    // Level over maximum: 2 of 5 fills 0.4 of the bar.
    float relleno;
    bool desbloqueado;
};

class UpgradePanelTest : public UpgradesTest, public ::testing::WithParamInterface<CasoPanel> {};

TEST_P(UpgradePanelTest, EachLineShowsItsLevelBarAndTint) {
    const CasoPanel& c = GetParam();
    Start();
    // Each call adds one step in the database, and the restart below makes the panel start from
    // the stored level.
    for (int i = 0; i < c.nivel; ++i) db().ActualizarUpgrade(UpgradeManager::REDUCE_SPAWN_TIME);
    Restart();
    Frames(1);
    Tocar("UpgradeButton");
    Seconds(0.5);
    EXPECT_EQ(TextoFila(2, "Nivel").text(), c.texto);
    EXPECT_FLOAT_EQ(ImagenFila(2, "Barra/Relleno").fillAmount(), c.relleno);
    EXPECT_EQ(ImagenFila(2, "Icono").color(),
              c.desbloqueado ? UpgradeManager::colorDesbloqueado : UpgradeManager::colorBloqueado);
    EXPECT_EQ(TextoFila(2, "Descripcion").text(), " Decrease the spawner time");
    EXPECT_EQ(TextoFila(0, "Nivel").text(), "0/5") << "the other lines keep their own levels";
    EXPECT_EQ(TextOf("UpgradeContent/Titulo/Texto"), "Upgrades");
}

INSTANTIATE_TEST_SUITE_P(Niveles, UpgradePanelTest,
                         ::testing::Values(CasoPanel{0, "0/5", 0, false},
                                           CasoPanel{2, "2/5", 0.4f, true},
                                           CasoPanel{5, "5/5", 1, true}),
                         [](const auto& info) { return std::to_string(info.param.nivel); });

TEST_F(UpgradesTest, TheFifthStepFillsTheLineAndTheUpgradeIsNeverDrawnAgain) {
    Start();
    // The first four steps are stored directly; only the fifth is won, because that win has to
    // fill the line and take the upgrade out of the draw.
    for (int i = 0; i < 4; ++i) db().ActualizarUpgrade(UpgradeManager::SUBE_NIVEL_GATO_SPAWNER);
    Restart();
    Frames(1);
    ASSERT_EQ(TextoFila(0, "Nivel").text(), "4/5");
    GanarUpgrade(UpgradeManager::SUBE_NIVEL_GATO_SPAWNER);
    EXPECT_EQ(Nivel(0), 5);
    EXPECT_FALSE(db().ObtenerUpgradeById(0)->disponibleParaMejorar);
    EXPECT_EQ(TextoFila(0, "Nivel").text(), "5/5") << "refreshed by the win itself";
    EXPECT_FLOAT_EQ(ImagenFila(0, "Barra/Relleno").fillAmount(), 1);
    EXPECT_EQ(ImagenFila(0, "Icono").color(), UpgradeManager::colorDesbloqueado);
    // With the other two done as well, nothing is left: the spin is paid back.
    Sql("UPDATE Upgrade SET disponibleMejora = 0");
    DarDiamantes(50);
    // No capsule is expected from this roll, so nothing is claimed after it: the diamonds return
    // to 50 and the level stays.
    maquina().ComprarOneRollLuckyMachine();
    EXPECT_EQ(Nivel(0), 5);
    EXPECT_EQ(Diamantes(), 50);
    EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"), "No more items available");
}

// --- the effects ---

TEST_F(UpgradesTest, TheThirdSpawnTimeStepShortensTheRunningTimerAtOnceAndAfterARestart) {
    Start();
    for (int i = 0; i < 2; ++i) db().ActualizarUpgrade(UpgradeManager::REDUCE_SPAWN_TIME);
    Restart();
    Frames(1);
    // Two steps are in force here: 7 - 2 = 5.
    ASSERT_EQ(rutina().valorMaximo, 5);
    GanarUpgrade(UpgradeManager::REDUCE_SPAWN_TIME);
    EXPECT_EQ(Nivel(2), 3);
    EXPECT_EQ(rutina().valorMaximo, 4);
    // The timer must be worked out from its base again. Taking the three steps off the already
    // shortened 4 would leave 1.
    Restart();
    EXPECT_EQ(rutina().valorMaximo, 4) << "7 - 3, applied once at the scene start";
}

TEST_F(UpgradesTest, TheSecondSpawnedCatStepMakesCatTwoAndLeavesTheBoardAlone) {
    Tablero({{0, 0}, {1, 1}}, 1);
    db().ActualizarUpgrade(UpgradeManager::SUBE_NIVEL_GATO_SPAWNER);
    GanarUpgrade(UpgradeManager::SUBE_NIVEL_GATO_SPAWNER);
    ASSERT_EQ(Nivel(0), 2);
    EXPECT_EQ(GatoEn(0), 0);
    EXPECT_EQ(GatoEn(1), 1);
    LlenarBarra();
    // Slots 0 and 1 are taken, so the new cat lands in slot 2, and at upgrade level 2 it is cat 2.
    spawn().SpawnNewCat();
    EXPECT_EQ(GatoEn(2), 2);
    EXPECT_EQ(Lista(), (std::vector<int>{0, 1, 2}));
}

TEST_F(UpgradesTest, PriceStepsCompoundAndReduceAPriceRaisedByAPurchaseInBetween) {
    Tablero({}, 1);
    db().ActualizarCostoGato(0, 1000);
    db().ActualizarCostoGato(1, 1000);
    // Cat 0 is never bought; cat 1 is bought once, after the second step.
    const double gato0[] = {900, 720, 504, 302.4, 151.2};
    // The steps take 10, 20, 30, 40 and 50 % off the price of the moment, not off the first one:
    // 1000 becomes 900, 720, 504, 302.4 and 151.2. Cat 1 leaves that row after its purchase, 720 x
    // 1.15 = 828, so its third step gives 579.6.
    const double gato1[] = {900, 720, 828 * 0.7, 828 * 0.7 * 0.6, 828 * 0.7 * 0.6 * 0.5};
    for (int paso = 0; paso < 5; ++paso) {
        // At index 2 two steps have been won and the third has not, so the purchase is made at 720
        // and its rise comes before the 30 % cut.
        if (paso == 2) {
            DarMonedas(720);
            tienda().BuyCat(1);
            ASSERT_NEAR(db().ObtenerCostoGatoById(1), 828, 1e-9) << "720 raised by 15 %";
        }
        GanarUpgrade(UpgradeManager::REDUCE_PRECIO_GATOS_TIENDA);
        EXPECT_NEAR(db().ObtenerCostoGatoById(0), gato0[paso], 1e-9) << "step " << paso + 1;
        EXPECT_NEAR(db().ObtenerCostoGatoById(1), gato1[paso], 1e-9) << "step " << paso + 1;
        EXPECT_EQ(TextoDe("ShopItem_0/BuyButton/Precio"),
                  Helper::BigNumberAbbreviation(gato0[paso], 2))
            << "the shop shows what a purchase charges";
    }
}

// --- cat items ---

struct CasoItem {
    const char* nombre;
    bool desbloqueado;
    int progreso, maximo;
    int progresoDespues;
    bool disponibleDespues;
    // Only the win that unlocks the item counts, so a repeated win leaves the counter alone.
    int contador;  // how much "ObjetosDesbloqueablesObtenidos" grows
    // In percent, and the same in every case: the share comes from the item being unlocked and
    // does not grow with its progress.
    double g;      // the earnings multiplier afterwards
};

class ItemWinTest : public UpgradesTest, public ::testing::WithParamInterface<CasoItem> {};

TEST_P(ItemWinTest, AWinUnlocksOrAddsProgressAndAFullItemLeavesThePool) {
    const CasoItem& c = GetParam();
    Start();
    Frames(1);
    // Item 1 (cat 0's first) is the only candidate, in the state of the case.
    Sql("UPDATE ObjetoDesbloqueable SET disponibleParaMejorar = (idObjeto = 1)");
    // The flag becomes 0 or 1 in the statement. Availability is left as set above, so the item is
    // still in the draw even in the case that its next win fills.
    Sql("UPDATE ObjetoDesbloqueable SET desbloqueado = " + std::to_string(c.desbloqueado) +
        ", progresoActual = " + std::to_string(c.progreso) +
        ", progresoMaximo = " + std::to_string(c.maximo) + " WHERE idObjeto = 1");
    SoloTipos({PrizesManager::CAT_ITEM});
    const int contador = Contador("ObjetosDesbloqueablesObtenidos");
    DarDiamantes(50);
    maquina().ComprarOneRollLuckyMachine();
    // Read before anything is claimed, so the roll itself must have recorded the win.
    const ObjetoDesbloqueable item = db().ObtenerObjetosByIdGato(0).at(0);
    EXPECT_TRUE(item.desbloqueado);
    EXPECT_EQ(item.progresoActual, c.progresoDespues);
    EXPECT_EQ(item.disponibleParaMejorar, c.disponibleDespues);
    EXPECT_EQ(Contador("ObjetosDesbloqueablesObtenidos"), contador + c.contador);
    EXPECT_NEAR(db().ObtenerMultiplicadorTotalGCC(), c.g, 1e-12);
    EXPECT_EQ(NombreSprite(Premio()), "Item_0_1");
    EXPECT_EQ(Subtitulo(), "You´ve got an item for: Orange cat");
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemWinTest,
    ::testing::Values(CasoItem{"bloqueado", false, 0, 4, 1, true, 1, 0.2},
                      CasoItem{"segunda_vez", true, 1, 4, 2, true, 0, 0.2},
                      CasoItem{"tres_de_cuatro", true, 3, 4, 4, false, 0, 0.2},
                      // A first win that is also the last must leave the pool too.
                      CasoItem{"bloqueado_de_maximo_uno", false, 0, 1, 1, false, 1, 0.2}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(UpgradesTest, AnItemForCatThreeIsWornAtOnceByBothCatsThreeAndByLaterOnes) {
    // The pairs read cat, then slot: cats 3 in slots 0 and 1, a cat 4 in slot 2, and two cats 2 in
    // slots 3 and 4 for the merge further down.
    Tablero({{3, 0}, {3, 1}, {4, 2}, {2, 3}, {2, 4}}, 4);
    // The five cats earn 8 + 8 + 16 + 4 + 4 = 40 a tick, and a tick comes every 3 seconds.
    ASSERT_EQ(TextOf("CoinsPerSecondText"), "13.33/s");
    // Cat 3's third item (id 12) is the only one left to win.
    Sql("UPDATE ObjetoDesbloqueable SET disponibleParaMejorar = (idObjeto = 12)");
    SoloTipos({PrizesManager::CAT_ITEM});
    LogCapture log;
    DarDiamantes(50);
    maquina().ComprarOneRollLuckyMachine();
    const std::vector<bool> conItem{false, false, true}, sinItem{false, false, false};
    // The prize has not been claimed yet: the cats already on the board must put the item on with
    // the roll.
    EXPECT_EQ(Llevados(0), conItem);
    EXPECT_EQ(Llevados(1), conItem);
    EXPECT_EQ(Llevados(2), sinItem) << "cat 4 has items of its own";
    EXPECT_EQ(Llevados(3), sinItem);
    // The list counts from 0 and the sprite name from 1, so index 2 is the third item of cat 3.
    EXPECT_EQ(NombreImagen(ItemsEn(0).items[2].get()), "Item_3_3");
    // The item count and the index, logged for each cat that puts the item on.
    EXPECT_TRUE(log.Has("3"));
    EXPECT_TRUE(log.Has("2"));
    // Every earning grows by 0.2 %, the line too: (8 + 8 + 16 + 4 + 4) x 1.002 / 3.
    EXPECT_EQ(TextOf("CoinsPerSecondText"), "13.36/s");

    // Cats 3 that come later wear it as well: merged, bought, and restored after a restart.
    Reclamar();
    ReclamarUltimo();
    // The two cats 2 become a cat 3 in slot 4. That frees slot 3, which is where the bought cat is
    // expected next.
    ArrastrarGato(3, Centro(*GatoDe(4)));
    Frames(1);
    ASSERT_EQ(GatoEn(4), 3);
    EXPECT_EQ(Llevados(4), conItem);
    ASSERT_TRUE(spawn().BuyNewCat(3));
    ASSERT_EQ(GatoEn(3), 3);
    EXPECT_EQ(Llevados(3), conItem);
    Restart();
    Frames(2);
    for (int espacio : {0, 1, 3, 4}) EXPECT_EQ(Llevados(espacio), conItem) << espacio;
    EXPECT_EQ(Llevados(2), sinItem);
}

struct CasoGanancia {
    const char* nombre;
    int items;  // unlocked items of 0.2 % each
    std::string etiqueta;
    double porTick;
    // The tick divided by its 3 seconds: 101 / 3 gives 33.67.
    std::string porSegundo;
};

class EarningsMultiplierTest : public UpgradesTest,
                               public ::testing::WithParamInterface<CasoGanancia> {};

TEST_P(EarningsMultiplierTest, EveryEarningIsTheBaseTimesOnePlusTheItemsShare) {
    const CasoGanancia& c = GetParam();
    Start();
    Frames(1);
    Sql("UPDATE GananciaGato SET gananciaGato = 100 WHERE idGato = 0");
    // Ids start at 1, so 0 locks every item and 5 unlocks the first five: 5 x 0.2 % = 1 %, and 100
    // becomes 101. Every row is written, so no item unlocked earlier can add to the sum.
    Sql("UPDATE ObjetoDesbloqueable SET desbloqueado = (idObjeto <= " + std::to_string(c.items) +
        ")");
    // Bought only after both tables are set, so the new cat's label is made from the changed
    // earnings and items.
    ASSERT_TRUE(spawn().BuyNewCat(0));
    EXPECT_EQ(TextOf("Espacio_0/Gato_0(Clone)/GananciaPrefab(Clone)/texto"), "+ " + c.etiqueta);
    EXPECT_EQ(TextOf("CoinsPerSecondText"), c.porSegundo);
    const double antes = Monedas();
    // Just past one 3-second tick and well short of a second, so the difference is a single
    // payment. The balance was taken after the purchase, which keeps the price out of it.
    Seconds(3.05);
    EXPECT_NEAR(Monedas() - antes, c.porTick, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Multiplicador, EarningsMultiplierTest,
                         ::testing::Values(CasoGanancia{"sin_items", 0, "100.00", 100, "33.33/s"},
                                           CasoGanancia{"cinco_items", 5, "101.00", 101,
                                                        "33.67/s"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qm::test
