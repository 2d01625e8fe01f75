// The review prompt at growing thresholds, its two answers, and the settings panel's two
// links, which open through the app's URL service; the headless app records what it was
// asked to open instead of opening it.

#include <string>
#include <vector>

#include "MergeFixture.h"
#include "ads/ReviewScript.h"
#include "ads/UrlManager.h"
#include "platform/DeploymentSettings.h"

namespace qm::test {
namespace {

// Each test parses deployment settings from a string just before the scene loads, starts the
// castle with a given highest cat, and then reads the active panel, the stored threshold and flag,
// and the addresses the app recorded. The prompt is checked after a start, so a test that changes
// the stored state restarts the castle before looking again. The stored state outlives that
// restart, which lets one test follow an answer into the next session.
constexpr const char* kTienda = "https://store.example/quillmoor";
constexpr const char* kPrivacidad = "https://example.org/privacy";

class ReviewTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        // The lambda captures `this`, so `ajustes` is read when the hook runs and not in SetUp. A
        // test may therefore replace the text, as long as it does so before Empezar.
        beforeLoad = [this](Engine& e) {
            DeploymentSettings::Install(e, DeploymentSettings::Parse(ajustes));
        };
    }
    // Starts the castle with `maximo` as the highest cat reached.
    void Empezar(int maximo) { Tablero({}, maximo); }
    bool Pregunta() { return Activo("ReviewPanel"); }
    // The list grows in the order of the requests, so a later check has to name the earlier
    // addresses too.
    const std::vector<std::string>& Abiertas() { return engine->app().openedUrls(); }

    std::string ajustes =
        std::string("store_page_url = ") + kTienda + "\nprivacy_policy_url = " + kPrivacidad + "\n";
};

struct CasoUmbral {
    const char* nombre;
    int maximo;
    int contador;  // the stored threshold; 0 leaves it absent
    bool enviada;  // the player already went to the store page
    bool pregunta;
};

class ThresholdTest : public ReviewTest, public ::testing::WithParamInterface<CasoUmbral> {};

// The first start only creates a save to write the threshold and the flag into. The start inside
// Empezar reads them back, and the log capture begins after Quit so that it holds that second
// start alone.
TEST_P(ThresholdTest, ThePromptComesOnceTheHighestCatReachesTheThreshold) {
    const CasoUmbral& c = GetParam();
    Start();
    // A zero is not written, so those rows run on the built-in threshold, which gato_9 and gato_10
    // place at 10.
    if (c.contador) engine->preferences().SetInt("contadorReview", c.contador);
    if (c.enviada) datos().NpMostrarEnviarReview();
    Quit();
    LogCapture log;
    Empezar(c.maximo);
    EXPECT_EQ(Pregunta(), c.pregunta);
    EXPECT_EQ(log.Has("can i ask for review true"), c.pregunta);
}

