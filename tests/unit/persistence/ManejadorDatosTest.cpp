// Preference keys: defaults, the write-on-first-read rule, and each family's operations.

#include <gmock/gmock.h>

#include <functional>

#include "persistence/Helper.h"
#include "persistence/ManejadorDatos.h"
#include "unit/persistence/PersistenceTest.h"

namespace qm::testing {
namespace {

using ::testing::ElementsAre;

// Checks the preference layer from both sides: a test calls a ManejadorDatos operation and looks
// at the same key in the engine's Preferences, or changes the key there and reads it through
// ManejadorDatos. datos() is one shared instance, so tests are kept apart by the fixture's new
// engine and data folder. Where a rule spans several keys or inputs, a test runs a table of cases,
// with HasKey telling a stored default from one merely returned. Tests that need the highest cat
// call StartGame first, which creates the tables and inserts the initial rows.
class ManejadorDatosTest : public PersistenceTest {
protected:
    ManejadorDatos& datos() { return ManejadorDatos::Instance(); }
    Preferences& store() { return engine().preferences(); }
};

TEST_F(ManejadorDatosTest, IntegerKeysStoreTheirDefaultOnFirstRead) {
    struct Case {
        const char* key;
        std::function<int()> read;
        // Null for a key whose table row gives no setter; the loop then skips the write half.
        std::function<void(int)> write;
        int defaultValue;
    };
    ManejadorDatos& d = datos();
    const Case cases[] = {
        {"ESTA_BLECER_SONIDO", [&] { return d.obtenerSonido(); },
         [&](int v) { d.establecersonido(v); }, 0},
        {"ESTA_BLECER_MUSICA", [&] { return d.obtenerMusica(); },
         [&](int v) { d.establecerMusica(v); }, 0},
        {"contadorReview", [&] { return d.obtenerContadorReview(); }, nullptr, 10},
        {"dailyLogKey", [&] { return d.obtenerDiaDailyLog(); },
         [&](int v) { d.establecerDiaDailyLog(v); }, -1},
        {"anuncios__disponibles", [&] { return d.obtenerAnuncios(); }, nullptr, 0},
        {"Screen_Shots", [&] { return d.ObtenerIndiceFotos(); },
         [&](int v) { d.aumentarIndiceFotos(v); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Has to come before the read, because the read itself creates the key.
        EXPECT_FALSE(store().HasKey(c.key));
        EXPECT_EQ(c.read(), c.defaultValue);
        ASSERT_TRUE(store().HasKey(c.key));
        // The fallback 12345 differs from every default in the table, so a key that was not stored
        // could not pass here.
        EXPECT_EQ(store().GetInt(c.key, 12345), c.defaultValue);
        if (c.write) {
            c.write(3);
            EXPECT_EQ(c.read(), 3);
            EXPECT_EQ(store().GetInt(c.key), 3);
        }
        // Every read goes to the store: a change made there is seen at once.
        store().SetInt(c.key, 8);
        EXPECT_EQ(c.read(), 8);
    }
}

TEST_F(ManejadorDatosTest, XmlKeys) {
    StartGame();  // the review decision reads the highest cat from the database
    struct Case {
        const char* key;
        // Drops the result; it serves the last check of the loop, where the read has to throw.
        std::function<void()> read;
        std::function<bool()> readGivesDefault;
        std::string storedAfterRead;  // empty: the default is not stored
    };
    ManejadorDatos& d = datos();
    const Case cases[] = {
        {"mostrarTutorial", [&] { d.mostrarTutorial(); }, [&] { return d.mostrarTutorial(); },
         Helper::Serialize(true)},
        {"ESTA_BLECER_IDIOMA", [&] { d.obtenerIdioma(); }, [&] { return d.obtenerIdioma() == 0; },
         Helper::Serialize(0)},
        {"Colores_addded_new", [&] { d.ObtenerColores(); },
         [&] { return d.ObtenerColores().empty(); }, Helper::Serialize(std::vector<Color>{})},
        {"dailyLogTimeKey", [&] { d.obtenerFechaDailyLog(); },
         [&] {
             // The fixture's clock starts at 10:00 UTC on 1 March 2026; the expected default is
             // that date without the time, marked as UTC.
             const DateTime today = d.obtenerFechaDailyLog();
             return today == DateTime::FromParts(2026, 3, 1) && today.Kind() == DateTimeKind::Utc;
         },
         ""},
        {"mostrarReview", [&] { d.mostrarParaEnviarReview(); },
         [&] { return !d.mostrarParaEnviarReview(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // This is the first read of the key, so the checks below see what that read left in the
        // store.
        EXPECT_TRUE(c.readGivesDefault());
        if (c.storedAfterRead.empty()) {
            EXPECT_FALSE(store().HasKey(c.key));
        } else {
            EXPECT_EQ(store().GetString(c.key), c.storedAfterRead);
        }
        // A stored text that is not the key's XML makes the read fail.
        store().SetString(c.key, "<int>oops");
        EXPECT_THROW(c.read(), std::invalid_argument);
    }
}

TEST_F(ManejadorDatosTest, TextKeys) {
    struct Case {
        const char* key;
        std::function<std::string()> read;
        std::function<void(const std::string&)> write;
        const char* defaultValue;
        // Whether the first read writes the default: "0" is stored for Tiempo_Espera, while the
        // two empty defaults leave their keys absent.
        bool storesDefault;
    };
    ManejadorDatos& d = datos();
    const Case cases[] = {
        {"FechaUltimoLogin", [&] { return d.ObtenerFechaUltimoLogin(); }, nullptr, "", false},
        {"Tiempo_Espera", [&] { return d.obtenerTiempoEspera(); },
         [&](const std::string& v) { d.actualizarTiempoEspera(v); }, "0", true},
        {"fondo_escena", [&] { return d.obtenerFondoEscena(); },
         [&](const std::string& v) { d.guardarFondoEscena(v); }, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.read(), c.defaultValue);
        EXPECT_EQ(store().HasKey(c.key), c.storesDefault);
        if (c.write) {
            // Eighteen digits do not fit a 32-bit integer, so the value has to travel as text from
            // end to end.
            c.write("638765436000000000");
            EXPECT_EQ(c.read(), "638765436000000000");
        }
    }
}

TEST_F(ManejadorDatosTest, DatesComeFromTheEngineClock) {
    clock().Set(DateTime::FromParts(2026, 3, 7, 9, 5, 3));
    datos().GuardarFechaUltimoLogin();
    // Day first, with every part padded: 7 March at 9:05:03 becomes 07-03-2026 09:05:03.
    EXPECT_EQ(datos().ObtenerFechaUltimoLogin(), "07-03-2026 09:05:03");

    datos().establecerFechaDailyLog();
    // Three days of 86400 seconds move the clock to 10 March, so the 7 March expected below can
    // only be the stored date, not today's.
    clock().Advance(3 * 86400);
    const DateTime claimed = datos().obtenerFechaDailyLog();
    EXPECT_EQ(claimed, DateTime::FromParts(2026, 3, 7));
    EXPECT_EQ(claimed.Kind(), DateTimeKind::Utc);
}

TEST_F(ManejadorDatosTest, TutorialLanguageAndCounters) {
    EXPECT_TRUE(datos().mostrarTutorial());
    datos().noMostrarTutorial();
    EXPECT_FALSE(datos().mostrarTutorial());

    datos().establecerIDIOMA(4);
    EXPECT_EQ(datos().obtenerIdioma(), 4);
    EXPECT_EQ(store().GetString("ESTA_BLECER_IDIOMA"), Helper::Serialize(4));

    // Gathers the counter after each operation: from an absent key, two increments give 1 and 2,
    // and the reset gives 0.
    std::vector<int64_t> ads;
    datos().actualizarAnuncios();
    ads.push_back(store().GetInt("anuncios__disponibles"));
    datos().actualizarAnuncios();
    ads.push_back(store().GetInt("anuncios__disponibles"));
    datos().resetearAnuncios();
    ads.push_back(store().GetInt("anuncios__disponibles"));
    EXPECT_THAT(ads, ElementsAre(1, 2, 0));
}

TEST_F(ManejadorDatosTest, ReviewPromptDecision) {
    StartGame();
    struct Case {
        int highestCat;
        int remindLater;  // times the player asked to be reminded later
        bool wentToReviewPage;
        bool expected;
    };
    // The prompt is due once the highest cat reaches 10 + 10 * remindLater: after one reminder the
    // limit is 20, so 19 is refused and 20 accepted. Having gone to the review page overrides
    // this, which is why 49 is refused with a limit of 10.
    const Case cases[] = {
        {9, 0, false, false},  {10, 0, false, true}, {19, 1, false, false}, {20, 1, false, true},
        {29, 2, false, false}, {30, 2, false, true}, {49, 0, true, false},  {0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cat " << c.highestCat << ", later " << c.remindLater
                                          << ", reviewed " << c.wentToReviewPage);
        // Clears the counter and the reviewed mark of the previous case. The highest cat lives in
        // the database, so it is written again for each case.
        store().DeleteAll();
        db().ActualizarGatoMaximo(c.highestCat);
        for (int i = 0; i < c.remindLater; ++i) datos().aumentarcontadorReview();
        if (c.wentToReviewPage) datos().NpMostrarEnviarReview();
        // The last case goes from 49 down to 0, so the update has to replace the value, not keep
        // the larger one.
        EXPECT_EQ(datos().gatosDesbloqueados(), c.highestCat);
        EXPECT_EQ(datos().mostrarParaEnviarReview(), c.expected);
        // Without reminders no test line has set the counter since DeleteAll; the 10 is there
        // because a read stored its default.
        EXPECT_EQ(store().GetInt("contadorReview"), 10 + 10 * c.remindLater);
    }
}

TEST_F(ManejadorDatosTest, CustomColours) {
    // Alpha 0.99 is about 252 of 255, so at 8 bits almostRed is not red. A green of 0.001 is about
    // 0.26 of 255 and counts as 0, which makes that colour equal to red.
    const Color red(1, 0, 0), blue(0, 0, 1), almostRed(1, 0, 0, 0.99f);
    struct Case {
        std::vector<Color> before;
        bool remove;
        Color color;
        std::vector<Color> after;
    };
    const Case cases[] = {
        {{}, false, red, {red}},
        {{red}, false, red, {red, red}},
        {{red, blue}, true, almostRed, {red, blue}},  // all four channels must match
        // ... at 8 bits: a colour that went through a picture or its hex text finds its twin.
        {{red, blue}, true, Color(1, 0.001f, 0, 1), {blue}},
        {{red, blue, red}, true, red, {blue, red}},  // only the first equal entry goes
        {{}, true, blue, {}},
    };
    for (const Case& c : cases) {
        // An empty "before" leaves the key absent, so those cases add to or remove from a list
        // that was never stored.
        store().DeleteKey("Colores_addded_new");
        if (!c.before.empty()) store().SetString("Colores_addded_new", Helper::Serialize(c.before));
        if (c.remove)
            datos().borrarColor(c.color);
        else
            datos().guardarColor(c.color);
        EXPECT_EQ(datos().ObtenerColores(), c.after);
        // Removing from nothing still leaves a stored value: the XML of an empty list.
        EXPECT_EQ(store().GetString("Colores_addded_new"), Helper::Serialize(c.after));
    }
}

TEST_F(ManejadorDatosTest, ValuesSurviveARestart) {
    datos().establecerIDIOMA(5);
    datos().guardarColor(Color(0.2f, 0.4f, 0.6f, 1));
    datos().establecersonido(1);
    engine().Pause();  // the engine saves the store
    // Destroys the old engine before building the new one on the same folders and clock, so the
    // values below come back from disk.
    MakeEngine();
    EXPECT_EQ(datos().obtenerIdioma(), 5);
    EXPECT_EQ(datos().obtenerSonido(), 1);
    EXPECT_THAT(datos().ObtenerColores(), ElementsAre(Color(0.2f, 0.4f, 0.6f, 1)));
}

}  // namespace
}  // namespace qm::testing
