// The six languages in the castle and the minigame scenes: the first run, a language picked in
// the settings panel (texts, cat names, stored choice), the labels outside the applied lists,
// a stored index that names no language, every text's glyphs and every label's box.

#include <algorithm>
#include <string>
#include <vector>

#include "MergeFixture.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TextLayout.h"
#include "engine/ui/Dropdown.h"
#include "ui/IDIOMA.h"
#include "ui/IdiomaController.h"

namespace qm::test {
namespace {

// The position is the language index and the text is the name of the database column with the cat
// names. Both uses depend on this order, so a new language goes at the same place here as in the
// program.
const char* const kColumnas[] = {"Ingles", "Espanol", "Portugues", "Arabe", "Ruso", "Japones"};

// Expected values come from the IDIOMA tables and the database, not from the controller under
// test, except where a test spells the text out.
class LanguageTest : public MergeTest {
protected:
    IdiomaController& idioma() { return *IdiomaController::Instance(); }
    // Reads one column directly from the database and copies it into a vector, so that it can be
    // compared with the controller's list in a single step.
    std::vector<std::string> Nombres(const char* columna) {
        const auto n = db().ObtenerNombreGatoIdioma(columna);
        return {n.begin(), n.end()};
    }
    int Guardado() { return datos().obtenerIdioma(); }
    Dropdown& Lista() { return *engine->Find("LanguageDropdown", true)->GetComponent<Dropdown>(); }
    // Picks language `i` as a player does: the settings panel, its dropdown, an option.
    void Elegir(int i) {
        // Must start in the castle with the menu closed. The pauses let the menu and the panel
        // finish opening or closing before the next tap.
        Tocar("MenuButton");
        Seconds(0.3);
        Tocar("SettingsButton");
        Seconds(0.5);
        Tocar("LanguageDropdown");
        // The options are found below the canvas under the dropdown's name, and only while the
        // list is open, so they cannot be looked up before the tap.
        SceneObject* opcion =
            engine->FindPath("Canvas/LanguageDropdown/Option_" + std::to_string(i));
        // A failure here leaves only this helper; the calling test goes on and its later checks
        // fail too, with the settings panel still open.
        ASSERT_NE(opcion, nullptr) << "the open list offers language " << i;
        const Vec2 p = Centro(*opcion);
        input().PointerDown(0, p);
        Frames(1);
        input().PointerUp(0, p);
        Frames(1);
        Tocar("SettingsContent/SettingsCloseButton");
        Seconds(0.6);
    }
    // Days count from 1, as in the object names.
    std::string Dia(int d) { return TextoDe("Dia_" + std::to_string(d) + "/Titulo"); }
};

TEST_F(LanguageTest, TheFirstRunIsEnglishAndStoresTheIndex) {
    Start();
    Frames(1);
    // An index of 0 could also be the default for a missing key, so the key itself is checked to
    // prove that the choice was written.
    EXPECT_TRUE(engine->preferences().HasKey("ESTA_BLECER_IDIOMA"));
    EXPECT_EQ(Guardado(), 0);
    EXPECT_EQ(Lista().value(), 0);
    EXPECT_EQ(TextoDe("MenuButton/Texto"), "Menu");
    EXPECT_EQ(TextoDe("SettingsContent/Titulo/Texto"), "SETTINGS");
    EXPECT_EQ(TextoDe("Creditos"), "Developed By Tervane");
    EXPECT_EQ(Dia(1), "Day 1");
    EXPECT_EQ(Dia(8), "Day 8");
    EXPECT_EQ(TextoDe("DailyLogContent/Titulo/Texto"), "Daily reward");
    EXPECT_EQ(TextoDe("InfoLuckyMachinePanel/Premio_5/Texto"), "Permanent upgrade");
    EXPECT_EQ(TextoDe("ReviewPanel/Texto"), "Every review counts\nHelp us grow!");
    EXPECT_EQ(TextoDe("LoadingAdText"), "Loading AD");
    EXPECT_EQ(idioma().listaNombresGato, Nombres("Ingles"));
    EXPECT_EQ(TextoDe("ShopItem_0/Nombre"), Nombres("Ingles")[0]);
}

// Texts are assigned to labels by position, so each list needs its exact length, no empty slot and
// no label in two slots; a repeated label would mean that another one is left out.
TEST_F(LanguageTest, EveryListSlotHasItsLabel) {
    Start();
    IdiomaController& c = idioma();
    // Holds references to the controller's own lists, so nothing is copied and `c` has to stay
    // alive during the loop.
    const struct {
        const char* lista;
        const std::vector<Handle<Text>>& labels;
        size_t tamano;
    } listas[] = {{"MainSceneTexts", c.MainSceneTexts, 21},
                  {"SettingsText", c.SettingsText, 7},
                  {"LuckyMachineText", c.LuckyMachineText, 7},
                  {"DailyLogText", c.DailyLogText, 9},
                  {"ReviewText", c.ReviewText, 2}};
    for (const auto& l : listas) {
        ASSERT_EQ(l.labels.size(), l.tamano) << l.lista;
        std::vector<const Text*> vistos;
        for (size_t i = 0; i < l.labels.size(); ++i) {
            const Text* t = l.labels[i].get();
            EXPECT_NE(t, nullptr) << l.lista << " " << i;
            EXPECT_EQ(std::count(vistos.begin(), vistos.end(), t), 0) << l.lista << " " << i;
            vistos.push_back(t);
        }
    }
    EXPECT_NE(c.LoadingAdText.get(), nullptr);
    EXPECT_NE(c.idiomaDropDown.get(), nullptr);
}

struct CasoIdioma {
    // Index into kColumnas and argument of IDIOMA; `nombre` only ends the test's name.
    int indice;
    const char* nombre;
};

class PickedLanguageTest : public LanguageTest, public ::testing::WithParamInterface<CasoIdioma> {};

// Samples at least one label from each group of texts, and repeats a few of the checks after a
// restart to show that the stored index is applied on loading.
TEST_P(PickedLanguageTest, ShowsItsTextsAndCatNamesAndIsKeptAcrossARestart) {
    const int i = GetParam().indice;
    // Built separately from the controller's table, so a controller that loaded the wrong language
    // cannot agree with itself.
    const IDIOMA t(i);
    // Opens the shop up to cat 4, which is why the names of entries 0 to 4 can be compared below.
    Tablero({}, 4);
    Elegir(i);
    EXPECT_EQ(Guardado(), i);
    EXPECT_EQ(TextoDe("MenuButton/Texto"), t.DATOS_DE_LAYOUT_MAIN[0]);
    EXPECT_EQ(TextoDe("BorrarButton/Texto"), t.DATOS_DE_LAYOUT_MAIN[20]);
    EXPECT_EQ(TextoDe("SettingsContent/Titulo/Texto"), t.DATOS_DE_CONFIGURACION[0]);
    EXPECT_EQ(TextoDe("Creditos"), t.DATOS_DE_CONFIGURACION[5]);
    EXPECT_EQ(TextoDe("luckyMachineContent/Titulo/Texto"), t.DATOS_DE_LUCKY_MACHINE[0]);
    // A day's title is the translated word, a space and the number, so the table holds the word
    // only once.
    EXPECT_EQ(Dia(3), t.DATOS_DAILY_REWARD[1] + " 3");
    EXPECT_EQ(TextoDe("ReviewPanel/Titulo"), t.DATOS_REVIEW[0]);
    EXPECT_EQ(TextoDe("LoadingAdText"), t.DATOS_MINIJUEGO_BURBUJAS[3]);
    const std::vector<std::string> nombres = Nombres(kColumnas[i]);
    EXPECT_EQ(idioma().listaNombresGato, nombres);
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(TextoDe("ShopItem_" + std::to_string(k) + "/Nombre"), nombres[k]) << k;

    Restart();
    Frames(1);
    // The dropdown has to follow the stored choice as well, not just the labels.
    EXPECT_EQ(Lista().value(), i);
    EXPECT_EQ(TextoDe("MenuButton/Texto"), t.DATOS_DE_LAYOUT_MAIN[0]);
    EXPECT_EQ(TextoDe("ShopItem_2/Nombre"), nombres[2]);
}

INSTANTIATE_TEST_SUITE_P(Idiomas, PickedLanguageTest,
                         ::testing::Values(CasoIdioma{0, "ingles"}, CasoIdioma{1, "espanol"},
                                           CasoIdioma{2, "portugues"}, CasoIdioma{3, "arabe"},
                                           CasoIdioma{4, "ruso"}, CasoIdioma{5, "japones"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(LanguageTest, IndexFourIsRussianNotTheJapaneseColumnBesideIt) {
    Tablero({}, 2);
    // If both columns held the same names, the comparisons below would pass for either language.
    ASSERT_NE(Nombres("Ruso"), Nombres("Japones"));
    Elegir(4);
    EXPECT_EQ(IdiomaController::NombreIdioma(4), "Ruso");
    EXPECT_EQ(TextoDe("MenuButton/Texto"), "Меню");
    EXPECT_EQ(idioma().listaNombresGato, Nombres("Ruso"));
    EXPECT_EQ(TextoDe("ShopItem_1/Nombre"), Nombres("Ruso")[1]);
}

// Checks that the language follows the player through scene changes: each minigame brings its own
// labels, and on the way back the castle's have to be filled again.
TEST_F(LanguageTest, AfterSpanishTheDailyRewardShopAndMinigamesSpeakSpanish) {
    Tablero({}, 3);
    Elegir(1);
    // Runs over all eight days because each has a label of its own.
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(Dia(d), "Día " + std::to_string(d));
    EXPECT_EQ(TextoDe("DailyLogContent/Titulo/Texto"), "Recompenza diaria");
    EXPECT_EQ(TextoDe("ShopItem_0/Nombre"), "Gatito naranja");
    EXPECT_EQ(TextoDe("ShopItem_3/Nombre"), Nombres("Espanol")[3]);

    // Into each minigame from the chooser and back.
    for (const char* boton : {"FloatingCatButton", "BubblesButton"}) {
        Tocar("MenuButton");
        Seconds(0.3);
        Tocar("MinigamesButton");
        Seconds(0.5);
        Tocar(boton);
        Frames(2);
        ASSERT_NE(engine->activeSceneName().find("Minijuego"), std::string::npos) << boton;
        // Fetched anew for each minigame, after its scene is loaded, since the labels belong to
        // that scene.
        const std::vector<Handle<Text>>& m = idioma().MiniJuegosText;
        ASSERT_EQ(m.size(), 5u) << boton;
        ASSERT_NE(m[0].get(), nullptr) << boton;
        ASSERT_NE(m[1].get(), nullptr) << boton;
        EXPECT_EQ(m[0]->text(), "VUELVE") << boton;
        EXPECT_EQ(m[1]->text(), "TOCA PARA EMPEZAR") << boton;
        // Slots 2 and 3 may be empty in a minigame and are compared only when filled; 0, 1 and 4
        // are required in both.
        if (m[2]) {
            EXPECT_EQ(m[2]->text(), "Recompenza!") << boton;
        }
        if (m[3]) {
            EXPECT_EQ(m[3]->text(), "Cargando AD") << boton;
        }
        ASSERT_NE(m[4].get(), nullptr) << boton;
        EXPECT_EQ(m[4]->text(), m[1]->text()) << boton << ": the fifth label repeats the second";
        // LoadScene is given frames to take effect, unlike LoadSceneNow in the next test, after
        // which the new scene's name is read at once.
        engine->LoadScene(1);
        Frames(2);
        ASSERT_EQ(engine->activeSceneIndex(), 1);
        EXPECT_EQ(TextoDe("MenuButton/Texto"), "Menu");
        EXPECT_EQ(TextoDe("ShopButton/Texto"), "Tienda");
    }
}

// The game is recognised by part of the scene's name, so renaming a scene can break it: 3 must
// contain "burbujas", 2 must not, and 2 must still contain "Minijuego".
TEST_F(LanguageTest, TheBubbleSceneNameTellsTheTimeBarWhichGameItServes) {
    Start();
    engine->LoadSceneNow(3);
    EXPECT_NE(engine->activeSceneName().find("burbujas"), std::string::npos);
    engine->LoadSceneNow(2);
    EXPECT_EQ(engine->activeSceneName().find("burbujas"), std::string::npos);
    EXPECT_NE(engine->activeSceneName().find("Minijuego"), std::string::npos);
}

// There are two ways a label gets its language: those in the controller's lists change at once,
// the others read their text when they are shown.
TEST_F(LanguageTest, ALabelOutsideTheListsKeepsItsLanguageUntilShownAgain) {
    Start();
    Frames(1);
    Tocar("MenuButton");
    Seconds(0.3);
    ASSERT_EQ(TextoDe("AchievementsButton/Texto"), "Achievements");
    // Called directly and not through the settings panel, which leaves the menu open and the
    // stored index as it was.
    idioma().cambiarIdioma(1);
    Frames(1);
    EXPECT_EQ(TextoDe("LuckyMachineButton/Texto"), "Máquina de la suerte") << "in a list";
    EXPECT_EQ(TextoDe("AchievementsButton/Texto"), "Achievements") << "still on screen";
    EXPECT_EQ(TextoDe("SettingsButton/Texto"), "SETTINGS");
    // Closes the menu and opens it again, so that its labels are shown anew and pick up Spanish.
    Tocar("MenuButton");
    Seconds(0.5);
    Tocar("MenuButton");
    Seconds(0.3);
    EXPECT_EQ(TextoDe("AchievementsButton/Texto"), "Logros");
    EXPECT_EQ(TextoDe("SettingsButton/Texto"), "Configuración");
    EXPECT_EQ(Guardado(), 0) << "cambiarIdioma does not store the choice";
}

class StoredIndexTest : public LanguageTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredIndexTest, AnIndexThatNamesNoLanguageStartsTheCastleInEnglish) {
    // Makes the engine without loading the castle, so that the bad index is in place before the
    // scene reads it for the first time.
    MakeEngine();
    datos().establecerIDIOMA(GetParam());
    LogCapture log;
    engine->LoadSceneNow(1);
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_NE(GameManager::Instance(), nullptr);
    // A full table of 21 texts shows that a real language was loaded and not an empty one.
    EXPECT_EQ(idioma().idiomaActual.DATOS_DE_LAYOUT_MAIN.size(), 21u);
    EXPECT_EQ(TextoDe("MenuButton/Texto"), "Menu");
    EXPECT_EQ(idioma().listaNombresGato, Nombres("Ingles"));
    EXPECT_EQ(TextoDe("ShopItem_0/Nombre"), Nombres("Ingles")[0]);
    EXPECT_EQ(Lista().value(), 0);
    // The lookup itself knows no fallback and gives an empty name, so callers have to deal with
    // that before using it as a column.
    EXPECT_EQ(IdiomaController::NombreIdioma(GetParam()), "");
}

// One below the range, the first index past the last language (5), and one far outside.
INSTANTIATE_TEST_SUITE_P(Fuera, StoredIndexTest, ::testing::Values(-1, 6, 42),
                         [](const auto& info) {
                             // GoogleTest allows no minus sign in a name, so -1 becomes "minus_1".
                             const int i = info.param;
                             return i < 0 ? "minus_" + std::to_string(-i) : std::to_string(i);
                         });

// Where a text does not fit its rectangle: empty when it fits.
std::string Desborde(const Text& t) {
    const RectTransform* rt = t.GetComponent<RectTransform>();
    // A label without a rectangle, one not yet laid out and one without text all count as fitting,
    // so a frame has to pass before the result means anything.
    if (!rt || !rt->laidOut() || t.text().empty()) return "";
    const TextStyle style = t.StyleFor(rt->size(), 1);
    const TextBlock b = TextLayout::Measure(t.text(), style);
    // Either side can overflow: a long word in width, or a text wrapped to too many lines in
    // height.
    if (b.width <= style.boxWidth && b.height <= style.boxHeight) return "";
    return t.object().path() + " \"" + t.text() + "\" needs " + std::to_string(b.width) + "x" +
           std::to_string(b.height) + " at size " + std::to_string(b.pixelSize) + ", has " +
           std::to_string(style.boxWidth) + "x" + std::to_string(style.boxHeight);
}

TEST_F(LanguageTest, NoCastleLabelOverflowsItsBoxInAnyLanguage) {
    // The second argument is the highest cat reached, counted from 0, so 49 stands for fifty.
    Tablero({}, 49);  // the shop lists all fifty cats
    // Everything the castle can show, shown at once.
    std::vector<SceneObject*> ocultos;
    // Collected first and switched on afterwards, so that the objects do not change while they are
    // being walked. The list is used again for each language.
    engine->ForEachObject([&](SceneObject& o) {
        if (!o.activeSelf()) ocultos.push_back(&o);
    });
    for (SceneObject* o : ocultos) o->SetActive(true);
    Frames(1);
    for (int i = 0; i < 6; ++i) {
        idioma().cambiarIdioma(i);
        const IDIOMA& t = idioma().idiomaActual;
        // Labels that read their text when shown are shown again.
        for (SceneObject* o : ocultos) o->SetActive(false);
        for (SceneObject* o : ocultos) o->SetActive(true);
        Frames(1);
        engine->ForEachObject([&](SceneObject& o) {
            // Labels below a hidden parent are skipped, as the player would not see them.
            if (Text* texto = o.GetComponent<Text>(); texto && o.activeInHierarchy())
                if (std::string d = Desborde(*texto); !d.empty())
                    ADD_FAILURE() << kColumnas[i] << ": " << d;
        });

        // The messages the shop, the lucky machine and the board put into the pop-ups, with the
        // longest cat name.
        const std::vector<std::string>& nombres = idioma().listaNombresGato;
        std::string largo;
        // The longest name is found by measured width and not by string length, since bytes per
        // character and glyph widths differ between scripts.
        for (const std::string& n : nombres)
            if (TextLayout::Measure(n, {}).width > TextLayout::Measure(largo, {}).width) largo = n;
        const std::vector<std::string> avisos = {t.DATOS_OTHER[1] + largo,
                                                 t.DATOS_OTHER[3],
                                                 t.DATOS_OTHER[4],
                                                 t.DATOS_DE_LUCKY_MACHINE[13],
                                                 t.DATOS_DE_LUCKY_MACHINE[14],
                                                 t.DATOS_DE_LUCKY_MACHINE[15],
                                                 t.DATOS_DE_REWARDED_AD[7]};
        for (const std::string& aviso : avisos) {
            // Sent through the real pop-up, so that the text is measured in the box it is shown
            // in, after a frame for the layout.
            ui().AbrirConfirmacionPanel(aviso);
            Frames(1);
            if (std::string d = Desborde(*ui().confimracionPanelText); !d.empty())
                ADD_FAILURE() << kColumnas[i] << ": " << d;
        }
        std::vector<std::string> premios = {t.DATOS_OTHER[0] + "\n" + largo,
                                            t.DATOS_DE_LUCKY_MACHINE[7] + " " + largo,
                                            t.DATOS_DE_REWARDED_AD[1]};
        for (int k = 8; k <= 12; ++k) premios.push_back(t.DATOS_DE_LUCKY_MACHINE[k]);
        for (const std::string& premio : premios) {
            // Set on the label directly; its rectangle was laid out by the earlier frame and does
            // not need another one for each text.
            ui().recompenzasText->setText(premio);
            if (std::string d = Desborde(*ui().recompenzasText); !d.empty())
                ADD_FAILURE() << kColumnas[i] << ": " << d;
        }
        Text& oferta = *engine->FindPath("Canvas/PorAdPanel/Tarjeta/Texto")->GetComponent<Text>();
        // Texts 2 to 5 of this table take turns in the same card, so each has to fit it.
        for (int k = 2; k <= 5; ++k) {
            oferta.setText(t.DATOS_DE_REWARDED_AD[k]);
            if (std::string d = Desborde(oferta); !d.empty())
                ADD_FAILURE() << kColumnas[i] << ": " << d;
        }
    }
}

// Gathers every string of a language, cat names first, and asks the text layout which characters
// it cannot draw.
TEST_F(LanguageTest, EveryTextAndCatNameHasItsGlyphsInTheFontPickedForIt) {
    Start();
    for (int i = 0; i < 6; ++i) {
        const IDIOMA t(i);
        std::vector<std::string> textos = Nombres(kColumnas[i]);
        for (const auto* tabla :
             {&t.DATOS_DE_LAYOUT_MAIN, &t.DATOS_DE_CONFIGURACION, &t.DATOS_DE_LUCKY_MACHINE,
              &t.DATOS_MINIJUEGO_BURBUJAS, &t.DATOS_DE_REWARDED_AD, &t.DATOS_UPGRADE,
              &t.DATOS_CAT_ALBUM, &t.DATOS_DAILY_REWARD, &t.DATOS_OTHER, &t.DATOS_DAILYTASK_TITULO,
              &t.DATOS_DAILYTASK_DESCP, &t.DATOS_DE_TUTORIAL, &t.DATOS_REVIEW, &t.DATOS_GUARDADO,
              &t.DATOS_RESPALDO})
            textos.insert(textos.end(), tabla->begin(), tabla->end());
        // These texts are stored by id, so only the second half of each pair is wanted.
        for (const auto& [id, texto] : t.DATOS_LOGROS) textos.push_back(texto);
        // Fifty cat names and more than eighty other texts: without this bound, empty tables would
        // pass with nothing checked.
        ASSERT_GT(textos.size(), 50u + 80u);
        for (const std::string& s : textos) {
            // Gives the code points without a glyph; the first one is printed in hex, which names
            // the character even where the console cannot show it.
            const std::vector<uint32_t> faltan = TextLayout::MissingGlyphs(s);
            EXPECT_TRUE(faltan.empty()) << kColumnas[i] << " \"" << s << "\" lacks U+" << std::hex
                                        << (faltan.empty() ? 0 : faltan[0]);
        }
    }
}

}  // namespace
}  // namespace qm::test
