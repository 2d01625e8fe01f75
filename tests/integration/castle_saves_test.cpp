// When the board reaches the database: after every change of the board and at every pause,
// resume and quit; the last-login time only once the tutorial is done.

#include <string>

#include "CastleFixture.h"

namespace qm::test {
namespace {

// A crash: the engine goes away without a pause or a quit.
class BoardSaveTest : public CastleTest {
protected:
    void Crash() { engine.reset(); }
};

TEST_F(BoardSaveTest, ABoughtCatSurvivesACrashRightAfterTheFrame) {
    Start();
    ASSERT_TRUE(spawn().BuyNewCat(3));
    Frames(1);
    Crash();
    Start();
    EXPECT_EQ(GatoEn(0), 3);
}

TEST_F(BoardSaveTest, AFreeSpawnSurvivesACrash) {
    Start();
    LlenarBarra();
    spawn().SpawnNewCat();
    Frames(1);
    Crash();
    Start();
    EXPECT_EQ(GatoEn(0), 0);
}

TEST_F(BoardSaveTest, ARemovedCatIsWrittenAsAnEmptySlot) {
    Start();
    ASSERT_TRUE(spawn().BuyNewCat(1));
    ASSERT_TRUE(spawn().BuyNewCat(2));
    Frames(1);
    // What a delete does to the board: the cat leaves, the list and the line follow.
    engine->Destroy(Espacio(0).GetChild(5));
    auto& lista = game().ListaGatosActualesEnPantalla();
    lista.erase(std::find(lista.begin(), lista.end(), 1));
    game().actualizarListaIndiceGatos();
    Frames(1);
    Crash();
    Start();
    EXPECT_EQ(GatoEn(0), -1);
    EXPECT_EQ(GatoEn(1), 2);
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
