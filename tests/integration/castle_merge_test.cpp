// Dragging cats through the event system: merges, drops that send the cat back, the delete
// target, the new highest cat and its reward, the button swap and the earning tick.

#include <string>
#include <vector>

#include "MergeFixture.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "game/MergeCat.h"
#include "persistence/Helper.h"

namespace qm::test {
namespace {

// Sets up boards with Tablero, drags cats with simulated touches or lets time pass, then checks
// the slots, the board list, the labels, the coins and the database. ArrastrarGato plays a whole
// drag unless its last argument is false; then the finger stays down until Soltar lifts it, so a
// test can look at the middle of a drag or interrupt it. The drop suite runs one body over a table
// of targets, while the other tests each follow one consequence of a drag or of passing time.
enum class Destino { Espacio1, Espacio2, Cielo, Borrar };

struct CasoSoltar {
    const char* nombre;
    int gato0, gato1;  // cats in slots 0 and 1 (-1: none); slot 0's cat is dragged
    Destino destino;
    std::vector<int> espacios;  // cats in slots 0, 1, 2 afterwards (-1: free)
    std::vector<int> lista;     // the board list afterwards, sorted
    std::string etiqueta0;      // slot 0's number label afterwards
};

class DropTest : public MergeTest, public ::testing::WithParamInterface<CasoSoltar> {};

TEST_P(DropTest, TheDropDecidesWhatHappensToTheDraggedCat) {
    const CasoSoltar& c = GetParam();
    std::vector<GatoMerge> gatos{{c.gato0, 0}};
    if (c.gato1 >= 0) gatos.emplace_back(c.gato1, 1);
    // With 49 already stored as the highest cat, no merge in the table counts as a new cat and
    // opens the reward panel.
    Tablero(gatos, 49);
    // Labels count from 1 while cats count from 0, so cat 3 shows "4".
    ASSERT_EQ(TextOf("Espacio_0/numero"), std::to_string(c.gato0 + 1));

    // The sky is the default target; the other destinations replace it. Destino::Espacio1 needs a
    // cat in slot 1, because GatoDe(1) is dereferenced.
    Vec2 hasta = Cielo();
    if (c.destino == Destino::Espacio1) hasta = Centro(*GatoDe(1));
    if (c.destino == Destino::Espacio2) hasta = Centro(Espacio(2));
    if (c.destino == Destino::Borrar) hasta = Borrar();
    LogCapture log;
    ArrastrarGato(0, hasta);
    Frames(1);

    EXPECT_EQ((std::vector<int>{GatoEn(0), GatoEn(1), GatoEn(2)}), c.espacios);
    EXPECT_EQ(Lista(), c.lista);
    EXPECT_EQ(TextOf("Espacio_0/numero"), c.etiqueta0);
    EXPECT_EQ(log.Contains("esta detectando el boton borrar"), c.destino == Destino::Borrar);
    // After a merge or a deletion slot 0 is empty and this is null, so the checks below apply to
    // cats that were sent back. Dragging moves a cat under the canvas, which is why its anchors
    // must be set again.
    if (SceneObject* gato = GatoDe(0)) {
        // Back in its own slot, re-anchored.
        RectTransform* rt = gato->GetComponent<RectTransform>();
        EXPECT_EQ(rt->anchorMin(), (Vec2{0.5f, 0.65f}));
        EXPECT_EQ(rt->anchoredPosition(), (Vec2{0.5f, -50}));
        EXPECT_EQ(gato->GetComponent<BoxCollider2D>()->enabled(), true);
    }
    // Whatever the drop did, the upgrades button is back.
    EXPECT_TRUE(Activo("UpgradeButton"));
    EXPECT_FALSE(Activo("BorrarButton"));
}

// Only equal cats merge, and the next number takes the target's slot: 3 on 3 leaves 4 in slot 1
// and clears slot 0's label, while 3 on 4 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Soltar, DropTest,
    ::testing::Values(
        CasoSoltar{"tres_sobre_tres", 3, 3, Destino::Espacio1, {-1, 4, -1}, {4}, ""},
        CasoSoltar{"tres_sobre_cuatro", 3, 4, Destino::Espacio1, {3, 4, -1}, {3, 4}, "4"},
        CasoSoltar{"espacio_vacio", 3, 3, Destino::Espacio2, {3, 3, -1}, {3, 3}, "4"},
        CasoSoltar{"fondo", 3, 3, Destino::Cielo, {3, 3, -1}, {3, 3}, "4"},
        CasoSoltar{"borrar", 3, 3, Destino::Borrar, {-1, 3, -1}, {3}, ""},
        // The highest cat has no next one: nothing merges.
        CasoSoltar{"cuarenta_y_nueve", 49, 49, Destino::Espacio1, {49, 49, -1}, {49, 49}, "50"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(MergeTest, AMergeCountsAndRecomputesTheLineAndIsSaved) {
    Tablero({{3, 0}, {3, 1}}, 9);
    // Cat 3 earns 8 every 3 seconds, so two of them make 16 / 3 = 5.33. The cat 4 that replaces
    // them earns 16 alone, and the line stays the same.
    ASSERT_EQ(TextOf("CoinsPerSecondText"), "5.33/s");
    const int combinados = Contador("GatosCombinados");
    ArrastrarGato(0, Centro(*GatoDe(1)));
    Frames(1);
    EXPECT_EQ(GatoEn(1), 4);
    EXPECT_EQ(Espacio(1).childCount(), 6) << "both sources are gone";
    EXPECT_EQ(TextOf("Espacio_1/numero"), "5");
    EXPECT_EQ(Contador("GatosCombinados"), combinados + 1);
    EXPECT_EQ(ProgresoTarea(1), 1);
    EXPECT_EQ(TextOf("CoinsPerSecondText"), "5.33/s") << "16 / 3 either way";
    EXPECT_EQ(Sonidos("merge"), 1);
    EXPECT_FALSE(Activo("RecompenzasPanel")) << "cat 4 was reached before";
    // The board is written at once: a kill now loses nothing.
    const auto guardado = db().ObtenerJuegoMerge();
    ASSERT_EQ(guardado.size(), 1u);
    EXPECT_EQ(guardado[0].numeroGato, 4);
    EXPECT_EQ(guardado[0].posicionGato, 1);
}

TEST_F(MergeTest, DeletingTakesTheCatsShareOffTheLine) {
    // Cat 2 earns 4 and cat 0 earns 1 per 3 seconds: 5 / 3 = 1.67 together, and 1 / 3 = 0.33 once
    // cat 2 is deleted.
    Tablero({{2, 0}, {0, 1}}, 2);
    ASSERT_EQ(TextOf("CoinsPerSecondText"), "1.67/s");
    ArrastrarGato(0, Borrar());
    Frames(1);
    EXPECT_EQ(TextOf("CoinsPerSecondText"), "0.33/s");
    EXPECT_EQ(Sonidos("al_basurero"), 1);
    EXPECT_EQ(db().ObtenerJuegoMerge().size(), 1u);
}

TEST_F(MergeTest, TheButtonsSwapWhileACatIsDragged) {
    Tablero({{1, 0}}, 1);
    ArrastrarGato(0, Cielo(), false);
    EXPECT_TRUE(Activo("BorrarButton"));
    EXPECT_FALSE(Activo("UpgradeButton"));
    // The dragged cat follows the finger, above the slot grid, out of its slot.
    SceneObject* gato = engine->Find("Gato_1(Clone)");
    ASSERT_NE(gato, nullptr);
    EXPECT_EQ(gato->parent()->name(), "Canvas");
    EXPECT_NEAR(Centro(*gato).x, Cielo().x, 1.0f);
    EXPECT_NEAR(Centro(*gato).y, Cielo().y, 1.0f);
    EXPECT_EQ(GatoEn(0), -1);
    Soltar(Cielo());
    EXPECT_TRUE(Activo("UpgradeButton"));
    EXPECT_FALSE(Activo("BorrarButton"));
    EXPECT_EQ(GatoEn(0), 1);
}

TEST_F(MergeTest, ASecondFingerNeitherDragsACatNorSwapsTheButtonsAgain) {
    Tablero({{1, 0}, {2, 1}}, 2);
    ArrastrarGato(0, Cielo(), false);
    const Vec2 otro = Centro(*GatoDe(1));
    input().PointerDown(1, otro);
    Frames(1);
    for (int i = 1; i <= 12; ++i) {
        // The second finger travels 360 down in steps of 30, the kind of movement that would drag
        // the cat if it were the only finger.
        input().PointerMove(1, otro + Vec2{0, -30.0f * i});
        Frames(1);
    }
    EXPECT_EQ(GatoEn(1), 2) << "the second cat stays in its slot";
    EXPECT_TRUE(Activo("BorrarButton"));
    EXPECT_FALSE(Activo("UpgradeButton"));
    input().PointerUp(1, otro + Vec2{0, -360});
    Frames(1);
    EXPECT_TRUE(Activo("BorrarButton")) << "the first cat is still dragged";
    Soltar(Cielo());
    EXPECT_EQ(GatoEn(0), 1);
    EXPECT_EQ(GatoEn(1), 2);
    EXPECT_TRUE(Activo("UpgradeButton"));
    EXPECT_FALSE(Activo("BorrarButton"));
}

TEST_F(MergeTest, APauseDuringADragPutsTheCatBackAndSavesIt) {
    Tablero({{2, 0}, {2, 1}}, 2);
    // The dragged cat is held over an equal one, so an ordinary release here would merge them into
    // cat 3. The pause must end the drag without that.
    ArrastrarGato(0, Centro(*GatoDe(1)), false);
    ASSERT_EQ(GatoEn(0), -1) << "a dragged cat is out of its slot";
    engine->Pause();
    EXPECT_EQ(GatoEn(0), 2);
    EXPECT_EQ(db().ObtenerJuegoMerge().size(), 2u) << "a kill in the background loses no cat";
    EXPECT_TRUE(Activo("UpgradeButton"));
    EXPECT_FALSE(Activo("BorrarButton"));
    engine->Resume();
    // The finger lifting afterwards ends nothing: no merge, not even with itself.
    Soltar(Centro(*GatoDe(1)));
    Frames(1);
    EXPECT_EQ(GatoEn(0), 2);
    EXPECT_EQ(GatoEn(1), 2);
    EXPECT_EQ(Lista(), (std::vector<int>{2, 2}));
    EXPECT_TRUE(Activo("UpgradeButton"));
    EXPECT_FALSE(Activo("BorrarButton"));
}

TEST_F(MergeTest, TheFirstCatFiveOpensTheRewardAndAddsItToTheShop) {
    // Four cats 4 allow two separate merges: the first reaches a new highest cat, the second gives
    // a cat 5 that is already known.
    Tablero({{4, 0}, {4, 1}, {4, 2}, {4, 3}}, 4);
    ASSERT_EQ(tienda().listaGatosEnLaTienda.size(), 5u);
    ArrastrarGato(0, Centro(*GatoDe(1)));
    Frames(1);
    EXPECT_EQ(db().ObtenerIdGatoMaximo(), 5);
    EXPECT_TRUE(Activo("RecompenzasPanel"));
    EXPECT_EQ(NombreImagen(engine->Find("ImgPrize")), "Gatos_5");
    EXPECT_FALSE(Activo("ImgBall"));
    const std::string nombre = db().ObtenerNombreGatoIdioma("Ingles").at(5);
    EXPECT_EQ(TextOf("RecompenzasText"), "You unlocked a new cat!\n" + nombre);
    EXPECT_EQ(Sonidos("surprise"), 1);
    EXPECT_TRUE(ui().particulasConfeti->isAlive());
    EXPECT_TRUE(ui().particulasEstrella->isAlive());
    // The shop gains cat 5 at its table price.
    ASSERT_EQ(tienda().listaGatosEnLaTienda.size(), 6u);
    EXPECT_EQ(TextoDe("ShopItem_5/Nombre"), nombre);
    EXPECT_EQ(TextoDe("ShopItem_5/BuyButton/Precio"),
              Helper::BigNumberAbbreviation(db().ObtenerCostoGatoById(5), 2));

    // Claim closes the panel after its close animation.
    ui().BtnClaim()->Click();
    Seconds(0.6);
    EXPECT_FALSE(Activo("RecompenzasPanel"));

    // A second cat 5 is nothing new.
    ArrastrarGato(2, Centro(*GatoDe(3)));
    Frames(1);
    EXPECT_EQ(GatoEn(3), 5);
    EXPECT_FALSE(Activo("RecompenzasPanel"));
    EXPECT_EQ(Sonidos("surprise"), 1);
    EXPECT_EQ(tienda().listaGatosEnLaTienda.size(), 6u);
}

TEST_F(MergeTest, ACatWithEarningsEightAndItemsOfTwentyFivePercentEarnsTenEveryThreeSeconds) {
    Tablero({{3, 0}}, 3);
    // The item's 25 percent raises the cat's 8 to 8 x 1.25 = 10 for each payment.
    Sql("UPDATE ObjetoDesbloqueable SET desbloqueado = 1, multiplicador = 25 WHERE idObjeto = 1");
    const double antes = Monedas();
    Seconds(2.9);
    EXPECT_EQ(Monedas(), antes) << "the first payment comes after 3 seconds";
    Seconds(0.2);
    EXPECT_DOUBLE_EQ(Monedas(), antes + 10);
    EXPECT_EQ(TextOf("Espacio_0/Gato_3(Clone)/GananciaPrefab(Clone)/texto"), "+10.00");
    EXPECT_EQ(TextOf("CoinsText"), "10.00");
    Seconds(3);
    EXPECT_DOUBLE_EQ(Monedas(), antes + 20);
}

TEST_F(MergeTest, ADraggedCatKeepsEarningAndAMergedOneStops) {
    Tablero({{0, 0}, {0, 1}}, 1);
    Seconds(2.9);
    ArrastrarGato(0, Centro(*GatoDe(1)));  // 14 frames: the first tick comes during the drag
    EXPECT_DOUBLE_EQ(Monedas(), 2);
    // The merged cat has been on the board for about 2.5 seconds here, and its first payment needs
    // 3.
    Seconds(2.5);
    EXPECT_DOUBLE_EQ(Monedas(), 2) << "the new cat 1 pays 3 s after it appeared";
    Seconds(1);
    // Only the new cat's 2 coins have been added. About 6.5 seconds have passed, so the two old
    // cats would have paid again at 6 seconds and brought the total to 6 had they kept earning.
    EXPECT_DOUBLE_EQ(Monedas(), 4);
}

}  // namespace
}  // namespace qm::test
