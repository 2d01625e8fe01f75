// The bubble minigame, opened from the castle: deals that grow up to eleven cycles with a
// new target each time, right and wrong taps, the reward bar and its gifts, the end of the
// time, the one-time payout or a new game, and the touches that are not bubble taps.

#include <map>
#include <string>
#include <vector>

#include "BubblesFixture.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

namespace qm::test {
namespace {

// Plays the bubble scene with simulated touches and reads the outcome from the bubbles on screen,
// the spawner, the reward bar, the sounds and the player's diamonds. Pools and limits are changed
// before the game starts. A tap on a target lowers the spawner's count and adds one to the bar,
// and a full bar turns into a gift. With the count at zero the spawner deals again after a short
// wait. When the time runs out, the gifts become the reward on the result card, paid on the way
// back or given up for a new game.
TEST_F(BubblesTest, DealsGrowByACycleUpToElevenWithThreeKindsAndTheirTargets) {
    AbrirMinijuego();
    EXPECT_EQ(engine->activeSceneName(), "Minijuego_burbujas");
    const size_t tipos = spawner()._burbujasSpawnPool.size();
    ASSERT_GE(tipos, 3u);
    Empezar();
    ASSERT_TRUE(juego().GameplayActivo());
    EXPECT_TRUE(tiempo().esminiJuegoBurbujas) << "the time bar serves the bubble game";
    // The walls' inner faces, from the layout: every bubble of every deal stays inside.
    const float izquierda = engine->Find("LimiteIzquierda")->position().x;
    const float derecha = engine->Find("LimiteDerecha")->position().x;
    const float abajo = engine->Find("LimiteAbajo")->position().y;
    const float arriba = engine->Find("LimiteArriba")->position().y;
    for (int trato = 1; trato <= 12; ++trato) {
        // A deal holds one bubble of each of three kinds per cycle: deal 3 has 3 cycles and 9
        // bubbles, deal 11 has 11 and 33. Deal 12 is there to show that the growth stops, since it
        // still expects 11.
        const int ciclos = std::min(trato, 11);
        std::map<std::string, int> porTipo;
        for (SceneObject* b : Burbujas()) {
            ++porTipo[Dibujo(b)];
            const Vec3 p = b->position();
            EXPECT_TRUE(p.x > izquierda && p.x < derecha && p.y > abajo && p.y < arriba)
                << b->name() << " outside the walls in deal " << trato;
        }
        EXPECT_EQ(porTipo.size(), 3u) << "deal " << trato;
        for (const auto& [dibujo, n] : porTipo) EXPECT_EQ(n, ciclos) << dibujo << " " << trato;
        EXPECT_EQ(spawner().CantidadObjetivosActuales(), ciclos) << "deal " << trato;
        EXPECT_EQ(static_cast<int>(Burbujas(true).size()), ciclos) << "deal " << trato;
        // "Bubble_<kind>_<cycle>": one name a bubble, and the kind in the name says its picture.
        std::map<std::string, std::string> dibujoDe;
        std::map<std::string, int> nombres;
        for (SceneObject* b : Burbujas()) {
            const std::string& nombre = b->name();
            ++nombres[nombre];
            // The last underscore is the cut, so a kind may hold underscores itself. In
            // "Bubble_A_b_2" the cut is at 10, the kind is the 3 characters from 7 on, "A_b", and
            // the cycle is 2.
            const size_t corte = nombre.rfind('_');
            // A backward search that starts at index 0 can match nowhere but at the front, so this
            // tests the prefix. It asserts because the substr from 7 below counts on those seven
            // characters.
            ASSERT_EQ(nombre.rfind("Bubble_", 0), 0u) << nombre;
            EXPECT_LT(std::stoi(nombre.substr(corte + 1)), ciclos) << nombre;
            const std::string tipo = nombre.substr(7, corte - 7);
            if (!dibujoDe.count(tipo)) dibujoDe[tipo] = Dibujo(b);
            EXPECT_EQ(dibujoDe[tipo], Dibujo(b)) << nombre;
        }
        for (const auto& [nombre, n] : nombres) EXPECT_EQ(n, 1) << nombre;
        VaciarTrato();
    }
    EXPECT_EQ(spawner()._burbujasSpawnPool.size(), tipos) << "choosing kinds leaves the pool";
    EXPECT_TRUE(juego().GameplayActivo()) << "77 pops take well under the time";
}

TEST_F(BubblesTest, TwoTemplatesMakeDealsOfTwoKinds) {
    AbrirMinijuego();
    std::vector<const Template*> dos(spawner()._burbujasSpawnPool.begin(),
                                     spawner()._burbujasSpawnPool.begin() + 2);
    // The pool is replaced before the game starts, so that the first deal already draws from the
    // two templates.
    spawner().EstablecerBurbujasSpawnPool(dos);
    Empezar();
    for (int trato = 1; trato <= 3; ++trato) {
        std::map<std::string, int> porTipo;
        for (SceneObject* b : Burbujas()) ++porTipo[Dibujo(b)];
        EXPECT_EQ(porTipo.size(), 2u);
        EXPECT_EQ(Burbujas().size(), 2u * trato);
        VaciarTrato();
    }
}

TEST_F(BubblesTest, TheLastTargetClearsTheDealAndDealsAgainAFifthOfASecondLater) {
    AbrirMinijuego();
    Empezar();
    ASSERT_EQ(Burbujas().size(), 3u);
    SceneObject* objetivo = Burbujas(true).front();
    TocarBurbuja(objetivo);
    EXPECT_EQ(spawner().CantidadObjetivosActuales(), 0);
    EXPECT_EQ(Sonidos("burbuja_correcta"), 1);
    EXPECT_EQ(Burbujas(false).size(), 2u) << "the others wait for the new deal";
    EXPECT_TRUE(objetivo->GetComponentInChildren<Animator>()->IsInState("reventar"));
    // Six frames are enough for the popped bubble to go but not for the new deal to come: the two
    // wrong bubbles are left.
    Frames(6);
    EXPECT_EQ(Burbujas().size(), 2u);
    // The rest of the wait passes and deal 2 replaces them: 2 cycles of 3 kinds make 6 bubbles, 2
    // of them targets. A total of 8 would mean that the old ones stayed.
    Seconds(0.15);
    EXPECT_EQ(Burbujas().size(), 6u);
    EXPECT_EQ(Burbujas(true).size(), 2u);
    EXPECT_EQ(spawner().CantidadObjetivosActuales(), 2);
}

TEST_F(BubblesTest, AWrongBubbleOnlyShakes) {
    AbrirMinijuego();
    Empezar();
    SceneObject* otra = Burbujas(false).front();
    TocarBurbuja(otra);
    Frames(2);
    EXPECT_EQ(spawner().CantidadObjetivosActuales(), 1);
    EXPECT_FLOAT_EQ(regalos()._valorActual, 0);
    EXPECT_EQ(Burbujas().size(), 3u);
    EXPECT_TRUE(otra->GetComponentInChildren<Animator>()->IsInState("erronea"));
    EXPECT_EQ(Sonidos("burbuja_erronea"), 1);
    EXPECT_EQ(Sonidos("burbuja_correcta"), 0);
}

TEST_F(BubblesTest, ASecondTapDuringThePopCountsNothing) {
    AbrirMinijuego();
    Empezar();
    // Deal 2 is needed here: with two targets, one pop leaves the deal running, and a tap counted
    // twice would show as a count of 0 instead of 1.
    VaciarTrato();
    ASSERT_EQ(spawner().CantidadObjetivosActuales(), 2);
    SceneObject* primera = Burbujas(true).front();
    // The spot is kept from before the first tap, so both taps land in the same place while the
    // bubble pops.
    const Vec2 donde = EnPantalla(*primera);
    TocarEn(donde);
    TocarEn(donde);
    EXPECT_EQ(spawner().CantidadObjetivosActuales(), 1);
    EXPECT_FLOAT_EQ(regalos()._valorActual, 2) << "the first pop of deal 1 and this one";
    // Longer than the wait before a new deal, so one set off by the double tap would have come by
    // now. The 6 bubbles of deal 2 less the popped one are 5.
    Seconds(0.3);
    EXPECT_EQ(Burbujas().size(), 5u) << "no new deal while a target is left";
    TocarBurbuja(Burbujas(true).front());
    Seconds(0.25);
    EXPECT_EQ(Burbujas().size(), 9u);
}

TEST_F(BubblesTest, TheRewardBarPaysAGiftEachTimeItIsFullUpToTheMost) {
    AbrirMinijuego();
    regalos()._cantidadRecompenzasMaximas = 2;
    Empezar();
    // The bar is fed directly, without bubbles, to 4 of the 5 points a gift takes: a fill of 0.8.
    for (int i = 0; i < 4; ++i) regalos().SumarProgresoRecompenza(1);
    Frames(2);
    EXPECT_NEAR(regalos()._mascara->fillAmount(), 0.8f, 1e-5f);
    EXPECT_EQ(TextoDe("BarraRegalos/Regalo/Cuenta/Texto"), "0");
    TocarBurbuja(Burbujas(true).front());  // the fifth
    Frames(2);
    EXPECT_EQ(regalos().ObtenerCantidadRecompenzas(), 1);
    EXPECT_FLOAT_EQ(regalos()._valorActual, 0);
    EXPECT_FLOAT_EQ(regalos()._mascara->fillAmount(), 0) << "the bar shows empty at once";
    EXPECT_TRUE(Activo("ImgRegalo"));
    EXPECT_TRUE(Activo("TxtRegalo"));
    EXPECT_EQ(Sonidos("surprise"), 1);
    EXPECT_EQ(Sonidos("regalo"), 1);
    Seconds(0.6);
    EXPECT_FALSE(Activo("ImgRegalo"));

    // Two pops between fixed steps carry the bar past its top: still a gift, from empty again.
    regalos().SumarProgresoRecompenza(4);
    // 4 + 2 is 6, one past the top. The extra point is dropped, not carried over, so the value
    // ends at 0 and not at 1.
    regalos().SumarProgresoRecompenza(2);
    Frames(2);
    EXPECT_EQ(regalos().ObtenerCantidadRecompenzas(), 2);
    EXPECT_FLOAT_EQ(regalos()._valorActual, 0);

    // The most gifts a game can earn: the bar stays full and earns nothing more.
    for (int i = 0; i < 5; ++i) regalos().SumarProgresoRecompenza(1);
    // With both gifts earned, five more points fill the bar again, but it is not emptied and the
    // count stays at 2.
    Seconds(0.5);
    EXPECT_EQ(regalos().ObtenerCantidadRecompenzas(), 2);
    EXPECT_FLOAT_EQ(regalos()._mascara->fillAmount(), 1);
}

TEST_F(BubblesTest, AGameOfThreeGiftsPaysThreeDiamondsOnceOnTheWayBack) {
    AbrirMinijuego();
    // A balance other than zero tells adding from setting: 7 and three gifts must give 10, not 3.
    db().ActualizarMonedasJugadorById("DiamondCatCoin", 7);
    Empezar();
    for (int i = 0; i < 3; ++i) Regalo();
    ASSERT_EQ(regalos().ObtenerCantidadRecompenzas(), 3);
    Seconds(46);
    ASSERT_FALSE(juego().GameplayActivo());
    EXPECT_TRUE(Activo("RecompenzasPanel"));
    EXPECT_EQ(TextoDe("RecompenzasText"), "x 3");
    EXPECT_EQ(juego().CantidadRewards(), 3);
    EXPECT_EQ(regalos().ObtenerCantidadRecompenzas(), 3) << "the end leaves the count alone";
    EXPECT_FALSE(spawner().object().activeSelf()) << "the bubbles are hidden";
    // The card shows the reward, but the balance stays at 7 until the player leaves.
    EXPECT_EQ(TextoDe("DiamantesText"), "7");
    EXPECT_EQ(ProgresoTarea(4), 1);
    EXPECT_EQ(TextoDe("SegundosJuego"), "0");

    // A touch behind the card deals nothing.
    TocarEn({540, 1700});
    EXPECT_FALSE(juego().GameplayActivo());

    Tocar("MinigameExitButton");
    // A second payout from this press would end at 13.
    Tocar("MinigameExitButton");
    Tocar("BubblesRestartButton");  // the payout has begun: no new game now
    EXPECT_EQ(TextoDe("RecompenzasText"), "");
    Seconds(0.7);
    EXPECT_EQ(db().ObtenerMonedasJugadorById("DiamondCatCoin"), 10);
    EXPECT_EQ(TextoDe("DiamantesText"), "10");
    Seconds(1.5);
    ASSERT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(db().ObtenerMonedasJugadorById("DiamondCatCoin"), 10) << "paid once";
    EXPECT_EQ(TextOf("DiamondsText"), "10");
}

TEST_F(BubblesTest, ANewGameFromTheResultCardPaysNothingAndStartsOver) {
    AbrirMinijuego();
    Empezar();
    Regalo();
    Seconds(46);
    ASSERT_TRUE(Activo("RecompenzasPanel"));
    Tocar("BubblesRestartButton");
    Tocar("MinigameExitButton");  // the new game is chosen: the way back does nothing now
    Seconds(0.6);
    ASSERT_EQ(engine->activeSceneIndex(), 3);
    EXPECT_TRUE(Activo("BubblesStartButton")) << "the scene starts over";
    EXPECT_EQ(regalos().ObtenerCantidadRecompenzas(), 0);
    Seconds(2);
    EXPECT_EQ(engine->activeSceneIndex(), 3);
    // The gift earned before the restart is given up: neither button paid for it.
    EXPECT_EQ(db().ObtenerMonedasJugadorById("DiamondCatCoin"), 0);
}

TEST_F(BubblesTest, TouchesOnButtonsAreNeverBubbleTaps) {
    AbrirMinijuego();
    Tocar("BubblesStartButton");
    Frames(1);
    EXPECT_FALSE(juego().GameplayActivo()) << "the start button's press is not the first touch";
    EXPECT_TRUE(Activo("TapToStart"));
    TocarEn(kVacio);
    EXPECT_TRUE(juego().GameplayActivo()) << "the touch after it is";
    EXPECT_FALSE(Activo("TapToStart"));

    // A button over a target bubble takes the touch.
    SceneObject* objetivo = Burbujas(true).front();
    const Vec2 donde = EnPantalla(*objetivo);
    SceneObject& boton = engine->CreateObject("Boton", engine->Find("Canvas"));
    // The corner lies half the size before the touch. For a touch at (500, 800) the offset is
    // (400, -700), and 200 by 200 from there covers x 400 to 600 and y 700 to 900.
    boton.AddComponent<RectTransform>().Place({0, 1}, {donde.x - 100, -(donde.y - 100)},
                                              {200, 200});
    boton.AddComponent<Image>();
    int clics = 0;
    boton.AddComponent<Button>().onClick().AddListener([&clics] { ++clics; });
    Frames(1);  // laid out; the bubble moves a few pixels at most, still under the button
    TocarEn(donde);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(spawner().CantidadObjetivosActuales(), 1);
    EXPECT_EQ(Sonidos("burbuja_correcta") + Sonidos("burbuja_erronea"), 0);
}

TEST_F(BubblesTest, AWallWithAPictureBelowItIsNoBubble) {
    AbrirMinijuego();
    Empezar();
    SceneObject* pared = engine->Find("LimiteIzquierda");
    // A wall dressed with the target's own picture.
    SceneObject& adorno = engine->CreateObject("Adorno", pared);
    // A bubble carries its picture on its first child, so the wall gets a child with the same
    // sprite: the picture alone must not make a bubble of it.
    adorno.AddComponent<Image>().setSprite(
        Burbujas(true).front()->children().front()->GetComponent<Image>()->sprite());
    TocarEn(EnPantalla(*pared));
    // More frames than a popped bubble takes to go, so a wall taken for a bubble would be
    // destroyed by now.
    Frames(15);
    EXPECT_FALSE(pared->destroyed());
    EXPECT_EQ(spawner().CantidadObjetivosActuales(), 1);
    EXPECT_FLOAT_EQ(regalos()._valorActual, 0);
    EXPECT_EQ(Sonidos("burbuja_correcta") + Sonidos("burbuja_erronea"), 0);
}

}  // namespace
}  // namespace qm::test
