// A Transaction makes several operations one change of the file: all of them or none.

#include <gmock/gmock.h>

#include <stdexcept>

#include "persistence/DatabaseError.h"
#include "unit/persistence/PersistenceTest.h"

namespace qm::testing {
namespace {

class DatabaseTransactionTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        StartGame();
    }
    double Coins() { return db().ObtenerMonedasJugadorById("GoldenCatCoin"); }
    double Price0() { return db().ObtenerCostoGatoById(0); }
};

TEST_F(DatabaseTransactionTest, CommittedOperationsAllReachTheFileAndOthersSeeThemOnlyThen) {
    db().AgregarCostosGatos({{0, 250.0}});
    db().ActualizarMonedasJugadorById("GoldenCatCoin", 300);
    {
        DatabaseManager::Transaction compra(db());
        db().ActualizarMonedasJugadorById("GoldenCatCoin", Coins() - 250);
        db().ActualizarCostoGato(0, 287.5);
        // Inside, the operations read their own writes; another connection sees the old file.
        EXPECT_EQ(Coins(), 50);
        EXPECT_EQ(Dump("MonedasJugador"), "DiamondCatCoin|0.0|\nGoldenCatCoin|300.0|\n");
        compra.Commit();
    }
    EXPECT_EQ(Dump("MonedasJugador"), "DiamondCatCoin|0.0|\nGoldenCatCoin|50.0|\n");
    EXPECT_EQ(Price0(), 287.5);
}

TEST_F(DatabaseTransactionTest, LeavingWithoutCommitOrAFailureInsideUndoesEverything) {
    db().AgregarCostosGatos({{0, 250.0}});
    db().ActualizarMonedasJugadorById("GoldenCatCoin", 300);
    const std::string before = Dump("MonedasJugador") + Dump("CostoGato") + Dump("EspacioJuego");

    try {  // an exception on its way out of the change
        DatabaseManager::Transaction compra(db());
        db().ActualizarMonedasJugadorById("GoldenCatCoin", 50);
        throw std::runtime_error("the cat could not be placed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Dump("MonedasJugador") + Dump("CostoGato") + Dump("EspacioJuego"), before);

    Exec("DROP TABLE CostoGato");  // the second operation of the change fails
    {
        LogCapture quiet;
        DatabaseManager::Transaction compra(db());
        db().ActualizarMonedasJugadorById("GoldenCatCoin", 50);
        db().InsertarEspaciojuego(
            {EspacioJuego(3, 0, 0, Color(1, 1, 1, 1), Color(1, 1, 1, 1), -1)});
        EXPECT_THROW(db().ActualizarCostoGato(0, 287.5), DatabaseError);
        // What comes after the failure runs on its own; the change itself reports the failure.
        EXPECT_EQ(Coins(), 300);
        EXPECT_THROW(compra.Commit(), DatabaseError);
    }
    EXPECT_EQ(Dump("MonedasJugador"), "DiamondCatCoin|0.0|\nGoldenCatCoin|300.0|\n");
    EXPECT_EQ(Scalar("SELECT idGato FROM EspacioJuego WHERE posicion = 0"), -1);
}

TEST_F(DatabaseTransactionTest, AnInnerTransactionJoinsTheOuterOneAndActionsWaitForTheOuterCommit) {
    int committed = 0;
    {
        DatabaseManager::Transaction outer(db());
        {
            DatabaseManager::Transaction inner(db());
            db().ActualizarMonedasJugadorById("GoldenCatCoin", 7);
            db().AfterCommit(this, [&] { committed += 1; });
            db().AfterCommit(this, [&] { committed += 10; });  // the same key replaces
            inner.Commit();
        }
        EXPECT_EQ(committed, 0);
        EXPECT_EQ(Dump("MonedasJugador"), "DiamondCatCoin|0.0|\nGoldenCatCoin|0.0|\n");
        outer.Commit();
    }
    EXPECT_EQ(committed, 10);
    EXPECT_EQ(Coins(), 7);

    {  // an inner part given up gives up the whole change, and its actions never run
        DatabaseManager::Transaction outer(db());
        db().ActualizarMonedasJugadorById("GoldenCatCoin", 9);
        db().AfterCommit(this, [&] { committed = -1; });
        { DatabaseManager::Transaction inner(db()); }
        EXPECT_THROW(outer.Commit(), DatabaseError);
    }
    EXPECT_EQ(committed, 10);
    EXPECT_EQ(Coins(), 7);
}

}  // namespace
}  // namespace qm::testing
