// The puzzle: ninety cover tiles over the picture, the tiles of owned pieces gone at load,
// pieces won at the lucky machine pulsing until tapped, and a tap that removes only its tile.

#include <algorithm>
#include <string>
#include <vector>

#include "LuckyMachineFixture.h"
#include "engine/Animator.h"
#include "engine/ui/Button.h"

namespace qm::test {
namespace {

// Reaches the puzzle by way of the lucky machine, so the pieces under test are won as a player
// would win them. Tiles are addressed by number, and their state is read from the scene objects.
class PuzzleTest : public LuckyMachineTest {
protected:
    PuzzleManager& puzzle() { return *PuzzleManager::Instance(); }
    // Uncovered tiles are inactive, so the lookup must include hidden objects.
    SceneObject& Tile(int k) { return *engine->Find("PuzzleTile_" + std::to_string(k), true); }
    bool Cubre(int k) { return Tile(k).activeSelf(); }
    bool Pulsa(int k) { return Tile(k).GetComponent<Animator>()->IsInState("selected"); }
    // A bundle of eleven puzzle pieces, every capsule opened and claimed.
    std::vector<int> GanarOncePiezas() {
        // Limits the prizes to puzzle pieces, so all eleven capsules yield one.
        SoloTipos({"puzzle"});
        DarDiamantes(500);
        ui().AbrirLuckyMachineContent();
        maquina().ComprarOnceRollLuckyMachine();
        // Two calls for each of the eleven capsules, one to open it and one to claim it.
        for (int i = 0; i < 22; ++i) Reclamar();
        Seconds(0.6);
        return puzzle().PiezasPorRevelar();
    }
};

TEST_F(PuzzleTest, AFreshGameCoversThePictureWithAllNinetyTilesInOrder) {
    Start();
    Frames(1);
    // Stops the test here on a wrong count, since the loop indexes all ninety entries.
    ASSERT_EQ(puzzle().piezasPuzzle.size(), 90u);
    for (int k = 0; k < 90; ++k) {
        // The list index and the number in the tile's name must agree, because the other tests use
        // a piece's number to find its tile.
        EXPECT_EQ(puzzle().piezasPuzzle[k]->object().name(), "PuzzleTile_" + std::to_string(k));
        EXPECT_TRUE(Cubre(k)) << k;
    }
}

TEST_F(PuzzleTest, PiecesWonPulseAndATapRemovesOnlyThatTileAfterASecond) {
    Start();
    Frames(1);
    const std::vector<int> ganadas = GanarOncePiezas();
    ASSERT_EQ(ganadas.size(), 11u);
    ASSERT_TRUE(Activo("puzzlesContent"));
    for (int k : ganadas) {
        EXPECT_TRUE(Cubre(k)) << k;
        EXPECT_TRUE(Pulsa(k)) << k;
        ASSERT_NE(Tile(k).GetComponent<Button>(), nullptr);
    }
    const int clics = Sonidos("click");
    Tocar("PuzzleTile_" + std::to_string(ganadas[0]));
    EXPECT_EQ(Sonidos("click"), clics + 1);
    EXPECT_TRUE(Tile(ganadas[0]).GetComponent<Animator>()->IsInState("destruir"));
    // The reveal lasts one second: the tile still covers at 0.9 s and is gone at 1.1 s.
    Seconds(0.9);
    EXPECT_TRUE(Cubre(ganadas[0])) << "the reveal plays for a second";
    Seconds(0.2);
    EXPECT_FALSE(Cubre(ganadas[0]));
    for (size_t i = 1; i < ganadas.size(); ++i) {
        EXPECT_TRUE(Cubre(ganadas[i])) << ganadas[i];
        EXPECT_TRUE(Pulsa(ganadas[i])) << ganadas[i];
    }
    // A tap on the uncovered place reaches the picture: nothing plays, nothing else goes.
    const Vec2 lugar = Centro(Tile(ganadas[0]));
    // Sends the pointer to a screen position, since the tile that was there is now hidden.
    input().PointerDown(0, lugar);
    Frames(1);
    input().PointerUp(0, lugar);
    Seconds(1.2);
    EXPECT_EQ(Sonidos("click"), clics + 1);
    for (size_t i = 1; i < ganadas.size(); ++i) EXPECT_TRUE(Cubre(ganadas[i])) << ganadas[i];
    // Counts over the whole board, so a wrongly removed tile that was not among those won also
    // shows: 90 less one is 89.
    EXPECT_EQ(std::count_if(puzzle().piezasPuzzle.begin(), puzzle().piezasPuzzle.end(),
                            [](const Handle<Image>& t) { return t->object().activeSelf(); }),
              89);
}

TEST_F(PuzzleTest, ADoubleTapOnAWaitingTilePlaysTheRevealOnce) {
    Start();
    Frames(1);
    const std::vector<int> ganadas = GanarOncePiezas();
    const int clics = Sonidos("click");
    // Calls the method directly, and again three frames later, well inside the one-second reveal.
    // The second call must not play another click.
    puzzle().DesbloquearPieza(ganadas[1]);
    Frames(3);
    puzzle().DesbloquearPieza(ganadas[1]);
    EXPECT_EQ(Sonidos("click"), clics + 1);
    Seconds(1.1);
    EXPECT_FALSE(Cubre(ganadas[1]));
}

TEST_F(PuzzleTest, PiecesWonButNotTappedAreUncoveredAtTheNextLoad) {
    Start();
    Frames(1);
    const std::vector<int> ganadas = GanarOncePiezas();
    ASSERT_FALSE(ganadas.empty());
    Tocar("PuzzleTile_" + std::to_string(ganadas[0]));
    ui().CerrarPuzzlesContent();
    // Shorter than the one-second reveal, so the restart comes while the tapped tile is still
    // playing it. The other ten were never tapped.
    Seconds(0.6);
    Restart();
    Frames(1);
    // Checks both directions: every won piece is uncovered, every other tile still covers, and
    // none is left pulsing.
    for (int k = 0; k < 90; ++k) {
        const bool ganada = std::find(ganadas.begin(), ganadas.end(), k) != ganadas.end();
        EXPECT_EQ(Cubre(k), !ganada) << k;
        EXPECT_FALSE(Pulsa(k)) << k;
    }
    EXPECT_TRUE(puzzle().PiezasPorRevelar().empty());
}

}  // namespace
}  // namespace qm::test
