// The cat album: the grid of fifty tiles, the reveal of a new cat, renaming on a language
// change, the info panel with its items and the item previews.

#include <string>
#include <vector>

#include "MergeFixture.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/ui/Button.h"
#include "game/AlbumManager.h"
#include "game/DragAndDrop.h"
#include "game/MergeCat.h"
#include "ui/IdiomaController.h"

namespace qm::test {
namespace {

// Drives the cat album in a running game and reads the result back from the scene. A test seeds
// the board or database, opens the album, taps tiles and toggles by name, then checks labels,
// masks, buttons and the enlarged picture. The helpers keep no pointers between calls but look up
// the tile or ask the AlbumManager singleton again, so they also work after the engine is
// replaced. They need an engine that is already started. Tile numbers, cat numbers and name-list
// positions are the same zero-based index.
class AlbumTest : public MergeTest {
protected:
    AlbumManager& album() { return *AlbumManager::Instance(); }
    SceneObject& Tile(int i) {
        SceneObject* o = engine->Find("AlbumTile_" + std::to_string(i), true);
        EXPECT_NE(o, nullptr) << i;
        return *o;
    }
    std::string Nombre(int i) { return Tile(i).GetComponentInChildren<Text>(true)->text(); }
    // Reads the mask's own active flag, so the tests can ask before the album has been opened.
    bool Enmascarado(int i) { return Tile(i).FindChild("Cat Image/Cat Image Mask")->activeSelf(); }
    // A tile can be opened when it has a Button component at all; a masked tile is expected to
    // have none, rather than a disabled one.
    bool Abre(int i) { return Tile(i).GetComponent<Button>() != nullptr; }
    std::string NombreGato(int i) { return IdiomaController::Instance()->listaNombresGato.at(i); }
    void AbrirAlbum() {
        ui().AbrirCatAlbumContent();
        Frames(2);
    }
    // Null either when the album holds no picture or when the picture carries no ItemsGato.
    ItemsGato* Copia() {
        SceneObject* c = album().GatoSeleccionado.get();
        return c ? c->GetComponent<ItemsGato>() : nullptr;
    }
    // The items of cat `gato`: each {progress, unlocked} for item_1..item_3, multipliers 0.2.
    void Items(int gato, std::vector<std::pair<int, bool>> items) {
        // Index k writes row item_(k + 1), so the first pair goes to item_1. These are updates, so
        // the rows must already exist, and rows past the end of the list keep their values.
        for (size_t k = 0; k < items.size(); ++k)
            Sql("UPDATE ObjetoDesbloqueable SET progresoActual = " +
                std::to_string(items[k].first) + ", progresoMaximo = 4, multiplicador = 0.2, " +
                "desbloqueado = " + (items[k].second ? "1" : "0") + " WHERE idGato = " +
                std::to_string(gato) + " AND nombreObjeto = 'item_" + std::to_string(k + 1) + "'");
    }
    std::string Sprite(const Handle<Button>& b) {
        const Image* img = b->object().GetComponent<Image>();
        return img && img->sprite() ? img->sprite()->name : "<none>";
    }
};

TEST_F(AlbumTest, AFreshGameShowsOnlyTheFirstCatAndOnlyItOpens) {
    Start();
    Frames(2);
    EXPECT_EQ(album().listaNombres.size(), 50u);
    EXPECT_EQ(Nombre(0), NombreGato(0));
    EXPECT_FALSE(Enmascarado(0));
    EXPECT_TRUE(Abre(0));
    for (int i = 1; i < 50; ++i) {
        EXPECT_EQ(Nombre(i), "?????") << i;
        EXPECT_TRUE(Enmascarado(i)) << i;
        EXPECT_FALSE(Abre(i)) << i;
    }
    AbrirAlbum();
    Tocar("AlbumTile_1");
    EXPECT_FALSE(Activo("InfoCatPanel")) << "a masked cat does not open";
    Tocar("AlbumTile_0");
    EXPECT_TRUE(Activo("InfoCatPanel"));
    EXPECT_EQ(TextOf("InfoCatPanel/Nombre"), NombreGato(0));
}

TEST_F(AlbumTest, TheFirstCatFiveRevealsItsTileAtOnceInTheCurrentLanguage) {
    // Two cats 4 with 4 as the highest reached, so merging them produces the first 5.
    Tablero({{4, 0}, {4, 1}}, 4);
    // The language changes before the merge, so the name revealed later has to be read in the new
    // language and not in the one the grid was built with.
    IdiomaController::Instance()->cambiarIdioma(1);
    Frames(1);
    EXPECT_EQ(Nombre(5), "?????");
    ArrastrarGato(0, Centro(*GatoDe(1)));
    Frames(2);
    ASSERT_EQ(db().ObtenerIdGatoMaximo(), 5);
    EXPECT_EQ(Nombre(5), NombreGato(5));
    EXPECT_NE(NombreGato(5), "");
    EXPECT_FALSE(Enmascarado(5));
    EXPECT_TRUE(Abre(5));
    EXPECT_EQ(Nombre(6), "?????");
}

TEST_F(AlbumTest, ALanguageChangeRenamesTheReachedCatsAndKeepsTheOthersMasked) {
    Tablero({}, 2);
    // Kept by value for the check further down: comparing tile and list alone would also pass if
    // neither had changed.
    const std::string ingles = Nombre(2);
    IdiomaController::Instance()->cambiarIdioma(4);
    Frames(1);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(Nombre(i), NombreGato(i)) << i;
    EXPECT_NE(Nombre(2), ingles);
    EXPECT_EQ(Nombre(3), "?????");
    EXPECT_EQ(Nombre(49), "?????");
}

TEST_F(AlbumTest, RenamingBeforeTheGridExistsSkipsTheMissingTiles) {
    Start();
    Frames(1);
    album().listaNombres.resize(2);  // as the first language pass sees a grid still building
    LogCapture log;
    album().cambiarNombreGatitos();
    // Index 7 lies past the two entries left, so this call has to skip it just as the renaming
    // skips tiles 2 to 49.
    album().agregarGatito(7);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Nombre(0), NombreGato(0));
}

TEST_F(AlbumTest, TheInfoPanelShowsEachItemsProgressAndBonusAndTheTotal) {
    Start();
    // The bonus is progress times multiplier: 2 × 0.2 gives 0.4%, 1 × 0.2 gives 0.2%, and the
    // total is 0.6%. The bar is progress over maximum, 2 / 4 = 0.5.
    Items(3, {{2, true}, {0, false}, {1, true}});
    db().ActualizarGatoMaximo(3);
    // The old engine goes before the new one starts, so the album is built from the stored items
    // and the stored highest cat.
    engine.reset();
    Start();
    Frames(2);
    AbrirAlbum();
    Tocar("AlbumTile_3");
    EXPECT_EQ(album().itemsText[0]->text(), "2/4");
    EXPECT_EQ(album().infoItemsText[0]->text(), "0.4%  -more coins per 3 seconds");
    EXPECT_FLOAT_EQ(album().itemsProgressBarFill[0]->fillAmount(), 0.5f);
    EXPECT_EQ(album().itemsText[1]->text(), "0/4");
    EXPECT_EQ(album().infoItemsText[1]->text(), "0%  -more coins per 3 seconds");
    EXPECT_FLOAT_EQ(album().itemsProgressBarFill[1]->fillAmount(), 0.0f);
    EXPECT_EQ(Sprite(album().itemsButton[1]), "bloqueado");
    EXPECT_EQ(album().itemsText[2]->text(), "1/4");
    EXPECT_EQ(album().infoItemsText[2]->text(), "0.2%  -more coins per 3 seconds");
    EXPECT_EQ(album().infoCatText->text(), "Total cat item multiplier per 3 second 0.6%");
    EXPECT_NE(Sprite(album().itemsButton[0]), "bloqueado");
    ASSERT_NE(Copia(), nullptr);
    EXPECT_TRUE(album().ItemVisible(0));
    EXPECT_FALSE(album().ItemVisible(1));
    EXPECT_TRUE(album().ItemVisible(2));
    EXPECT_EQ(Copia()->ObtenerNumeroGato(), 3);
}

TEST_F(AlbumTest, TheStillPictureNeitherEarnsNorJoinsTheBoardNorTakesADrop) {
    Tablero({}, 3);
    const double monedas = Monedas();
    AbrirAlbum();
    Tocar("AlbumTile_3");
    Frames(1);
    SceneObject* copia = album().GatoSeleccionado.get();
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->GetComponent<MergeCat>(), nullptr);
    EXPECT_EQ(copia->GetComponent<DragAndDrop>(), nullptr);
    EXPECT_EQ(copia->GetComponent<Collider2D>(), nullptr);
    EXPECT_EQ(copia->GetComponent<Animator>(), nullptr);
    EXPECT_TRUE(engine->FindAllWithTag(MergeCat::kTagGato).empty());
    // Seven seconds cover two of the three-second periods named in the bonus text. The board is
    // empty, so any change in the coins would come from the picture.
    Seconds(7);
    EXPECT_EQ(Monedas(), monedas) << "the picture earns nothing";
    EXPECT_TRUE(Lista().empty());
    EXPECT_FLOAT_EQ(copia->localScale().x, 1.5f);
}

