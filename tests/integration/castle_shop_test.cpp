// The cat shop: its entries, purchases through the shop panel, prices, and the messages.

#include <string>

#include "MergeFixture.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/ScrollView.h"
#include "persistence/Helper.h"
#include "ui/IdiomaController.h"

namespace qm::test {
namespace {

// These tests buy cats mostly by touching the shop's own buttons and then compare the places a
// purchase shows up: the coins, the price in the database, the price label and the board. The
// panel has to be open before an entry is touched, so AbrirTienda comes before Comprar. A purchase
// charges the current price and then raises it by 15 percent, while a refused one leaves coins,
// price and board alone. Log captures begin after the panel opens, so they hold only what the
// purchase wrote.
class ShopTest : public MergeTest {
protected:
    void AbrirTienda() {
        Tocar("ShopButton");
        Seconds(0.3);  // the panel's opening
        ASSERT_TRUE(Activo("catShopContent"));
    }
    // The entry's name is built from the cat's number, so cat 0 is touched at
    // "ShopItem_0/BuyButton".
    void Comprar(int gato) { Tocar(CatShopManager::NombreEntrada(gato) + "/BuyButton"); }
    std::string Precio(int gato) {
        return TextoDe(CatShopManager::NombreEntrada(gato) + "/BuyButton/Precio");
    }
};

TEST_F(ShopTest, TheFirstRunListsOnlyCatZeroAt250) {
    Start();
    Frames(1);
    AbrirTienda();
    ASSERT_EQ(tienda().listaGatosEnLaTienda.size(), 1u);
    EXPECT_EQ(tienda().listaGatosEnLaTienda[0]->name(), "ShopItem_0");
    EXPECT_EQ(Precio(0), "250.00");
    EXPECT_EQ(TextoDe("ShopItem_0/Nombre"), db().ObtenerNombreGatoIdioma("Ingles").at(0));
    EXPECT_EQ(NombreImagen(engine->Find("ShopItem_0")->GetChild(0)), "Gatos_0");
}

// A highest cat of 6 gives seven entries, because cat 0 counts too.
TEST_F(ShopTest, TheShopListsEveryCatUpToTheHighestReached) {
    Tablero({}, 6);
    ASSERT_EQ(tienda().listaGatosEnLaTienda.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tienda().listaGatosEnLaTienda[i]->name(), CatShopManager::NombreEntrada(i));
}

// The sale takes the old price, 300 - 250 = 50, and the next one is 250 x 1.15 = 287.5. The
// database keeps the number; the label shows it with two decimals.
TEST_F(ShopTest, BuyingCatZeroWith300CoinsLeaves50AndRaisesThePrice) {
    Start();
    Frames(1);
    DarMonedas(300);
    AbrirTienda();
    LogCapture log;
    Comprar(0);
    EXPECT_TRUE(log.Has("1  num Gato 0")) << "entries, then the cat bought";
    EXPECT_DOUBLE_EQ(Monedas(), 50);
    EXPECT_EQ(GatoEn(0), 0);
    EXPECT_DOUBLE_EQ(db().ObtenerCostoGatoById(0), 287.5);
    EXPECT_EQ(Precio(0), "287.50");
    EXPECT_EQ(TextOf("CoinsText"), "50.00");
    EXPECT_TRUE(Activo("ConfirmacionPanel"));
    EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"),
              "Bought cat: " + db().ObtenerNombreGatoIdioma("Ingles").at(0));
    EXPECT_EQ(ProgresoTarea(2), 1);
    EXPECT_EQ(Contador("GatosComprados"), 1);
    EXPECT_EQ(Sonidos("buy_cat"), 1);
    EXPECT_TRUE(ui().particulasEstrellasCompra->isAlive()) << "a star burst at the button";
    EXPECT_TRUE(engine->Find("ShopItem_0")
                    ->FindChild("BuyButton")
                    ->GetComponent<Animator>()
                    ->IsInState("isBuy"));
    // The message goes by itself.
    Seconds(1.6);
    EXPECT_FALSE(Activo("ConfirmacionPanel"));
}

TEST_F(ShopTest, ALanguageChangeRenamesEveryEntry) {
    Tablero({}, 2);
    IdiomaController& idioma = *IdiomaController::Instance();
    const auto nombres = db().ObtenerNombreGatoIdioma("Espanol");
    // ActualizarNombresGatos is given no names, so the controller's list must hold the Spanish
    // ones before the call.
    idioma.listaNombresGato.assign(nombres.begin(), nombres.end());
    tienda().ActualizarNombresGatos();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TextoDe(CatShopManager::NombreEntrada(i) + "/Nombre"), nombres.at(i));
}

