// The floating-cat minigame, opened from the castle: the start on the first touch, the cat
// following the finger inside the screen, the catch, the balloons, both ways the game ends,
// the result card with its one-time payout, daily task 4 and the spawner's safeguards.

#include <string>
#include <vector>

#include "FloatingCatFixture.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Log.h"

namespace qm::test {
namespace {

TEST_F(FloatingCatTest, NothingFallsAndTheClockStandsStillUntilTheFirstTouch) {
    AbrirMinijuego();
    EXPECT_EQ(engine->activeSceneName(), "MinijuegoGatoFlotador");
    // Three quarters of the 40 on the bar: a clock that was already running would show clearly.
    Seconds(30);
    EXPECT_EQ(ItemsActivos(), 0);
    EXPECT_FLOAT_EQ(barra()._valorActual, 40);
    EXPECT_EQ(TextoDe("SegundosJuego"), "40");
    // Reads true while the first touch is still awaited.
    EXPECT_TRUE(gato().PrimerTouch());
    EXPECT_TRUE(Activo("TapToStart"));

    Empezar();
    EXPECT_FALSE(Activo("TapToStart"));
    // Leaves a tenth of a second beyond the half second before the first coin.
    Seconds(0.6);
    EXPECT_GE(ItemsActivos(), 1) << "the first coin comes half a second after the touch";
    EXPECT_LT(barra()._valorActual, 40);
}

TEST_F(FloatingCatTest, ACatchOfSevenCoinsAndTwoDiamondsIsPaidOnceOnTheWayBackToTheCastle) {
    AbrirMinijuego();
    // Noted on entry, because the castle's credit for time away is worked out from this moment at
    // the end.
    const DateTime entrada = clock.UtcNow();
    db().ActualizarMonedasJugadorById("GoldenCatCoin", 500);
    db().ActualizarMonedasJugadorById("DiamondCatCoin", 7);
    // The exact totals below hold only if nothing but the items dropped by hand reaches the cat.
    SinCaidas();
    Empezar();
    for (int i = 0; i < 7; ++i) SoltarSobreGato(pool().coinPool);
    for (int i = 0; i < 2; ++i) SoltarSobreGato(pool().diamondPool);
    // Seven coins at 20 each make 140, while each diamond counts as 1.
    EXPECT_EQ(gato().monedas, 140);
    EXPECT_EQ(gato().diamantes, 2);
    EXPECT_EQ(TextoDe("Monedas/Texto"), "140");
    EXPECT_EQ(TextoDe("Diamantes/Texto"), "2");
    EXPECT_EQ(ItemsActivos(), 0) << "what the cat catches goes back to the pool";
    EXPECT_EQ(Sonidos("coins"), 7);
    EXPECT_EQ(Sonidos("diamante"), 2);

    // One second past the 40 on the bar, so the game ends by time with the balloons untouched.
    Seconds(41);
    ASSERT_TRUE(Activo("RecompenzasPanel"));
    EXPECT_EQ(TextoDe("FilaMonedas/Ganado"), "140");
    EXPECT_EQ(TextoDe("FilaDiamantes/Ganado"), "2");
    EXPECT_EQ(TextoDe("FilaMonedasSaldo/Saldo"), "500.00");
    EXPECT_EQ(TextoDe("FilaDiamantesSaldo/Saldo"), "7");
    EXPECT_EQ(db().ObtenerMonedasJugadorById("GoldenCatCoin"), 500) << "nothing paid yet";

    Tocar("MinigameExitButton");
    // The second tap comes before the payment has gone through, the moment when a double payout
    // could happen.
    Tocar("MinigameExitButton");
    EXPECT_EQ(TextoDe("FilaMonedas/Ganado"), "");
    EXPECT_FALSE(engine->Find("MinigameExitButton")->GetComponent<Button>()->enabled());
    Seconds(0.5);
    // 500 + 140 coins, and 7 + 2 diamonds on the next line. The scene is still the minigame's, so
    // the payment comes before the change of scene.
    EXPECT_EQ(db().ObtenerMonedasJugadorById("GoldenCatCoin"), 640);
    EXPECT_EQ(db().ObtenerMonedasJugadorById("DiamondCatCoin"), 9);
    EXPECT_EQ(TextoDe("FilaMonedasSaldo/Saldo"), "640.00");
    EXPECT_EQ(TextoDe("FilaDiamantesSaldo/Saldo"), "9");
    EXPECT_EQ(engine->activeSceneIndex(), 2);

    Seconds(1.6);
    ASSERT_EQ(engine->activeSceneIndex(), 1);
    // The castle also credits the minutes spent in the minigame, as for any time away (the
    // last-login time is kept to the second).
    const double minutos = clock.UtcNow().SecondsSince(entrada) / 60;
    // A fifth of the best cat's gain for each minute away; 90 seconds would add 0.3 of that gain.
    const double fuera = db().ObtenerGananciaGatoById(db().ObtenerIdGatoMaximo()) / 5 * minutos;
    // Paying twice would give 780 plus the time credit, far outside the tolerance.
    EXPECT_NEAR(db().ObtenerMonedasJugadorById("GoldenCatCoin"), 640 + fuera, 0.005) << "paid once";
    // Diamonds earn nothing for time away, so this is exact; a second payout would make it 11.
    EXPECT_EQ(db().ObtenerMonedasJugadorById("DiamondCatCoin"), 9);
    EXPECT_EQ(TextOf("DiamondsText"), "9");
}

// The limits are mirror images, 2.8125 units either side of zero, and they apply to the collider's
// bounds, not the object's position.
TEST_F(FloatingCatTest, TheCatStopsWhereItsColliderMeetsTheScreenEdge) {
    AbrirMinijuego();
    SinCaidas();
    const float y = gato().object().position().y;
    const auto* collider = gato().GetComponent<Collider2D>();
    Mantener({1079, 1500}, 3);
    EXPECT_NEAR(collider->bounds().max().x, 2.8125f, 1e-4f);
    EXPECT_FLOAT_EQ(gato().object().position().y, y) << "the cat moves sideways only";
    Mantener({0, 1500}, 3);
    EXPECT_NEAR(collider->bounds().min().x, -2.8125f, 1e-4f);
    // Far beyond the edge: a finger of a wider window, or a scripted point off the frame.
    Mantener({5000, 1500}, 3);
    // The same limit as for a finger at the edge, so the target is clamped however far out the
    // finger is.
    EXPECT_NEAR(collider->bounds().max().x, 2.8125f, 1e-4f);
}

TEST_F(FloatingCatTest, AFlameDuringAPopHitsTheFadingBalloonAndCostsNoOther) {
    AbrirMinijuego();
    SinCaidas();
    Empezar();
    SoltarSobreGato(pool().flamePool);
    // Kept as a pointer so that this same balloon can be checked after it has gone inactive.
    SceneObject* primero = gato().listaGlobos[0].get();
    EXPECT_TRUE(primero->GetComponent<Animator>()->IsInState("isDestroyed"));
    // Few enough frames that the pop is still playing when the second flame lands.
    Frames(6);
    SoltarSobreGato(pool().flamePool);
    EXPECT_EQ(GlobosActivos(), 3) << "the first balloon is still fading";
    Seconds(0.3);
    // Two flames have landed but only one of the three balloons is gone, because the second struck
    // the one already fading.
    EXPECT_EQ(GlobosActivos(), 2);
    EXPECT_FALSE(primero->activeSelf());
    EXPECT_TRUE(gato().ActiveGameplay);

    SoltarSobreGato(pool().flamePool);
    Seconds(0.3);
    EXPECT_EQ(GlobosActivos(), 1) << "a later flame takes the next balloon";
    EXPECT_FALSE(gato().listaGlobos[1]->activeSelf());
}

TEST_F(FloatingCatTest, TheLastBalloonEndsTheGameAtOnceAndStopsTheClock) {
    AbrirMinijuego();
    SinCaidas();
    Empezar();
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        SoltarSobreGato(pool().flamePool);
        // Lets each pop finish; otherwise the next flame would hit the fading balloon and the
        // third would not be the last.
        Seconds(0.3);
    }
    EXPECT_TRUE(gato().ActiveGameplay);
    SoltarSobreGato(pool().flamePool);
    // Checked with no wait after the flame, so the end must come with the hit itself and not when
    // the pop is over.
    EXPECT_FALSE(gato().ActiveGameplay);
    EXPECT_TRUE(Activo("RecompenzasPanel"));
    EXPECT_TRUE(log.Contains("GameOver"));
    // Far outside the visible strip, which ends at 2.8125, so the cat is off the screen behind the
    // card.
    EXPECT_EQ(gato().object().position(), (Vec3{50, 50, 10}));
    EXPECT_EQ(ItemsActivos(), 0);
    EXPECT_EQ(Sonidos("surprise"), 1);
    const float quedan = barra()._valorActual;
    EXPECT_GT(quedan, 30) << "time was left";
    // Long enough for a running clock or spawner to show itself; both the bar and the item count
    // must stay put.
    Seconds(3);
    EXPECT_FLOAT_EQ(barra()._valorActual, quedan);
    EXPECT_EQ(ItemsActivos(), 0) << "nothing falls once the game is over";
}

TEST_F(FloatingCatTest, TheTimeLimitShowsTheCatchWhileBalloonsRemain) {
    AbrirMinijuego();
    SinCaidas();
    Empezar();
    SoltarSobreGato(pool().coinPool);
    // Started before the limit is reached, so that the closing line falls inside the capture.
    LogCapture log;
    Seconds(39);
    EXPECT_FALSE(Activo("RecompenzasPanel"));
    // Brings the total to about 40.5 seconds, just over the limit, after the check at 39 found no
    // card.
    Seconds(1.5);
    ASSERT_TRUE(Activo("RecompenzasPanel"));
    EXPECT_EQ(GlobosActivos(), 3);
    EXPECT_EQ(TextoDe("FilaMonedas/Ganado"), "20");
    EXPECT_EQ(TextoDe("FilaDiamantes/Ganado"), "0");
    EXPECT_EQ(TextoDe("SegundosJuego"), "0");
    // Gives a repeated ending time to appear before the lines are counted.
    Seconds(3);
    int finales = 0;
    // Adds 1 for each line whose whole text is GameOver; a longer line containing the word does
    // not count.
    for (const LogLine& l : log.Lines()) finales += l.text == "GameOver";
    EXPECT_EQ(finales, 1) << "the limit is reported once";
}

TEST_F(FloatingCatTest, TheBalancesOnTheResultCard) {
    struct Caso {
        double diamantes;
        const char* textoDiamantes;
        double monedas;
        const char* textoMonedas;
    };
    // Coins carry two decimals at every size, while diamonds stay whole up to and including 1000.
    // From 1001 they are shortened too: 1001 / 1000 rounds to 1.00K, and 2500000 / 1000000 gives
    // 2.50M.
    const Caso casos[] = {
        {1000, "1000", 999, "999.00"},
        {1001, "1.00K", 1500, "1.50K"},
        {0, "0", 2500000, "2.50M"},
    };
    AbrirMinijuego();
    for (const Caso& c : casos) {
        db().ActualizarMonedasJugadorById("DiamondCatCoin", c.diamantes);
        db().ActualizarMonedasJugadorById("GoldenCatCoin", c.monedas);
        // Zero winnings leave only the balances to check. The call follows both updates, so the
        // card must pick up the new values each time it is shown.
        panel().FinalizarGameplayMinijuego(0, 0);
        EXPECT_EQ(TextoDe("FilaDiamantesSaldo/Saldo"), c.textoDiamantes) << c.diamantes;
        EXPECT_EQ(TextoDe("FilaMonedasSaldo/Saldo"), c.textoMonedas) << c.monedas;
    }
}

TEST_F(FloatingCatTest, DailyTaskFourCountsAFinishedGameOnlyWhileOpen) {
    struct Caso {
        int progreso;
        bool reclamado;
        int despues;
    };
    // An open task at 0 goes to 1, one already at 1 stays there, and a claimed one is left at 0.
    const Caso casos[] = {{0, false, 1}, {1, false, 1}, {0, true, 0}};
    for (const Caso& c : casos) {
        AbrirMinijuego();
        // Set once the minigame is open but before it ends, since it is the finish that counts
        // towards the task.
        Sql("UPDATE DailyTask SET progresoActual = " + std::to_string(c.progreso) +
            ", reclamado = " + (c.reclamado ? "1" : "0") + " WHERE idDailyTask = 4");
        SinCaidas();
        Empezar();
        Seconds(41);
        ASSERT_TRUE(Activo("RecompenzasPanel"));
        EXPECT_EQ(ProgresoTarea(4), c.despues) << c.progreso << " " << c.reclamado;
        // Closes this round so that the next case opens the minigame afresh.
        Quit();
    }
}

TEST_F(FloatingCatTest, TheSpawnerSkipsWhatItCannotPlaceAndGoesOn) {
    AbrirMinijuego();
    // Something across the whole spawn line: no column is ever free.
    SceneObject& tapa = engine->CreateObject("Tapa");
    tapa.setLocalPosition({0, 5.5f, 0});
    // Centred at height 5.5, the box spans -10 to 10 across and 4.5 to 6.5 in height, far wider
    // than the visible strip.
    tapa.AddComponent<BoxCollider2D>().setSize({20, 2});
    Empezar();
    Seconds(4);
    EXPECT_EQ(ItemsActivos(), 0);
    // Rules out the other reason for an empty screen, a game that has already ended.
    EXPECT_EQ(gato().ActiveGameplay, true);
    tapa.SetActive(false);
    Seconds(3);
    EXPECT_GE(ItemsActivos(), 1) << "the sequences kept running";

    // Every coin in use: the coin sequence finds none and still goes on.
    for (const auto& h : pool().coinPool) {
        // Far above the cat, so the coins are in use without being caught.
        h->setPosition({0, 200, 0});
        h->SetActive(true);
    }
    const float periodo = spawner().coinSpawnTime;
    Seconds(4);
    // The wait between coins shrinks with each step, so a lower value proves the sequence ran
    // although it had nothing to drop.
    EXPECT_LT(spawner().coinSpawnTime, periodo) << "its steps go on without a coin";
    pool().coinPool[0]->SetActive(false);
    Seconds(3);
    // It was parked at 200, so a height below 5.6 means it was taken from the pool and placed at
    // the spawn line again.
    EXPECT_LT(pool().coinPool[0]->position().y, 5.6f) << "the freed coin falls again";
}

TEST_F(FloatingCatTest, CoinsAndFlamesComeFasterAndDiamondsSlower) {
    AbrirMinijuego();
    // With no collider there are no hits, so flames cannot use up the balloons and end the game
    // early.
    gato().GetComponent<Collider2D>()->setEnabled(false);  // nothing hits: the game runs out
    Empezar();
    // One second short of the limit, so the waits have had almost the whole game to change and
    // play is still going on.
    Seconds(39);
    ASSERT_TRUE(gato().ActiveGameplay);
    // These values are waits between drops, so a smaller one means faster. The tolerance allows
    // for float rounding.
    EXPECT_NEAR(spawner().coinSpawnTime, 0.7f, 1e-4f);
    EXPECT_NEAR(spawner().flameSpawnTime, 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(spawner().diamondSpawnTime, 5);
}

}  // namespace
}  // namespace qm::test