// The pairs 9 and 10, then 19 and 20, sit on both sides of a threshold: reaching it is enough. In
// the last row cat 49 is far past it, so only the flag can hold the prompt back.
INSTANTIATE_TEST_SUITE_P(Umbral, ThresholdTest,
                         ::testing::Values(CasoUmbral{"juego_nuevo", 0, 0, false, false},
                                           CasoUmbral{"gato_9", 9, 0, false, false},
                                           CasoUmbral{"gato_10", 10, 0, false, true},
                                           CasoUmbral{"gato_19_umbral_20", 19, 20, false, false},
                                           CasoUmbral{"gato_20_umbral_20", 20, 20, false, true},
                                           CasoUmbral{"ya_enviada", 49, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ReviewTest, LaterAtCatTenWaitsForCatTwenty) {
    Empezar(10);
    ASSERT_TRUE(Pregunta());
    Tocar("ReviewLaterButton");
    EXPECT_FALSE(Pregunta());
    EXPECT_EQ(datos().obtenerContadorReview(), 20);
    EXPECT_TRUE(Abiertas().empty());
    Restart();
    Frames(2);
    EXPECT_FALSE(Pregunta()) << "cat 10 no longer reaches the threshold";
    // Cat 10 is below the new threshold of 20, and 20 meets it exactly.
    db().ActualizarGatoMaximo(20);
    Restart();
    Frames(2);
    EXPECT_TRUE(Pregunta());
}

TEST_F(ReviewTest, LaterAtCatThirtyFiveAsksAgainAtTheNextStart) {
    Empezar(35);
    ASSERT_TRUE(Pregunta());
    Tocar("ReviewLaterButton");
    // The threshold becomes 20 even though cat 35 was reached: it is not worked out from the
    // highest cat. As 35 is still above 20, the prompt returns.
    EXPECT_EQ(datos().obtenerContadorReview(), 20);
    Restart();
    Frames(2);
    EXPECT_TRUE(Pregunta());
}

TEST_F(ReviewTest, AcceptOpensTheStorePageOnceAndNeverAsksAgain) {
    Empezar(12);
    ASSERT_TRUE(Pregunta());
    Tocar("ReviewAcceptButton");
    EXPECT_FALSE(Pregunta());
    // Comparing the whole list also fails if the page is opened twice.
    EXPECT_EQ(Abiertas(), std::vector<std::string>{kTienda});
    EXPECT_FALSE(datos().mostrarParaEnviarReview());
    // Cat 49 would pass the threshold, so a missing prompt can only come from the stored flag.
    db().ActualizarGatoMaximo(49);
    Restart();
    Frames(2);
    EXPECT_FALSE(Pregunta());
}

TEST_F(ReviewTest, TheSettingsLinksOpenTheStoreAndThePolicyAndTheReviewEndsThePrompt) {
    Empezar(3);
    ui().AbrirSettingsContent();
    Seconds(0.4);
    Tocar("PrivacyPolicyButton");
    EXPECT_EQ(Abiertas(), std::vector<std::string>{kPrivacidad});
    Tocar("GiveReviewButton");
    EXPECT_EQ(Abiertas(), (std::vector<std::string>{kPrivacidad, kTienda}));
    // Cat 3 kept the prompt away at the start; cat 30 is past the default threshold of 10, so the
    // flag is what is tested from here on.
    db().ActualizarGatoMaximo(30);
    EXPECT_FALSE(datos().mostrarParaEnviarReview());
    Restart();
    Frames(2);
    EXPECT_FALSE(Pregunta()) << "the review button counts as going to the store page";
}

TEST_F(ReviewTest, AnAddressThatIsNotAWebLinkIsRefusedWithALogLine) {
    // Set before Empezar, because the settings are parsed while the castle starts.
    ajustes = "store_page_url = file:///etc/passwd\nprivacy_policy_url = javascript:alert(1)\n";
    Empezar(10);
    LogCapture log;
    Tocar("ReviewAcceptButton");
    ui().AbrirSettingsContent();
    Seconds(0.4);
    Tocar("PrivacyPolicyButton");
    EXPECT_TRUE(Abiertas().empty());
    EXPECT_TRUE(log.Contains("refused to open \"file:///etc/passwd\""));
    EXPECT_TRUE(log.Contains("refused to open \"javascript:alert(1)\""));
    EXPECT_FALSE(Pregunta()) << "the answer is still taken";
}

TEST(UrlManagerTest, OnlyHttpAndHttpsAddressesCountAsWebLinks) {
    struct Caso {
        const char* url;
        bool web;
    };
    // The scheme matches in either case, something must follow the slashes, and a blank or line
    // break refuses the address wherever it stands, even in front.
    const Caso casos[] = {
        {"https://quillmoor.example/store", true},
        {"http://quillmoor.example/privacy", true},
        {"HTTPS://QUILLMOOR.EXAMPLE/", true},
        {"https://", false},
        {"", false},
        {"ftp://example.org/x", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {" https://example.org/", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(UrlManager::EsWeb(c.url), c.web) << c.url;
}

}  // namespace
}  // namespace qm::test