TEST_F(ShopTest, ABuyButtonTheCoinsCannotPayForLooksDimmedAndStillAnswers) {
    Tablero({}, 1);  // cats 0 (250) and 1 (525) on sale
    // 300 coins pay for cat 0 at 250 but not for cat 1 at 525, so one button of each kind is on
    // screen.
    DarMonedas(300);
    AbrirTienda();
    auto color = [&](int gato) {
        return engine->Find(CatShopManager::NombreEntrada(gato))
            ->FindChild("BuyButton")
            ->GetComponent<Image>()
            ->color();
    };
    EXPECT_EQ(color(0), Color::White());
    EXPECT_EQ(color(1), CatShopManager::kBotonSinMonedas);
    // The dimmed button is only tinted: a touch still reaches the shop, which answers with the
    // message.
    Comprar(1);
    EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"), "Not enough coins");
    Comprar(0);  // 50 left: cat 0 now costs 287.50
    EXPECT_EQ(color(0), CatShopManager::kBotonSinMonedas) << "at once after the purchase";
    // 600 covers both 287.50 and 525. Coins earned outside the shop get 0.3 seconds to show on the
    // buttons, whereas a purchase recolours them without a wait.
    DarMonedas(600);  // coins earned while the shop shows
    Seconds(0.3);
    EXPECT_EQ(color(0), Color::White());
    EXPECT_EQ(color(1), Color::White());
}

// The lower limit of a valid purchase: coins equal to the price are accepted and end at zero. The
// next test is one cent short.
TEST_F(ShopTest, ExactlyThePriceIsEnough) {
    Start();
    Frames(1);
    DarMonedas(250);
    AbrirTienda();
    Comprar(0);
    EXPECT_DOUBLE_EQ(Monedas(), 0);
    EXPECT_EQ(GatoEn(0), 0);
}

TEST_F(ShopTest, TooFewCoinsChangeNothing) {
    Start();
    Frames(1);
    DarMonedas(249.99);
    AbrirTienda();
    LogCapture log;
    Comprar(0);
    EXPECT_TRUE(log.Contains("No se tiene suficiente GCC para comprar un gato"));
    EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"), "Not enough coins");
    EXPECT_DOUBLE_EQ(Monedas(), 249.99);
    EXPECT_EQ(GatoEn(0), -1);
    EXPECT_DOUBLE_EQ(db().ObtenerCostoGatoById(0), 250);
}

TEST_F(ShopTest, AFullBoardChargesNothing) {
    Start();
    Frames(1);
    // Eight cats fill the eight starting slots. With 1000 coins at hand the refusal can only come
    // from the board, and neither the charge nor the price rise may remain after it.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(spawn().BuyNewCat(1));
    DarMonedas(1000);
    AbrirTienda();
    LogCapture log;
    Comprar(0);
    EXPECT_TRUE(log.Contains("No hay espacios disponibles para spawnear"));
    EXPECT_EQ(TextOf("ConfirmacionPanel/Texto"), "There is no space available to spawn!");
    EXPECT_DOUBLE_EQ(Monedas(), 1000);
    EXPECT_DOUBLE_EQ(db().ObtenerCostoGatoById(0), 250);
    EXPECT_EQ(Precio(0), "250.00");
}

TEST_F(ShopTest, EachPurchaseOfCatOneRaisesItsPriceBy15Percent) {
    Tablero({}, 1);
    DarMonedas(10000);
    AbrirTienda();
    ASSERT_DOUBLE_EQ(db().ObtenerCostoGatoById(1), 525);
    // From 525, each step multiplies by 1.15: 603.75, then 694.3125, then about 798.46, which is
    // checked again after the loop.
    const double esperado[] = {603.75, 694.3125, 694.3125 * (0.15 + 1)};
    for (double precio : esperado) {
        Comprar(1);
        EXPECT_DOUBLE_EQ(db().ObtenerCostoGatoById(1), precio);
        EXPECT_EQ(Precio(1), Helper::BigNumberAbbreviation(precio, 2));
    }
    EXPECT_NEAR(db().ObtenerCostoGatoById(1), 798.46, 0.005);
    // The three sales cost 525, 603.75 and 694.3125; the last raised price has not been paid yet.
    EXPECT_DOUBLE_EQ(Monedas(), 10000 - 525 - 603.75 - 694.3125);
    EXPECT_EQ(Lista(), (std::vector<int>{1, 1, 1}));
}

TEST_F(ShopTest, TheFirstMergeToSixAddsItsEntryAtTheTablePrice) {
    Tablero({{5, 0}, {5, 1}}, 5);
    // An odd price is stored before the merge, so the new entry can only show it by reading the
    // table. 12345.5 is 12.3455 thousand, rounded to "12.35K".
    db().ActualizarCostoGato(6, 12345.5);
    ArrastrarGato(0, Centro(*GatoDe(1)));
    Frames(1);
    ASSERT_EQ(tienda().listaGatosEnLaTienda.size(), 7u);
    EXPECT_EQ(Precio(6), "12.35K");
    // Its button buys cat 6.
    ui().CerrarPanelRecompenzas();
    // The rewards panel gets time to close before the shop button is touched.
    Seconds(0.6);
    DarMonedas(20000);
    AbrirTienda();
    // The last entry is below the fold: scroll down to it first.
    engine->FindComponent<ScrollView>()->setVerticalNormalizedPosition(0);
    // A frame passes so that the entry has moved into view before the touch.
    Frames(1);
    Comprar(6);
    // The merge left its result in slot 1, so slot 0 is the first free one.
    EXPECT_EQ(GatoEn(0), 6);
}

}  // namespace
}  // namespace qm::test
