// The daily login reward: the eight-day cycle on UTC days, the stamps, the plain claim and the
// claim with an ad, the countdown; through the panel's buttons and the simulated clock.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AdsFixture.h"
#include "engine/Log.h"
#include "progression/DailylogManager.h"

namespace qm::test {
namespace {

// Compares three things that must agree after a claim: the player's balances, the stored key and
// date, and what the panel shows. The key holds the number of the last day claimed, -1 before the
// first claim, so the next offer follows from it and not from how many days went by. Reclamar()
// makes one whole claim and DiaSiguiente() closes the castle, moves the clock and opens it again,
// so tests alternate the two. The countdown tests claim nothing and set the clock directly.
class DailyLogTest : public AdsTest {
protected:
    DailylogManager& manager() { return *DailylogManager::Instance(); }
    void AbrirPanel() {
        ui().AbrirDailyLogContent();
        Frames(20);
    }
    // The stamps shown, by day number.
    std::vector<int> Sellos() {
        // activeSelf() reads the stamp's own flag and not that of its parents, so the list can
        // also be read after Reclamar() has closed the panel.
        std::vector<int> dias;
        for (int i = 1; i <= 8; ++i)
            if (SceneObject* sello = Buscar("Dia_" + std::to_string(i) + "/Sello");
                sello && sello->activeSelf())
                dias.push_back(i);
        return dias;
    }
    // Either button is enough for true, so a false result means that both are gone.
    bool Botones() { return Activo("DailyRewardClaimButton") || Activo("DailyRewardAdButton"); }
    // Opens the castle on the next UTC day (ten in the morning), as a player would.
    void DiaSiguiente(int dias = 1) {
        // The clock moves while the castle is closed, and by whole days, so the hour stays the
        // same: 1 March at 10:00 with dias = 7 becomes 8 March at 10:00.
        Quit();
        clock.Advance(dias * 86400.0);
        Start();
    }
    // Claims through the panel; returns what it paid, in coins and in diamonds.
    std::pair<double, double> Reclamar() {
        AbrirPanel();
        // Both balances are read before the click, because the claim credits at once. The
        // differences show which currency a day pays, and that the other one did not move.
        const double monedas = Monedas(), diamantes = Diamantes();
        Click("DailyRewardClaimButton");
        Seconds(1);
        ui().CerrarDailyLogContent();
        Seconds(0.6);
        return {Monedas() - monedas, Diamantes() - diamantes};
    }
    // The default of -99 tells a key that was never written from the -1 stored for "never
    // claimed".
    int Clave() { return static_cast<int>(engine->preferences().GetInt("dailyLogKey", -99)); }
};

TEST_F(DailyLogTest, TheFirstStartOffersDayOneAndItsClaimIsStampedAndStored) {
    Start();
    EXPECT_EQ(Clave(), -1) << "stored as never claimed";
    AbrirPanel();
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(Texto("Dia_" + std::to_string(i) + "/Titulo"), "Day " + std::to_string(i));
    }
    EXPECT_EQ(Texto("Dia_1/Amount Text"), "2000");
    EXPECT_EQ(Texto("Dia_8/Amount Text"), "500");
    EXPECT_EQ(Texto("DailyLogContent/Titulo/Texto"), "Daily reward");
    EXPECT_TRUE(Sellos().empty());
    EXPECT_TRUE(Activo("DailyRewardClaimButton"));
    EXPECT_TRUE(Activo("DailyRewardAdButton"));
    EXPECT_EQ(Texto("DailyRewardClaimButton/Texto"), "+2000");

