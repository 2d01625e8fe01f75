// The slot layout: adding slots up to 16, the castles moving up, and saving and restoring
// every slot's look and cat.

#include <string>
#include <vector>

#include "CastleFixture.h"
#include "game/EspaciosManager.h"

namespace qm::test {
namespace {

// The tests add slots through EspaciosManager or change the look straight on the scene's images,
// let the engine save at a pause or restart, and then read the database rows or the rebuilt scene.
// The rule behind them is that the four castle ornaments stand on the last four slots, so each
// added slot takes one from the lowest slot that had it. A castle begins with eight slots and
// stops growing at 16.
class SlotLayoutTest : public CastleTest {
protected:
    // Looked up at each call, so no reference is kept across a Restart.
    EspaciosManager& espacios() { return *engine->FindComponent<EspaciosManager>(); }
    // Which slots carry a castle ornament.
    std::vector<int> ConCastillo() {
        // Slots are walked in list order, so the result is ascending and can be compared with a
        // plain list.
        std::vector<int> out;
        for (size_t i = 0; i < spawn().Espacios().size(); ++i)
            if (spawn().Espacios()[i]->FindChild("casa/castillo"))
                out.push_back(static_cast<int>(i));
        return out;
    }
    // A button that is gone and one that is switched off both count as hidden.
    bool BotonVisible() {
        SceneObject* boton = engine->Find("AddSlotButton", true);
        return boton && boton->activeSelf();
    }
};

TEST_F(SlotLayoutTest, AddingSlotsMovesTheCastlesUpToTheLastFour) {
    Start();
    // `n` is the number of slots after the call. At 9 the castles stand on 5 to 8, slot 4 having
    // given its own to slot 8; at 16 they stand on 12 to 15.
    for (int n = 9; n <= 16; ++n) {
        espacios().agregarEspacio();
        ASSERT_EQ(spawn().Espacios().size(), static_cast<size_t>(n));
        EXPECT_EQ(spawn().Espacios().back()->name(), "Espacio_" + std::to_string(n - 1));
        EXPECT_EQ(ConCastillo(), (std::vector<int>{n - 4, n - 3, n - 2, n - 1})) << n;
        SceneObject* movido = spawn().Espacios().back()->FindChild("casa/castillo");
        // The castle changes parent, so its place among the house's children and its offset have
        // to be set right each time.
        EXPECT_EQ(movido->siblingIndex(), 4);
        EXPECT_EQ(movido->localPosition(), (Vec3{0, 224, 0}));
        EXPECT_EQ(BotonVisible(), n < 16) << n;
    }
    EXPECT_EQ(Sonidos("surprise"), 8);
    // At 16 only the sound plays.
    espacios().agregarEspacio();
    EXPECT_EQ(spawn().Espacios().size(), 16u);
    EXPECT_EQ(engine->Find("_PanelEspacios")->childCount(), 16);
    EXPECT_EQ(Sonidos("surprise"), 9);
}

TEST_F(SlotLayoutTest, ANinthSlotIsSavedWithSlotFourLosingItsCastle) {
    Start();
    espacios().agregarEspacio();
    // The pause writes the slots, so the rows can be read without a restart.
    engine->Pause();
    const auto filas = db().ObtenerEspaciosjuego();
    ASSERT_EQ(filas.size(), 9u);
    for (const EspacioJuego& f : filas) {
        // Slots 5 to 8 store castle 0; the value -1 stands for no castle, as it does for no cat
        // below.
        EXPECT_EQ(f.numeroCastillo, f.posicion >= 5 ? 0 : -1) << f.posicion;
        EXPECT_EQ(f.idGato, -1);
    }
}

TEST_F(SlotLayoutTest, HousesColoursCastlesAndCatsSurviveARestart) {
    Start();
    espacios().agregarEspacio();  // nine slots
    // What the castle editor would change: house 12 on slot 1, colours on slot 2, castle 3.
    Image* casa = Espacio(1).FindChild("casa")->GetComponent<Image>();
    // The sprite is copied and only its name changed, since the name is what is compared after the
    // restart.
    Sprite sprite = casa->sprite().value_or(Sprite{});
    sprite.name = "casa_12";
    casa->setSprite(sprite);
    const Color cama{0.2f, 0.4f, 0.6f, 1};
    const Color fondo{1.0f, 0.5f, 0.0f, 1};
    Espacio(2).FindChild("cama")->GetComponent<Image>()->setColor(cama);
    Espacio(2).FindChild("fondoCasa")->GetComponent<Image>()->setColor(fondo);
    Image* castillo = Espacio(7).FindChild("casa/castillo")->GetComponent<Image>();
    Sprite otro = castillo->sprite().value_or(Sprite{});
    otro.name = "castillo_3";
    castillo->setSprite(otro);
    ASSERT_TRUE(spawn().BuyNewCat(5));
    ASSERT_TRUE(spawn().BuyNewCat(7));

    Restart();
    ASSERT_EQ(spawn().Espacios().size(), 9u);
    EXPECT_EQ(NombreImagen(Espacio(1).FindChild("casa")), "casa_12");
    // Slot 0 was not touched and shows that the new house stayed on slot 1 alone.
    EXPECT_EQ(NombreImagen(Espacio(0).FindChild("casa")), "casa_0");
    const Color camaLeida = Espacio(2).FindChild("cama")->GetComponent<Image>()->color();
    const Color fondoLeido = Espacio(2).FindChild("fondoCasa")->GetComponent<Image>()->color();
    // Colours are stored with 8 bits a channel.
    EXPECT_NEAR(camaLeida.r, cama.r, 1.0 / 255);
    EXPECT_NEAR(camaLeida.g, cama.g, 1.0 / 255);
    EXPECT_NEAR(camaLeida.b, cama.b, 1.0 / 255);
    EXPECT_NEAR(fondoLeido.r, fondo.r, 1.0 / 255);
    // 0.5 x 255 is 127.5, which no 8-bit value can hold, so an exact comparison would fail here.
    EXPECT_NEAR(fondoLeido.g, fondo.g, 1.0 / 255);
    EXPECT_EQ(ConCastillo(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(NombreImagen(Espacio(7).FindChild("casa/castillo")), "castillo_3");
    EXPECT_EQ(GatoEn(0), 5);
    EXPECT_EQ(GatoEn(1), 7);
    for (int i = 2; i < 9; ++i) EXPECT_EQ(GatoEn(i), -1) << i;
    EXPECT_EQ(game().ListaGatosActualesEnPantalla(), (std::vector<int>{5, 7}));
    EXPECT_EQ(TextOf("CoinsPerSecondText"), "53.33/s");  // (32 + 128) / 3
}

}  // namespace
}  // namespace qm::test
