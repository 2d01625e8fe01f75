// The mystery box: when it flies and from where, the tap on it, and its prizes.

#include <cmath>
#include <set>
#include <string>

#include "AdsFixture.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "minigames/MisteryBox.h"

namespace qm::test {
namespace {

// Finds the box by name in the running scene and lets simulated time bring it out, so a test can
// either wait for a real flight or launch one itself.
class MysteryBoxTest : public AdsTest {
protected:
    // The lookup has to reach an inactive object too, because the tests read the box while it is
    // hidden.
    SceneObject& Caja() { return *engine->Find("MysteryBox", true); }
    // Waits for the next appearance and returns the point it starts from.
    Vec2 SiguienteVuelo() {
        // The frame limit, 400 s at 60 frames a second, outlasts the 300 s first wait, so a box
        // that never comes fails the check below instead of hanging the test.
        for (int i = 0; i < 60 * 400 && !Caja().activeSelf(); ++i) Frames(1);
        EXPECT_TRUE(Caja().activeSelf());
        return Caja().position().xy();
    }
};

TEST_F(MysteryBoxTest, HiddenAtStartThenEveryFiveMinutesFromTheNextSideForFifteenSeconds) {
    Start();
    EXPECT_FALSE(Caja().activeSelf()) << "hidden when the scene starts";
    Seconds(299.9);
    EXPECT_FALSE(Caja().activeSelf());
    // Indexed by flight together with the velocities below. The fifth entry repeats the first,
    // which shows the cycle of four starting over.
    const Vec2 lados[] = {{-4.8f, 1.0f}, {4.8f, 4.0f}, {4.8f, 1.0f}, {-4.8f, 4.0f}, {-4.8f, 1.0f}};
    const Vec2 velocidades[] = {
        {0.5f, 0.3f}, {-0.5f, -0.1f}, {-0.5f, 0.3f}, {0.5f, -0.1f}, {0.5f, 0.3f}};
    for (int vuelo = 0; vuelo < 5; ++vuelo) {
        if (vuelo == 1) recompensas().longWait = 30;  // the later waits, shortened
        const Vec2 inicio = SiguienteVuelo();
        // The tolerance leaves room for movement in the frame that shows the box: at 0.5 units a
        // second and 60 frames a second, that is about 0.008.
        EXPECT_NEAR(inicio.x, lados[vuelo].x, 0.02f) << "flight " << vuelo;
        EXPECT_NEAR(inicio.y, lados[vuelo].y, 0.02f) << "flight " << vuelo;
        // The launch velocity holds for the whole flight.
        Seconds(10);
        const Vec2 p = Caja().position().xy();
        // Flight 0 starts at (-4.8, 1.0) and after 10 s at (0.5, 0.3) should be at (0.2, 4.0).
        EXPECT_NEAR(p.x, inicio.x + 10 * velocidades[vuelo].x, 0.05f) << "flight " << vuelo;
        EXPECT_NEAR(p.y, inicio.y + 10 * velocidades[vuelo].y, 0.05f) << "flight " << vuelo;
        Seconds(4.9);
        EXPECT_TRUE(Caja().activeSelf()) << "flight " << vuelo;
        // The checks fall 14.9 s and 15.1 s after the start, one on each side of the limit.
        Seconds(0.2);
        EXPECT_FALSE(Caja().activeSelf()) << "hidden 15 s after the launch, flight " << vuelo;
    }
}

TEST_F(MysteryBoxTest, ATapBesideTheBoxGivesNothingAndATapOnItPaysOnce) {
    Start();
    Frames(2);
    LlenarBarra();
    spawn().SpawnNewCat();  // a cat: a collider with another tag
    Frames(2);
    ASSERT_EQ(GatoEn(0), 0);
    Caja().SetActive(true);
    // Launches the box directly, so the test need not sit through the five-minute wait.
    Caja().GetComponent<MisteryBox>()->EstablecerPosicionVeloidad(1);
    Seconds(6);  // well inside the screen
    ASSERT_TRUE(Caja().activeSelf());
    const double antes = Monedas();
    SceneObject* gato = Espacio(0).GetChild(SpawnCatManager::kHijosPropiosEspacio);
    const Vec2 caja = EnPantalla(Caja());
    // Two points 200 pixels away from the box, then the cat. None may pay, and none may hide the
    // box.
    const Vec2 junto[] = {{caja.x + 200, caja.y}, {caja.x, caja.y - 200}, EnPantalla(*gato)};
    for (Vec2 p : junto) {
        Toque(p);
        EXPECT_EQ(Monedas(), antes) << p.x << " " << p.y;
        EXPECT_TRUE(Caja().activeSelf()) << p.x << " " << p.y;
    }
    const int monedasSonadas = Sonidos("coins");
    // The screen position is worked out again because the box may have flown on since the one
    // saved above.
    Toque(EnPantalla(Caja()));
    const double premio = Monedas() - antes;
    EXPECT_TRUE(premio == 100 || premio == 200 || premio == 300) << premio;
    EXPECT_FALSE(Caja().activeSelf()) << "a tapped box goes at once";
    EXPECT_GT(Sonidos("coins"), monedasSonadas);
    EXPECT_EQ(Texto("MonedasPanel"), "+" + std::to_string(static_cast<int>(premio)));
    // Tries both the place saved earlier and the place where the hidden box now stands.
    Toque(caja);
    Toque(EnPantalla(Caja()));
    EXPECT_EQ(Monedas() - antes, premio) << "paid once";
}

TEST_F(MysteryBoxTest, APanelOverTheBoxTakesTheTap) {
    Start();
    Frames(2);
    Caja().SetActive(true);
    Caja().GetComponent<MisteryBox>()->EstablecerPosicionVeloidad(0);
    Seconds(6);
    ui().AbrirCatShopContent();
    Frames(20);
    Toque(EnPantalla(Caja()));
    EXPECT_EQ(Monedas(), 0);
    // A tap that got through would have hidden the box, so this catches it even if no coins were
    // paid.
    EXPECT_TRUE(Caja().activeSelf());
}

TEST_F(MysteryBoxTest, TheFourthBoxOffersDiamondsForAnAdAndTheFifthPaysCoinsAgain) {
    // Over many rounds the diamond offer shows each of its amounts; declined, it pays nothing,
    // and accepted, it pays what it showed.
    Start();
    Frames(2);
    std::set<int> vistos;
    double diamantes = 0;
    for (int ronda = 0; ronda < 60; ++ronda) {
        for (int i = 0; i < 3; ++i) {
            const double monedas = Monedas();
            Caja().SetActive(true);
            // Asks for the prize directly, without a flight or a tap, so 240 boxes can be opened
            // quickly.
            recompensas().getRecompenza();
            EXPECT_GT(Monedas(), monedas) << "round " << ronda << ", box " << i + 1;
            EXPECT_FALSE(Activo("PorAdPanel"));
        }
        const double monedas = Monedas();
        Caja().SetActive(true);
        recompensas().getRecompenza();
        EXPECT_EQ(Monedas(), monedas) << "the fourth pays no coins";
        ASSERT_TRUE(Activo("PorAdPanel"));
        EXPECT_EQ(Texto("PorAdPanel/Tarjeta/Titulo"), "Get free diamonds?");
        const int cantidad = std::stoi(Texto("PorAdPanel/Tarjeta/Cantidad"));
        vistos.insert(cantidad);
        const bool acepta = ronda % 4 == 1;  // 15 ads: within the allowance
        Click(acepta ? "AdOfferAcceptButton" : "AdOfferCloseButton");
        Seconds(1);
        // Only accepted offers add to the expected total, so after a declined round the balance
        // must be unchanged.
        if (acepta) diamantes += cantidad;
        EXPECT_EQ(Diamantes(), diamantes) << "round " << ronda;
        EXPECT_FALSE(Activo("PorAdPanel"));
    }
    // Set equality works both ways: no other amount may appear, and each of these must turn up
    // within the 60 rounds.
    EXPECT_EQ(vistos, (std::set<int>{10, 15, 20, 30, 40}));
}

}  // namespace
}  // namespace qm::test