TEST_F(AlbumTest, OpeningASecondCatReplacesTheFirstPicture) {
    Tablero({}, 5);
    AbrirAlbum();
    Tocar("AlbumTile_2");
    Tocar("AlbumInfoCloseButton");
    // The closing panel covers the grid while it shrinks, so the next tile can be tapped only
    // after the wait.
    Seconds(0.6);
    Tocar("AlbumTile_5");
    Frames(1);
    SceneObject* lugar = album().InfoCatImage.get();
    ASSERT_EQ(lugar->childCount(), 1);
    EXPECT_EQ(Copia()->ObtenerNumeroGato(), 5);
    EXPECT_EQ(TextOf("InfoCatPanel/Nombre"), NombreGato(5));
}

TEST_F(AlbumTest, APreviewShowsALockedItemOnlyOnThePictureUntilAnotherCatIsShown) {
    Tablero({{3, 0}}, 4);
    Items(3, {{2, true}, {0, false}, {1, true}});
    AbrirAlbum();
    Tocar("AlbumTile_3");
    // Items and board are copied before any toggle, to show that a preview writes to neither.
    const std::vector<ObjetoDesbloqueable> antes = db().ObtenerObjetosByIdGato(3);
    const std::vector<int> tablero = Lista();
    // Toggles are named from 1 while ItemVisible counts from 0, so toggle 2 drives item index 1,
    // the locked one.
    Tocar("AlbumItemToggle_2");
    EXPECT_TRUE(album().ItemVisible(1)) << "a locked item shows on the picture";
    EXPECT_EQ(album().itemsButton[1]->object().GetComponent<Image>()->color().g,
              album().colorSelected.g);
    Tocar("AlbumItemToggle_1");
    EXPECT_FALSE(album().ItemVisible(0));
    EXPECT_FALSE(GatoDe(0)->GetComponent<ItemsGato>()->items[1]->activeSelf())
        << "the board's cat 3 wears nothing new";
    const std::vector<ObjetoDesbloqueable> despues = db().ObtenerObjetosByIdGato(3);
    ASSERT_EQ(despues.size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(despues[i].desbloqueado, antes[i].desbloqueado);
        EXPECT_EQ(despues[i].progresoActual, antes[i].progresoActual);
    }
    EXPECT_EQ(Lista(), tablero);
    Tocar("AlbumItemToggle_2");
    EXPECT_FALSE(album().ItemVisible(1)) << "toggled back";
    // The preview is switched on once more so that showing cat 4 has something to clear; otherwise
    // the last check would pass without a reset.
    Tocar("AlbumItemToggle_2");
    album().abrirPanelGatito(4);
    Frames(1);
    EXPECT_FALSE(album().ItemVisible(1)) << "another cat shows its own items";
}

TEST_F(AlbumTest, OpeningAgainDuringTheCloseWaitKeepsThePanelOpen) {
    Tablero({}, 2);
    AbrirAlbum();
    Tocar("AlbumTile_1");
    Tocar("AlbumInfoCloseButton");
    Seconds(0.2);
    // The shrinking panel still covers the grid; the reopen comes straight from the album.
    album().abrirPanelGatito(2);
    // By now 0.8 seconds have passed since the close was tapped, beyond the 0.6 the other tests
    // allow for it, so a close still pending would have hidden the reopened panel.
    Seconds(0.6);
    EXPECT_TRUE(Activo("InfoCatPanel"));
    EXPECT_EQ(Copia()->ObtenerNumeroGato(), 2);
    Tocar("AlbumInfoCloseButton");
    Seconds(0.6);
    EXPECT_FALSE(Activo("InfoCatPanel"));
}

}  // namespace
}  // namespace qm::test
