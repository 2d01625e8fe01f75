// Rewarded ads in the castle: what AdsControl tells RewardedAdsManager, the allowance and its
// lock, and what each offer pays, through the scripted ads service and the simulated clock.

#include <string>

#include "AdsFixture.h"
#include "engine/Log.h"
#include "game/EspaciosManager.h"
#include "persistence/Helper.h"

namespace qm::test {
namespace {

// Follows a rewarded ad from the request to the payment. ShowRewardedAd counts the request and has
// AdsControl show the ad; when a fully watched ad closes, AdsControl reports back and the manager
// pays half a second later. The sixteenth request starts a lock: its local time goes into the
// preferences, and no ad shows until a day has passed. The script's timings are set before Start,
// and the tests then move the clock or the frames on to look at the moments between these steps.
constexpr const char* kFallo = "Failed to load ad";

// The default tells a key that was never written from the value "0", which a fresh install holds
// while no lock runs.
std::string TiempoEspera(Engine& e) {
    return e.preferences().GetString("Tiempo_Espera", "<missing>");
}

// --- AdsControl ---

TEST_F(AdsTest, AWatchedAdPaysOnceAfterItClosesNotWhenTheRewardIsEarned) {
    // Keeps the ad on screen for a second after the reward is earned, so that the two moments can
    // be told apart.
    script.closeSeconds = 1;
    Start();
    Frames(2);
    ASSERT_TRUE(AdsControl::Instance()->rewardedAd->IsLoaded());
    EXPECT_EQ(ads->createdFor, std::vector<std::string>{"unit-test"})
        << "one ad for the unit id of the settings";
    LogCapture log;
    recompensas().ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
    Frames(1);
    EXPECT_TRUE(AdsControl::Instance()->userWatcFullhAd) << "the reward was earned";
    EXPECT_EQ(Pagos(log), 0) << "but the ad is still on screen";
    Seconds(1);
    EXPECT_EQ(Pagos(log), 1) << "paid at the close";
    EXPECT_EQ(ads->createdFor.size(), 2u) << "and a fresh ad requested";
    EXPECT_EQ(Diamantes(), 0) << "the payment waits half a second";
    Seconds(0.5);
    EXPECT_EQ(Diamantes(), 15);
    EXPECT_EQ(Texto("MonedasPanel"), "+15");
    Seconds(3);
    EXPECT_EQ(Pagos(log), 1);
    EXPECT_EQ(Diamantes(), 15);
}

TEST_F(AdsTest, AnAdClosedEarlyPaysNothingAndANewOneIsRequested) {
    script.outcome = ScriptedRewardedAds::Outcome::ClosedEarly;
    script.watchSeconds = 2;
    Start();
    Frames(2);
    LogCapture log;
    recompensas().ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
    Seconds(3);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(Pagos(log), 0);
    EXPECT_EQ(Diamantes(), 0);
    // A closed ad is spent whether it was watched to the end or not, so a second one is created
    // and loaded.
    EXPECT_EQ(ads->createdFor.size(), 2u);
    EXPECT_EQ(ads->loads, 2);
    EXPECT_TRUE(AdsControl::Instance()->rewardedAd->IsLoaded()) << "ready for the next one";
}

TEST_F(AdsTest, AskingTwiceWhileTheAdLoadsSaysSoEachTimeAndRequestsAnotherEachTime) {
    // Far longer than the two requests below take, so both find an ad that is still loading.
    script.loadSeconds = 10;
    Start();
    Frames(2);
    LogCapture log;
    for (int vez = 1; vez <= 2; ++vez) {
        EXPECT_FALSE(Activo("ConfirmacionPanel")) << vez;
        recompensas().ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
        EXPECT_TRUE(Activo("ConfirmacionPanel")) << vez;
        EXPECT_EQ(Texto("ConfirmacionPanel"), kFallo) << vez;
        EXPECT_EQ(ads->createdFor.size(), 1u + vez) << vez << ": the held ad is replaced";
        Seconds(1.6);  // the message closes itself
    }
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(datos().obtenerAnuncios(), 2) << "the requests count even without an ad";
    // Lets the last ad finish loading: a request that failed must not be remembered and paid
    // later.
    Seconds(10);
    EXPECT_EQ(Pagos(log), 0);
    EXPECT_EQ(Diamantes(), 0);
}

TEST_F(AdsTest, OneAdsControlServesTheMinigamesWhereAWatchedAdPaysNothing) {
    Start();
    Frames(2);
    AdsControl* control = AdsControl::Instance();
    engine->LoadScene(2);
    Frames(3);
    ASSERT_EQ(RewardedAdsManager::Instance(), nullptr);
    ASSERT_EQ(AdsControl::Instance(), control) << "it survives the scene load";
    LogCapture log;
    // Called straight on the control, as this scene has no manager to ask for the ad or to take
    // the reward.
    control->UserChoseToWatchAd();
    Frames(3);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_TRUE(log.Contains("the reward is dropped"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    engine->LoadScene(1);
    Frames(3);
    EXPECT_EQ(engine->FindComponents<AdsControl>(true).size(), 1u);
    EXPECT_EQ(AdsControl::Instance(), control);
    EXPECT_EQ(ads->initializations, 1) << "initialised once per run";
}

// --- the allowance ---

TEST_F(AdsTest, AFreshInstallShowsFifteenAdsAndTheSixteenthStartsTheLock) {
    Start();
    EXPECT_EQ(TiempoEspera(*engine), "0");
    Frames(2);
    for (int i = 1; i <= 15; ++i) {
        recompensas().ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
        Seconds(1);
        ASSERT_EQ(ads->shows, i);
        ASSERT_EQ(datos().obtenerAnuncios(), i);
    }
    EXPECT_EQ(Diamantes(), 15 * 15);
    LogCapture log;
    // Taken just before the request with no frames in between, so the stored ticks can be compared
    // exactly.
    const int64_t ahora = engine->clock().LocalNow().Ticks();
    recompensas().ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
    EXPECT_EQ(Texto("ConfirmacionPanel"), kFallo);
    EXPECT_EQ(TiempoEspera(*engine), std::to_string(ahora));
    // 24 x 60 x 60 x 1000, the lock's day in milliseconds.
    EXPECT_TRUE(log.Has("86400000"));
    Seconds(2);
    EXPECT_EQ(ads->shows, 15);
    EXPECT_EQ(Diamantes(), 15 * 15);
    EXPECT_FALSE(recompensas().isRewardedAdReady());
}

// Starts the lock with a sixteenth request.
void Bloquear(AdsTest& t, ManejadorDatos& datos, RewardedAdsManager& m) {
    // Uses up the allowance by raising the counter alone, with no ad shown, so the next request is
    // the sixteenth.
    for (int i = 0; i < 15; ++i) datos.actualizarAnuncios();
    m.ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
}

TEST_F(AdsTest, TheLockHoldsForADayOnTheLocalClock) {
    // The cases close in on 24 h from both sides. 23.99 h is 36 s short, which leaves room for the
    // seconds run before the request; 24.01 h is 36 s past.
    const struct {
        double horas;
        bool anuncio;
    } casos[] = {{1, false}, {23, false}, {23.99, false}, {24.01, true}, {25, true}};
    for (const auto& c : casos) {
        Start();
        Frames(2);
        Bloquear(*this, datos(), recompensas());
        clock.Advance(c.horas * 3600);
        // Lets the message of the locking request close, so that the text read below belongs to
        // the second request.
        Seconds(2);
        recompensas().ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
        Seconds(1);
        EXPECT_EQ(ads->shows, c.anuncio ? 1 : 0) << c.horas << " h";
        EXPECT_EQ(datos().obtenerAnuncios(), c.anuncio ? 1 : 0)
            << c.horas << " h: a request in the lock starts the count over";
        if (!c.anuncio) {
            EXPECT_EQ(Texto("ConfirmacionPanel"), kFallo) << c.horas << " h";
        }
        Quit();
        // The next case needs a fresh install, with no count and no lock. The file goes after
        // Quit, when no engine is running on it.
        std::filesystem::remove(dataDir + "/preferences.txt");
    }
}

TEST_F(AdsTest, APatientPlayerGetsFifteenAdsAfterTheLockAndTheSixteenthLocksAgain) {
    Start();
    Frames(2);
    Bloquear(*this, datos(), recompensas());
    const std::string primerBloqueo = TiempoEspera(*engine);
    // No request at all while the lock runs.
    clock.Advance(25 * 3600);
    Seconds(1);
    // The count was at its limit when the lock began and no request has started it over since, so
    // the end of the lock itself must give back the full fifteen.
    for (int i = 1; i <= 15; ++i) {
        recompensas().ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
        Seconds(1);
        ASSERT_EQ(ads->shows, i) << "ad " << i << " after the lock";
    }
    recompensas().ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
    Seconds(1);
    EXPECT_EQ(ads->shows, 15);
    EXPECT_NE(TiempoEspera(*engine), primerBloqueo) << "a second lock";
    EXPECT_FALSE(recompensas().isRewardedAdReady());
}

TEST_F(AdsTest, TheLockCountsLocalTicksAndAClockSetBackEndsIt) {
    // Ten hours away from UTC, so that a lock stored in UTC ticks could not pass for the local
    // value expected here.
    clock.SetLocalOffsetMinutes(-10 * 60);
    Start();
    Frames(2);
    Bloquear(*this, datos(), recompensas());
    const int64_t local = engine->clock().LocalNow().Ticks();
    EXPECT_EQ(TiempoEspera(*engine), std::to_string(local));
    EXPECT_NE(local, engine->clock().UtcNow().Ticks());
    // The lock survives a restart: it is read back from the preferences.
    Restart();
    Frames(2);
    EXPECT_FALSE(recompensas().isRewardedAdReady());
    clock.Advance(-60);
    EXPECT_TRUE(recompensas().isRewardedAdReady()) << "an earlier clock wraps to a huge wait";
}

// --- what the offers pay ---

TEST_F(AdsTest, TheOfflineOfferPaysTheAmountAgainHalfASecondAfterTheWatchedAdCloses) {
    Start();
    datos().noMostrarTutorial();
    db().ActualizarGatoMaximo(4);  // earns 16 every 3 s
    Quit();
    // The 16 every 3 s is credited at 16 / 5 a minute while away: 3.2 x 100 minutes = 320 coins.
    clock.Advance(100 * 60);
    Start();
    EXPECT_EQ(Monedas(), 320);
    ASSERT_TRUE(Activo("PorAdPanel"));
    EXPECT_EQ(Texto("PorAdPanel/Tarjeta/Titulo"), "Congratulations!");
    EXPECT_EQ(Texto("PorAdPanel/Tarjeta/Texto"), "You earned coins when you were away!");
    EXPECT_EQ(Texto("PorAdPanel/Tarjeta/Cantidad"), "320.00");
    Frames(2);
    Click("AdOfferAcceptButton");
    Frames(1);  // watched and closed
    EXPECT_EQ(Monedas(), 320);
    // 0.45 s and then 0.1 s close in on the half second: nothing is paid before it, and by 0.55 s
    // the 320 has become 640.
    Seconds(0.45);
    EXPECT_EQ(Monedas(), 320);
    Seconds(0.1);
    EXPECT_EQ(Monedas(), 640);
    EXPECT_EQ(Texto("MonedasPanel"), "+320");
    EXPECT_EQ(TextOf("CoinsText"), "640.00");
    EXPECT_FALSE(Activo("PorAdPanel")) << "the panel closed with the ad";
}

TEST_F(AdsTest, AnAmountThatReadsZeroIsNoOffer) {
    // Cat 0 earns 1 every 3 s: half a second away credits 1 / 5 a minute, under 0.005 coins.
    Start();
    // 0.2 coins a minute for half a second is about 0.0017: more than zero in the balance, but
    // 0.00 at two decimals.
    clock.Advance(0.5);
    Restart();
    EXPECT_GT(Monedas(), 0);
    EXPECT_EQ(Helper::BigNumberAbbreviation(Monedas(), 2), "0.00");
    EXPECT_FALSE(Activo("PorAdPanel"));
}

TEST_F(AdsTest, TheFreeDiamondsButtonPaysFifteenPerWatchedAd) {
    Start();
    Frames(2);
    ui().AbrirMoneyShopContent();
    Frames(1);
    EXPECT_EQ(Texto("FreeDiamonds/Titulo"), "Get free diamonds?");
    for (int i = 1; i <= 2; ++i) {
        Click("FreeDiamondsButton");
        // Covers the watching, the closing and the half second before the payment.
        Seconds(1);
        EXPECT_EQ(Diamantes(), 15 * i);
    }
    EXPECT_EQ(TextOf("DiamondsText"), "30");
}

TEST_F(AdsTest, AnExtraSlotAtFifteenMakesSixteenAndAnotherAtSixteenSaysNothing) {
    Start();
    Frames(2);
    EspaciosManager& espacios = *engine->FindComponent<EspaciosManager>();
    // The castle starts with 8 slots; seven more make 15, one short of full.
    for (int i = 0; i < 7; ++i) espacios.agregarEspacio();
    ASSERT_EQ(spawn().Espacios().size(), 15u);
    Seconds(2);
    Click("AddSlotButton");
    EXPECT_EQ(Texto("PorAdPanel/Tarjeta/Titulo"), "Get extra slot?");
    Click("AdOfferAcceptButton");
    Seconds(0.6);
    EXPECT_EQ(spawn().Espacios().size(), 16u);
    EXPECT_EQ(Texto("ConfirmacionPanel"), "Added new slot!");
    EXPECT_FALSE(Activo("AddSlotButton")) << "the castle is full";
    Seconds(2);
    ASSERT_FALSE(Activo("ConfirmacionPanel"));

    // An offer still open (or asked for in code) when the castle is full adds nothing.
    LogCapture log;
    // Asked for in code because the button is gone once the castle is full.
    recompensas().AgregarCasaExtraPorAd();
    Click("AdOfferAcceptButton");
    Seconds(0.6);
    EXPECT_EQ(Pagos(log), 1) << "the ad was watched";
    EXPECT_EQ(spawn().Espacios().size(), 16u);
    EXPECT_FALSE(Activo("ConfirmacionPanel")) << "no \"Added new slot!\" for nothing";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace qm::test
