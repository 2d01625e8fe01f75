// The free spawn, its fill timer, bought cats and the coins-per-second line.

#include <string>

#include "CastleFixture.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "game/UpgradeManager.h"
#include "ui/UIManager.h"

namespace qm::test {
namespace {

// The tests run the spawn timer, press for cats and read the board, the list of cats on screen and
// the income line worked out from it. A press does one of two things: while the bar is not full it
// adds a second, and once it is full it places a cat and starts the timer over. Time must really
// pass in frames for the bar to follow, because the fill is read from an image that changes at the
// fixed step. Levels are stored in the database, and the period takes them up at a restart.
class SpawnTimerTest : public CastleTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpawnTimerTest, ThePeriodIsSevenSecondsLessOnePerLevel) {
    const int nivel = GetParam();
    Start();
    for (int i = 0; i < nivel; ++i) db().ActualizarUpgrade(UpgradeManager::REDUCE_SPAWN_TIME);
    Restart();
    // Level 3 gives 7 - 3 = 4 seconds and level 5 gives 2.
    const float periodo = 7.0f - nivel;
    EXPECT_EQ(rutina().valorMaximo, periodo);
    // The two waits end 0.1 seconds before and 0.1 seconds after the period, which leaves room for
    // the length of a frame.
    Seconds(periodo - 0.1);
    EXPECT_LT(rutina().PorcentajeLlenado(), 1);
    Seconds(0.2);
    EXPECT_EQ(rutina().PorcentajeLlenado(), 1);
}

INSTANTIATE_TEST_SUITE_P(Niveles, SpawnTimerTest, ::testing::Values(0, 3, 5),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

TEST_F(CastleTest, ALevelGrantedDuringTheSceneTakesASecondOffAtOnce) {
    Start();
    for (int i = 0; i < 3; ++i) db().ActualizarUpgrade(UpgradeManager::REDUCE_SPAWN_TIME);
    Restart();
    ASSERT_EQ(rutina().valorMaximo, 4);
    // Three stored levels made the period 4 seconds; this call brings it to 3 in the running
    // scene, with no restart.
    spawn().RestarUnSegundoBotonSpawnCat();
    EXPECT_EQ(rutina().valorMaximo, 3);
    Seconds(3.1);
    EXPECT_EQ(rutina().PorcentajeLlenado(), 1);
}

TEST_F(CastleTest, APressWhileTheTimerRunsAddsASecondAndClicks) {
    Start();
    Seconds(3);
    const float antes = rutina().valorActual;
    spawn().SpawnNewCat();
    // No frame runs between the reading and the press, so the whole difference comes from the
    // press.
    EXPECT_NEAR(rutina().valorActual, antes + 1, 1e-4);
    EXPECT_EQ(Sonidos("click"), 1);
    EXPECT_EQ(GatoEn(0), -1) << "no cat while the timer runs";
}

TEST_F(CastleTest, SevenPressesFromEmptyFillTheBarAtTheNextStep) {
    Start();
    Frames(1);
    spawn().SpawnNewCat();  // drop what the first frame added
    rutina().ReiniciarConteoParaNuevoGato();
    // Seven presses of one second each make up the full period of level 0. The value is complete
    // at once, but the fill is still below 1 until frames run.
    for (int i = 0; i < 7; ++i) spawn().SpawnNewCat();
    EXPECT_LT(rutina().PorcentajeLlenado(), 1) << "the image follows at the next fixed step";
    Frames(2);
    EXPECT_EQ(rutina().PorcentajeLlenado(), 1);
}

TEST_F(CastleTest, AFullBarSpawnsCatZeroIntoTheFirstSlotAndCountsIt) {
    Start();
    // The bar must be full first, or the press would only add a second.
    LlenarBarra();
    spawn().SpawnNewCat();
    EXPECT_EQ(GatoEn(0), 0);
    // The cat is the sixth child of its slot, after the slot's own five; other tests here reach it
    // by the same index.
    EXPECT_EQ(Espacio(0).GetChild(5)->name(), "Gato_0(Clone)");
    EXPECT_EQ(rutina().valorActual, 0) << "the timer starts over";
    EXPECT_EQ(Sonidos("miau_0"), 1);
    EXPECT_EQ(ProgresoTarea(3), 1);
    EXPECT_EQ(game().ListaGatosActualesEnPantalla(), std::vector<int>{0});
    // Cat 0 earns 1 coin every 3 seconds, which is 0.33 a second.
    EXPECT_EQ(TextOf("CoinsPerSecondText"), "0.33/s");
    // The earnings label is the template's text, with a blank after the plus.
    SceneObject* etiqueta = Espacio(0).GetChild(5)->FindChild("GananciaPrefab(Clone)/texto");
    // Stops the test here, as the next line would follow a null pointer.
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->GetComponent<Text>()->text(), "+ 1.00");
}

TEST_F(CastleTest, NewCatsGoToTheFirstFreeSlotInListOrder) {
    Start();
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(spawn().BuyNewCat(0));
    engine->Destroy(Espacio(0).GetChild(5));
    engine->Destroy(Espacio(2).GetChild(5));
    // A frame lets the destroyed cats leave their slots before a free one is looked for. Slots 0
    // and 2 are then both empty and the lower one wins.
    Frames(1);
    LlenarBarra();
    spawn().SpawnNewCat();
    EXPECT_EQ(GatoEn(0), 0);
    EXPECT_EQ(GatoEn(2), -1);
}

TEST_F(CastleTest, AFullBoardGivesTheMessageAndTheSoundAndNothingElse) {
    Start();
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(spawn().BuyNewCat(i % 3));
    LlenarBarra();
    const auto lista = game().ListaGatosActualesEnPantalla();
    const int tarea = ProgresoTarea(3);
    LogCapture log;
    // The second press shows that the first refusal used nothing up: the bar is still full, so the
    // press is refused again instead of adding a second.
    for (int vez = 1; vez <= 2; ++vez) {
        spawn().SpawnNewCat();
        EXPECT_EQ(Sonidos("burbuja_erronea"), vez);
        EXPECT_TRUE(engine->Find("ConfirmacionPanel") != nullptr);
        EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"), "There is no space available to spawn!");
        EXPECT_EQ(game().ListaGatosActualesEnPantalla(), lista);
        EXPECT_EQ(ProgresoTarea(3), tarea);
        EXPECT_EQ(rutina().PorcentajeLlenado(), 1) << "the bar stays full";
    }
    // Counted before the purchase below, so it covers just the two presses, one warning each.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "No hay espacios disponibles para spawnear"));
    EXPECT_FALSE(spawn().BuyNewCat(0)) << "and a purchase is refused";
    Seconds(1.6);
    EXPECT_EQ(engine->Find("ConfirmacionPanel"), nullptr) << "the message closes itself";
}

// The cat's number equals the upgrade's level, and the level is read at the spawn, since no
// restart follows the two raises. Cat 2 earns 4 coins every 3 seconds, hence 1.33.
TEST_F(CastleTest, UpgradeZeroAtLevelTwoSpawnsCatTwo) {
    Start();
    db().ActualizarUpgrade(UpgradeManager::SUBE_NIVEL_GATO_SPAWNER);
    db().ActualizarUpgrade(UpgradeManager::SUBE_NIVEL_GATO_SPAWNER);
    LlenarBarra();
    spawn().SpawnNewCat();
    EXPECT_EQ(GatoEn(0), 2);
    EXPECT_EQ(game().ListaGatosActualesEnPantalla(), std::vector<int>{2});
    EXPECT_EQ(TextOf("CoinsPerSecondText"), "1.33/s");
}

TEST_F(CastleTest, TheNewCatButtonIsWiredToTheSpawn) {
    Start();
    LlenarBarra();
    engine->Find("NewCatButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(GatoEn(0), 0);
}

TEST_F(CastleTest, CoinsPerSecondCountsEveryCatAndTheItemMultiplier) {
    Start();
    // The list is set by hand, with no cats on the board: 1 + 1 + 4 = 6 coins every 3 seconds, or
    // 2.00.
    game().setListaGatosActualesEnPantalla({0, 0, 2});
    game().actualizarListaIndiceGatos();
    EXPECT_EQ(TextOf("CoinsPerSecondText"), "2.00/s");
    // Two unlocked items worth 25 % each: 50 % in all.
    Sql("UPDATE ObjetoDesbloqueable SET desbloqueado = 1, multiplicador = 25 "
        "WHERE idObjeto IN (1, 2)");
    // The percentages are added before they are applied: 2.00 x 1.5 = 3.00. Applied one after the
    // other they would give 3.125.
    game().actualizarListaIndiceGatos();
    EXPECT_EQ(TextOf("CoinsPerSecondText"), "3.00/s");
}

TEST_F(CastleTest, APlacedCatShowsOnlyItsUnlockedItems) {
    Start();
    // The items of cat 0 are its first three rows; unlock the second one.
    const auto filas = db().ObtenerObjetosByIdGato(0);
    ASSERT_GE(filas.size(), 3u);
    // Unlocked before the cat is placed, because placing it decides which items are shown.
    db().ActualizarObjetoDesbloqueableDesbloquearObjeto(filas[1].idObjeto);
    ASSERT_TRUE(spawn().BuyNewCat(0));
    ItemsGato* items = Espacio(0).GetComponentInChildren<ItemsGato>();
    ASSERT_EQ(items->items.size(), 3u);
    EXPECT_FALSE(items->items[0]->activeSelf());
    EXPECT_TRUE(items->items[1]->activeSelf());
    EXPECT_FALSE(items->items[2]->activeSelf());
    // The shown item wears its own picture; the others are not even loaded.
    EXPECT_EQ(NombreImagen(items->items[1].get()), "Item_0_2");
    EXPECT_EQ(NombreImagen(items->items[2].get()), "<none>");
    // The item index counts from 0 while the picture names count from 1, so index 2 wears
    // "Item_0_3".
    spawn().MostrarItemDesbloqueadoEnTodosLosGatos(0, 2);
    EXPECT_TRUE(items->items[2]->activeSelf());
    EXPECT_EQ(NombreImagen(items->items[2].get()), "Item_0_3");
    // Item 0 is still hidden, yet its picture can be asked for.
    EXPECT_EQ(items->obtenerSpriteItem(0)->name, "Item_0_1");
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(CastleTest, PlacedCatsMeowInTurn) {
    Start();
    // All five are cat 0, so the changing sound follows the order of placing and not the cat's
    // number. After four sounds the turn begins again.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(spawn().BuyNewCat(0));
    std::vector<std::string> maullidos;
    // The history also holds other sounds; `rfind` with position 0 tests only the start of the
    // name and so keeps just the meows, in playing order.
    for (const auto& p : AudioSystem::Of(*engine)->history())
        if (p.clip.rfind("miau_", 0) == 0) maullidos.push_back(p.clip);
    EXPECT_EQ(maullidos,
              (std::vector<std::string>{"miau_0", "miau_1", "miau_2", "miau_3", "miau_0"}));
}

}  // namespace
}  // namespace qm::test
