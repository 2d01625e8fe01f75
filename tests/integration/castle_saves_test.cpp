// When the board reaches the database: whole, at the moment of every change of the board, and
// at every pause, resume and quit; the last-login time only once the tutorial is done.

#include <string>

#include "MergeFixture.h"

namespace qm::test {
namespace {

// A crash: the engine goes away without a pause or a quit, and without another frame.
class BoardSaveTest : public MergeTest {
protected:
    void Crash() { engine.reset(); }
};

TEST_F(BoardSaveTest, APurchaseReachesTheFileWholeAtTheMomentOfTheSale) {
    Start();
    Frames(1);
    DarMonedas(300);
    tienda().BuyCat(0);  // no frame runs after the sale
    Crash();
    Start();
    EXPECT_EQ(GatoEn(0), 0);
    EXPECT_DOUBLE_EQ(Monedas(), 50);
    EXPECT_DOUBLE_EQ(db().ObtenerCostoGatoById(0), 287.5);
    EXPECT_EQ(Contador("GatosComprados"), 1);
}

TEST_F(BoardSaveTest, AFreeSpawnSurvivesACrash) {
    Start();
    LlenarBarra();
    spawn().SpawnNewCat();
    Crash();
    Start();
    EXPECT_EQ(GatoEn(0), 0);
    EXPECT_EQ(Contador("GatosGenerados"), 1);
}

TEST_F(BoardSaveTest, AMergeAndADeleteSurviveACrashRightAfterTheDrop) {
    Tablero({{3, 0}, {3, 1}, {5, 2}}, 5);
    ArrastrarGato(0, Centro(*GatoDe(1)));
    Crash();
    Start();
    EXPECT_EQ(GatoEn(0), -1);
    EXPECT_EQ(GatoEn(1), 4);
    EXPECT_EQ(GatoEn(2), 5);
    Frames(2);
    ArrastrarGato(2, Borrar());
    Crash();
    Start();
    EXPECT_EQ(GatoEn(1), 4);
    EXPECT_EQ(GatoEn(2), -1);
}

TEST_F(BoardSaveTest, ADraggedCatKeepsItsSlotForTheSaveAndForNewCats) {
    Tablero({{2, 0}}, 2);
    ArrastrarGato(0, Cielo(), false);
    // A second finger buys a cat while the first one holds cat 2 above the board.
    DarMonedas(300);
    tienda().BuyCat(0);
    Crash();
    Start();
    EXPECT_EQ(GatoEn(0), 2) << "the dragged cat is saved in its own slot";
    EXPECT_EQ(GatoEn(1), 0) << "the bought cat went to the next free slot";
}

TEST_F(BoardSaveTest, AnUnknownCatIsLeftOutOnScreenAndItsRowKeptUntilTheSlotIsTaken) {
    Start();
    Sql("UPDATE EspacioJuego SET idGato = CASE posicion WHEN 0 THEN 999 WHEN 1 THEN 2 "
        "ELSE -1 END");
    Crash();
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("No hay plantilla para Gato_999"));
    EXPECT_EQ(GatoEn(0), -1);
    EXPECT_EQ(GatoEn(1), 2) << "the other cats come back";
    Restart();  // the save at quit keeps what it could not show
    EXPECT_EQ(db().ObtenerJuegoMerge().size(), 2u);
    EXPECT_EQ(GatoEn(1), 2);
    DarMonedas(300);
    tienda().BuyCat(0);  // the player puts a cat into that slot
    EXPECT_EQ(GatoEn(0), 0);
    Restart();
    EXPECT_EQ(GatoEn(0), 0);
}

TEST_F(BoardSaveTest, QuitSavesTheBoardAndTheTimeAfterTheTutorial) {
    Start();
    datos().noMostrarTutorial();
    ASSERT_TRUE(spawn().BuyNewCat(4));
    engine->Quit();  // before any frame ran the change-save
    EXPECT_EQ(db().ObtenerJuegoMerge().size(), 1u);
    EXPECT_EQ(datos().ObtenerFechaUltimoLogin(), "01-03-2026 10:00:00");
    engine.reset();
}

TEST_F(BoardSaveTest, ResumeStoresTheTimeAgain) {
    Start();
    datos().noMostrarTutorial();
    engine->Pause();
    clock.Advance(3600);
    engine->Resume();
    EXPECT_EQ(datos().ObtenerFechaUltimoLogin(), "01-03-2026 11:00:00");
}

}  // namespace
}  // namespace qm::test
