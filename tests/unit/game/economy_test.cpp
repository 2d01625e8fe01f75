// The earnings and price tables, and the cat catalogue's order.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "game/CostoBaseGatosShop.h"
#include "game/GameManager.h"
#include "game/GananciaBaseGatos.h"
#include "game/SpawnCatManager.h"
#include "persistence/DatabaseManager.h"

namespace qm::test {
namespace {

class EconomyTest : public EngineTest {
protected:
    void SetUp() override {
        // The engine's own set-up comes first; the tables are then created so that each test can
        // fill them with its own prices or earnings.
        EngineTest::SetUp();
        db().SetDataFolder("");
        db().InsertarTodasTablasJuego();
    }
    DatabaseManager& db() { return DatabaseManager::Instance(); }
};

// Cat n earns 2 to the power n: 1, 2, 4, 8, 16 for cats 0 to 4. An id with no row reads as 0
// rather than failing.
TEST_F(EconomyTest, EarningsDoubleFromOneAndAreWrittenOnce) {
    GananciaBaseGatos::IniciarGananciaBaseGatos(50);
    EXPECT_EQ(db().ObtenerGananciaGatoById(0), 1);
    EXPECT_EQ(db().ObtenerGananciaGatoById(1), 2);
    EXPECT_EQ(db().ObtenerGananciaGatoById(4), 16);
    // This is 2 to the power 49. Powers of two are exact in a double, so the comparison needs no
    // tolerance.
    EXPECT_EQ(db().ObtenerGananciaGatoById(49), 562949953421312.0);
    EXPECT_EQ(db().ObtenerGananciaGatoById(50), 0) << "no row beyond the catalogue";
    // A later start with a bigger catalogue leaves the table alone.
    GananciaBaseGatos::IniciarGananciaBaseGatos(60);
    // Cat 55 would have a row if the second call had added to the table.
    EXPECT_EQ(db().ObtenerGananciaGatoById(55), 0);
}

TEST_F(EconomyTest, PricesGrowByARunningProductAndAreWrittenOnce) {
    CostoBaseGatosShop::IniciarCostoBaseGatosShop(3);
    // 250 * 2.1 = 525 and 525 * 2.1 = 1102.5. Comparing the whole map also proves there is no
    // fourth row.
    EXPECT_EQ(db().ObtenerTodosCostoGato(),
              (std::map<int, double>{{0, 250}, {1, 525}, {2, 1102.5}}));
    CostoBaseGatosShop::IniciarCostoBaseGatosShop(50);
    EXPECT_EQ(db().ObtenerTodosCostoGato().size(), 3u);
}

TEST_F(EconomyTest, TheSixthPriceIsTheRunningProductNotAPower) {
    CostoBaseGatosShop::IniciarCostoBaseGatosShop(6);
    double x = 250;
    // Each multiplication rounds, so five in a row can differ in the last digits from one power.
    // The comparison is exact, and the trailing 1 in the price of cat 4 is such rounding.
    for (int k = 1; k < 6; ++k) x = x * 2.1;
    EXPECT_EQ(db().ObtenerCostoGatoById(5), x);
    EXPECT_EQ(db().ObtenerCostoGatoById(4), 4862.025000000001);
}

// The argument is the fraction taken off: 250 * 0.8 = 200 and 525 * 0.8 = 420. The second call
// starts from 200 and gives 100; from the first price it would give 125.
TEST_F(EconomyTest, APriceReductionAppliesToTheCurrentPrices) {
    db().AgregarCostosGatos({{0, 250}, {1, 525}});
    CostoBaseGatosShop::ActualizarCostoBaseGatosShop(0.2);
    EXPECT_EQ(db().ObtenerCostoGatoById(0), 200);
    EXPECT_EQ(db().ObtenerCostoGatoById(1), 420);
    CostoBaseGatosShop::ActualizarCostoBaseGatosShop(0.5);
    EXPECT_EQ(db().ObtenerCostoGatoById(0), 100);
}

// A catalogue registered out of order: the game sorts by number, not by text.
TEST_F(EconomyTest, TheCatalogueIsOrderedByNumberNotText) {
    // As text, Gato_10 would come before Gato_2. The templates build nothing because only their
    // names matter here.
    for (const char* nombre : {"Gato_2", "Gato_10", "Gato_0", "Gato_1"})
        engine->templates().Register(std::string("Prefabs/Gatos/") + nombre, [](SceneObject&) {});
    LogCapture log;
    Load([](Engine& e) {
        e.CreateObject("GameManager").AddComponent<GameManager>();
        e.CreateObject("SpawnCatManager").AddComponent<SpawnCatManager>();
    });
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    std::vector<std::string> nombres;
    for (const Template* t : game->ListaGatosDisponibles()) nombres.push_back(t->name);
    EXPECT_EQ(nombres, (std::vector<std::string>{"Gato_0", "Gato_1", "Gato_2", "Gato_10"}));
    EXPECT_EQ(game->ObtenerGatoPorNumero(3).name, "Gato_10") << "entry n of the catalogue";
    // The lookup above goes by position, this one by the number in the name: after 1 comes Gato_2.
    // After 2 it wants Gato_3 and gives null, although Gato_10 follows in the list.
    EXPECT_EQ(game->ObtenerSiguienteGato(1)->name, "Gato_2");
    EXPECT_EQ(game->ObtenerSiguienteGato(2), nullptr) << "no Gato_3 in this catalogue";
    EXPECT_EQ(game->ObtenerIndiceInicial(), 0);
    // The tables were sized by the catalogue: four cats.
    EXPECT_EQ(db().ObtenerTodosCostoGato().size(), 4u);
}

}  // namespace
}  // namespace qm::test