    // Sounds are counted from here, so that only the one made by the click is checked.
    const int sellos = Sonidos("sello");
    Click("DailyRewardClaimButton");
    EXPECT_EQ(Sonidos("sello"), sellos + 1);
    EXPECT_EQ(Monedas(), 2000) << "credited at once";
    EXPECT_EQ(Clave(), 1);
    // The stored date is midnight of the UTC day of the claim, not the moment of the click, so a
    // later start compares days and not hours.
    EXPECT_EQ(datos().obtenerFechaDailyLog(),
              DateTime::FromParts(2026, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Sellos(), std::vector<int>{1});
    EXPECT_FALSE(Activo("DailyRewardButton")) << "the shortcut goes";
    EXPECT_FALSE(engine->Find("DailyRewardClaimButton")->GetComponent<Button>()->interactable());
    // The two waits fall on either side of the half second: 0.45 s after the click the text is
    // still the old one, and at 0.55 s it shows the new total. The balance itself was already 2000
    // at the click.
    Seconds(0.45);
    EXPECT_EQ(TextOf("CoinsText"), "0.00") << "the coin text rises after half a second";
    Seconds(0.1);
    EXPECT_EQ(TextOf("CoinsText"), "2.00K");
    EXPECT_FALSE(Botones()) << "the buttons went 0.3 s after the claim";

    // A second press (as the disabled button would allow through code) only plays the stamp.
    manager().reclamarRewardDiaria();
    EXPECT_EQ(Monedas(), 2000);
    EXPECT_EQ(Clave(), 1);
}

TEST_F(DailyLogTest, ARestartOnTheSameDayShowsTheStampAndNoOffer) {
    Start();
    Reclamar();
    clock.Advance(13 * 3600);  // 23:00 UTC, still the same day
    Restart();
    AbrirPanel();
    EXPECT_EQ(Sellos(), std::vector<int>{1});
    EXPECT_FALSE(Botones());
    EXPECT_FALSE(engine->Find("DailyRewardButton", true)->activeSelf());
    // The manager must agree with the panel: hiding the buttons alone would still leave a reward
    // that code could claim.
    EXPECT_FALSE(manager().reclamarReward);
}

TEST_F(DailyLogTest, AWeekWithoutClaimsLosesNothingAndTheNextClaimPaysDayFour) {
    using Pago = std::pair<double, double>;
    Start();
    EXPECT_EQ(Reclamar(), (Pago{2000, 0}));
    DiaSiguiente();
    EXPECT_EQ(Reclamar(), (Pago{0, 50}));
    DiaSiguiente();
    EXPECT_EQ(Reclamar(), (Pago{10000, 0}));
    // Seven days pass after the claim of day 3. The cycle counts claims, so day 4 comes next with
    // its 100 diamonds, and the three stamps stay.
    DiaSiguiente(7);
    AbrirPanel();
    EXPECT_EQ(Sellos(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Botones());
    EXPECT_EQ(Reclamar(), (Pago{0, 100}));
    EXPECT_EQ(Clave(), 4);
    EXPECT_EQ(Sellos(), (std::vector<int>{1, 2, 3, 4}));
    // 50 from day 2 and 100 from day 4; days 1 and 3 paid coins.
    EXPECT_EQ(TextOf("DiamondsText"), "150");
}

TEST_F(DailyLogTest, AfterDayEightTheCycleStartsAgainWithNoStamps) {
    using Pago = std::pair<double, double>;
    // Pairs of coins and diamonds, with day n at index n - 1: odd days pay coins and even days pay
    // diamonds.
    const Pago ciclo[] = {{2000, 0},  {0, 50},  {10000, 0}, {0, 100},
                          {15000, 0}, {0, 300}, {20000, 0}, {0, 500}};
    Start();
    for (int dia = 1; dia <= 8; ++dia) {
        // Day 1 is claimed on the day of the first start, so eight claims need only seven moves of
        // the clock.
        if (dia > 1) DiaSiguiente();
        EXPECT_EQ(Reclamar(), ciclo[dia - 1]) << "day " << dia;
    }
    EXPECT_EQ(Clave(), 8);
    EXPECT_EQ(Sellos().size(), 8u);
    // The key stays at 8 with all its stamps for the rest of that day. The wrap to day 1 shows on
    // the next UTC day, and the claim then stores 1.
    DiaSiguiente();
    AbrirPanel();
    EXPECT_TRUE(Sellos().empty());
    EXPECT_EQ(Texto("DailyRewardClaimButton/Texto"), "+2000");
    EXPECT_EQ(Reclamar(), (Pago{2000, 0}));
    EXPECT_EQ(Clave(), 1);
}

TEST_F(DailyLogTest, AStoredDayOutsideTheCycleOffersDayOneTheNextDay) {
    // The preferences come from the player's device or from an imported save file.
    for (const int guardado : {-3, 9}) {
        Start();
        Reclamar();
        // Set after the claim, which stores 1 itself, and before DiaSiguiente(), whose Start() is
        // the one that must meet the bad key. It is cleared afterwards so that no later start
        // writes the key again.
        beforeLoad = [guardado](Engine& e) { e.preferences().SetInt("dailyLogKey", guardado); };
        DiaSiguiente();
        beforeLoad = nullptr;
        AbrirPanel();
        EXPECT_EQ(Texto("DailyRewardClaimButton/Texto"), "+2000") << guardado;
        EXPECT_TRUE(Sellos().empty()) << guardado;
        EXPECT_EQ(Reclamar(), (std::pair<double, double>{2000, 0})) << guardado;
        EXPECT_EQ(Clave(), 1) << guardado;
        Quit();
        // With its data folder emptied, the second value begins from a first run too, and its
        // first claim is day 1 again.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
}

TEST_F(DailyLogTest, TheClaimWithAnAdPaysAtOnceAndAWatchedAdPaysItAgain) {
    // The day's reward is 50 diamonds. Without an ad the total stays at 50; a watched ad adds the
    // same 50 again, which gives 100.
    const struct {
        const char* nombre;
        bool relleno;  // an ad loads
        double diamantes;
    } casos[] = {{"no ad loads", false, 50}, {"the ad is watched", true, 100}};
    for (const auto& c : casos) {
        script.fill = c.relleno;
        Start();
        Reclamar();  // day 1, so that day 2 pays diamonds
        DiaSiguiente();
        Frames(2);
        LogCapture log;
        AbrirPanel();
        Click("DailyRewardAdButton");
        EXPECT_EQ(Diamantes(), 50) << c.nombre << ": the day's reward at once";
        Seconds(1);
        EXPECT_EQ(Diamantes(), c.diamantes) << c.nombre;
        // The failure message must show exactly when no ad loads, so one comparison covers both
        // cases.
        EXPECT_EQ(Texto("ConfirmacionPanel") == "Failed to load ad" && Activo("ConfirmacionPanel"),
                  !c.relleno)
            << c.nombre;
        // Being paid twice still uses up one day only: the key goes from 1 to 2 in both cases.
        EXPECT_EQ(Clave(), 2) << c.nombre;

        // Pressed again after the claim: the stamp sound only, and no ad is asked for.
        Seconds(2);
        // The two-second wait lets the first claim's message go away, so a message seen after the
        // second press could only come from that press. Both ad counters are noted for the same
        // reason.
        const int anuncios = datos().obtenerAnuncios();
        const int vistos = ads->shows;
        manager().reclamarRewardDiariaConAd();
        Seconds(1);
        EXPECT_EQ(datos().obtenerAnuncios(), anuncios) << c.nombre;
        EXPECT_EQ(ads->shows, vistos) << c.nombre;
        EXPECT_FALSE(Activo("ConfirmacionPanel")) << c.nombre;
        EXPECT_EQ(Diamantes(), c.diamantes) << c.nombre;
        Quit();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
}

TEST_F(DailyLogTest, TheCountdownShowsTheTimeToTheNextUtcMidnightInAnyTimeZone) {
    // The zone must not change the text. One second before midnight UTC is 13:59:59 at +14:00 and
    // 11:59:59 at -12:00, and both show 00:00:01. A part of a second is dropped, so 1.5 s shows 1,
    // and a negative value lies after midnight: -1 shows 23:59:59.
    const struct {
        int zonaMinutos;
        double segundosAntes;  // before midnight UTC
        const char* texto;
    } casos[] = {{14 * 60, 1, "00:00:01"}, {-12 * 60, 1, "00:00:01"},
                 {0, 1.5, "00:00:01"},     {5 * 60 + 30, 3600, "01:00:00"},
                 {-9 * 60, 0, "00:00:00"}, {-9 * 60, -1, "23:59:59"}};
    for (const auto& c : casos) {
        clock.Set(
            DateTime::FromParts(2026, 3, 2, 0, 0, 0, 0, DateTimeKind::Utc)
                .AddTicks(static_cast<int64_t>(-c.segundosAntes * DateTime::kTicksPerSecond)));
        clock.SetLocalOffsetMinutes(c.zonaMinutos);
        Start();
        // A frame moves the clock by its own length (rounded to whole ticks) before the
        // countdown reads it: set it that much earlier.
        Frames(1);
        clock.Set(DateTime::FromParts(2026, 3, 2, 0, 0, 0, 0, DateTimeKind::Utc)
                      .AddTicks(std::llround(-c.segundosAntes * DateTime::kTicksPerSecond) -
                                std::llround(kFrame * DateTime::kTicksPerSecond)));
        Frames(1);
        EXPECT_EQ(Texto("DailyRewardCountdown/Texto"), c.texto)
            << c.zonaMinutos << " min, " << c.segundosAntes << " s before midnight";
        Quit();
    }
}

TEST_F(DailyLogTest, TheCountdownFollowsEverySecondAndComesBackOverAnotherText) {
    // The step at 9.2 s is the important one: the whole second is still 9, as in the step before,
    // so a label rewritten only when the second changes would keep the foreign text. The last step
    // passes midnight and starts a new day's count.
    const struct {
        double segundosAntes;  // before midnight UTC
        bool otroTexto;        // something else wrote the label since the last frame
        const char* texto;
    } pasos[] = {{10, false, "00:00:10"},
                 {9.5, false, "00:00:09"},
                 {9.2, true, "00:00:09"},
                 {9.1, false, "00:00:09"},
                 {-1, false, "23:59:59"}};
    Start();
    Text* etiqueta = Buscar("DailyRewardCountdown/Texto")->GetComponentInChildren<Text>(true);
    ASSERT_NE(etiqueta, nullptr);
    for (const auto& p : pasos) {
        // Set one frame early, because Frames(1) advances the clock before the label is written.
        // For 9.5 the label then reads the time at 23:59:50.5 and shows 00:00:09.
        clock.Set(DateTime::FromParts(2026, 3, 2, 0, 0, 0, 0, DateTimeKind::Utc)
                      .AddTicks(std::llround(-p.segundosAntes * DateTime::kTicksPerSecond) -
                                std::llround(kFrame * DateTime::kTicksPerSecond)));
        if (p.otroTexto) etiqueta->setText("--");
        Frames(1);
        EXPECT_EQ(etiqueta->text(), p.texto) << p.segundosAntes << " s before midnight";
    }
}

}  // namespace
}  // namespace qm::test
