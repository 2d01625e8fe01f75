// The first-run tutorial: the settings panel that opens by itself, the two pages, closing for
// good, Back on both panels, and the tap marker that follows the first finger.

#include <string>
#include <vector>

#include "MergeFixture.h"
#include "engine/Animator.h"
#include "ui/IdiomaController.h"

namespace qm::test {
namespace {

// Every test here begins on a first run, with the settings panel already open when its body
// starts. The tests tap buttons by object name and read back which objects are active and which
// text they show, so they depend on the names in the scene. The order of taps matters: closing the
// settings panel is what opens page one, and the tutorial's close button appears only after page
// two has been reached.
class TutorialTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        // Set between the base SetUp and Start, so the scene is built with the tutorial still
        // pending.
        tutorialVisto = false;
        Start();
        Frames(1);
    }
    bool Fondo() { return Activo("BackgroundPanel"); }
    bool Ajustes() { return Activo("SettingsContent"); }
    bool Tutorial() { return Activo("panelTutorial"); }
    bool BotonCerrar() { return Activo("TutorialCloseButton"); }
    // The page shown: 0, 1, or -1 when none or both are.
    int Pagina() {
        // Equal flags mean both pages or neither, and give -1, so a page left on under the other
        // fails a comparison with 0 or 1. With only Pagina_1 active, a is false and b true, and
        // the result is 1.
        const bool a = Activo("Pagina_0"), b = Activo("Pagina_1");
        return a == b ? -1 : (a ? 0 : 1);
    }
    std::string Texto() { return TextoDe("panelTutorial/Texto"); }
    void Escape() {
        input().KeyDown("Escape");
        Frames(1);
    }
    // From the first run's settings panel through both pages to closing the tutorial.
    void CerrarTodo() {
        // The Next tap cannot be left out, because the close button is inactive until page two has
        // been shown. The wait at the end lets the closing run out before a test looks at the
        // panels.
        Tocar("SettingsCloseButton");
        Tocar("TutorialNextButton");
        Tocar("TutorialCloseButton");
        Seconds(0.6);
    }
    // This is a reference into the controller's current language, so it has to be read after any
    // change of language. The index is the page number.
    const std::vector<std::string>& Textos() {
        return IdiomaController::Instance()->idiomaActual.DATOS_DE_TUTORIAL;
    }
};

TEST_F(TutorialTest, FirstRunOpensSettingsAndClosingItOpensPageOne) {
    EXPECT_TRUE(Ajustes());
    EXPECT_TRUE(Fondo());
    EXPECT_FALSE(Tutorial());
    // The tutorial is up right after this tap, while the settings panel is checked as gone only
    // after the 0.6 s that its closing may take.
    Tocar("SettingsCloseButton");
    EXPECT_TRUE(Tutorial());
    EXPECT_EQ(Pagina(), 0);
    EXPECT_EQ(TextoDe("panelTutorial/Titulo/Texto"), "HOW TO USE");
    EXPECT_EQ(Texto(), "To merge two cats drag and drop two identical cats");
    EXPECT_FALSE(BotonCerrar());
    Seconds(0.6);
    EXPECT_FALSE(Ajustes());
    EXPECT_TRUE(Fondo()) << "the tutorial stands on the settings panel's backdrop";
    EXPECT_TRUE(datos().mostrarTutorial()) << "not seen until it is closed";
}

TEST_F(TutorialTest, ItSpeaksTheLanguageChosenInTheSettingsPanel) {
    // The player picks Spanish in the settings panel that opened by itself.
    IdiomaController::Instance()->idiomaActual = IDIOMA(IdiomaController::ESPAÑOL);
    Tocar("SettingsCloseButton");
    EXPECT_EQ(TextoDe("panelTutorial/Titulo/Texto"), "TUTORIAL");
    EXPECT_EQ(Texto(), "Para combinar dos gatitos, arrastra un gatito hacia otro identico.");
    // The page turn is checked too, since a second text taken from another language would not show
    // on page one.
    Tocar("TutorialNextButton");
    EXPECT_EQ(Texto(), "-Si tu castillo esta lleno, puedes dar un gatito en adopción!");
}

TEST_F(TutorialTest, PagesMoveOnlyBetweenOneAndTwoAndTheCloseButtonStaysOnceShown) {
    Tocar("SettingsCloseButton");
    // Each row is one tap and the state expected after it. The rows run on the same open tutorial,
    // so each starts where the one before ended and they cannot be reordered: cerrar turns true at
    // the first Next and has to stay true in all later rows.
    const struct {
        const char* boton;
        int pagina;
        int texto;
        bool cerrar;
    } pasos[] = {
        {"TutorialPrevButton", 0, 0, false},  // nothing before page 1
        {"TutorialNextButton", 1, 1, true},
        {"TutorialNextButton", 1, 1, true},  // nothing after page 2
        {"TutorialPrevButton", 0, 0, true},  // back on page 1 the close button stays
        {"TutorialPrevButton", 0, 0, true},
        {"TutorialNextButton", 1, 1, true},
    };
    for (const auto& p : pasos) {
        Tocar(p.boton);
        SCOPED_TRACE(p.boton);
        EXPECT_EQ(Pagina(), p.pagina);
        EXPECT_EQ(Texto(), Textos()[p.texto]);
        EXPECT_EQ(BotonCerrar(), p.cerrar);
    }
    // The loop compares with the language's own list, so this literal pins what the last row, page
    // two, really says.
    EXPECT_EQ(Texto(), "-If your castle is full, you can give your little cats up for adoption!");
}

TEST_F(TutorialTest, ClosedItNeverShowsAgainAndSettingsLiftTheBackdrop) {
    CerrarTodo();
    EXPECT_FALSE(Tutorial());
    EXPECT_FALSE(Fondo());
    EXPECT_FALSE(datos().mostrarTutorial());

    // Later in the same run, and after a restart: the settings panel opens only when asked,
    // and closing it lifts the backdrop and opens nothing.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta == 0 ? "same run" : "after a restart");
        if (vuelta == 1) {
            // Only the second lap restarts, so the first shows that the running game respects the
            // closed tutorial and the second that the stored state does.
            Restart();
            Frames(1);
            EXPECT_FALSE(Ajustes());
            EXPECT_FALSE(Tutorial());
            EXPECT_FALSE(Fondo());
        }
        Tocar("MenuButton");
        Seconds(0.3);
        Tocar("SettingsButton");
        Seconds(0.3);
        Tocar("SettingsCloseButton");
        // Checked straight after the tap, the moment at which a pending tutorial would have
        // opened. The settings panel itself gets its 0.6 s below.
        EXPECT_FALSE(Tutorial());
        Seconds(0.6);
        EXPECT_FALSE(Ajustes());
        EXPECT_FALSE(Fondo());
    }
}

TEST_F(TutorialTest, AnAppClosedBeforeTheEndShowsBothAgain) {
    Tocar("SettingsCloseButton");
    Tocar("TutorialNextButton");
    // Reaching page two is not enough: the app ends here without a tap on the close button, so the
    // tutorial must still count as unseen.
    Restart();
    Frames(1);
    EXPECT_TRUE(Ajustes());
    EXPECT_FALSE(Tutorial());
    Tocar("SettingsCloseButton");
    EXPECT_TRUE(Tutorial());
    EXPECT_EQ(Pagina(), 0);
    EXPECT_FALSE(BotonCerrar()) << "a new run starts from page 1";
}

TEST_F(TutorialTest, BackOnTheFirstRunSettingsOpensTheTutorialAndBackOnTheTutorialDoesNothing) {
    Seconds(0.3);
    // Taken before Back is pressed, so the difference shows one closing; a panel closed twice by
    // the same key would add 2.
    const int cierres = Sonidos("cerrar");
    Escape();
    EXPECT_TRUE(Tutorial()) << "Back acts as the settings panel's close button";
    EXPECT_EQ(Pagina(), 0);
    EXPECT_EQ(Sonidos("cerrar"), cierres + 1) << "closed once";
    Seconds(0.6);
    EXPECT_FALSE(Ajustes());
    EXPECT_TRUE(Fondo());

    // Page one is tried first, then page two, where the close button is already showing and Back
    // might be taken for it. Three presses and a wait also catch a closing that needs more than
    // one press or that finishes late.
    for (int pagina : {0, 1}) {
        if (pagina == 1) Tocar("TutorialNextButton");
        for (int i = 0; i < 3; ++i) Escape();
        Seconds(0.6);
        EXPECT_TRUE(Tutorial()) << pagina;
        EXPECT_EQ(Pagina(), pagina);
        EXPECT_TRUE(Fondo());
        EXPECT_TRUE(datos().mostrarTutorial());
    }
    Tocar("TutorialCloseButton");
    EXPECT_FALSE(Fondo());

    // Once it is done, Back closes the settings panel as any other.
    ui().AbrirSettingsContent();
    Seconds(0.3);
    Escape();
    Seconds(0.6);
    EXPECT_FALSE(Ajustes());
    EXPECT_FALSE(Tutorial());
    EXPECT_FALSE(Fondo());
}

// The marker is judged by two things: its centre, which must lie on the touch, and the time within
// its animation state, which grows while the animation plays on and falls back towards zero when
// it is replayed.
class TapMarkerTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        Start();
        Frames(1);
    }
    SceneObject& Marcador() { return *engine->Find("TapAnimation"); }
    Animator& Animador() { return *Marcador().GetComponent<Animator>(); }
    // Seconds into the marker's animation.
    float Tiempo() { return Animador().GetCurrentStateInfo().time; }
    // Half a unit of tolerance on each axis absorbs rounding; the points used in the test lie
    // hundreds of units apart, so it cannot mistake one for another.
    void ExpectEn(Vec2 p) {
        const Vec2 c = Centro(Marcador());
        EXPECT_NEAR(c.x, p.x, 0.5f);
        EXPECT_NEAR(c.y, p.y, 0.5f);
    }
};

TEST_F(TapMarkerTest, OnlyANewFirstFingerMovesTheMarkerAndReplaysIt) {
    EXPECT_FALSE(Animador().IsInState("TapAnimation")) << "nothing before a touch";
    const Vec2 primero{300, 700}, segundo{800, 400}, tercero{500, 1000};
    input().PointerDown(0, primero);
    Frames(1);
    ExpectEn(primero);
    EXPECT_TRUE(Animador().IsInState("TapAnimation"));

    Frames(10);  // held down: the animation plays on
    // Kept as the mark to beat: after the second finger, a later time means the animation went on,
    // while a replay would show a time near zero.
    const float sostenido = Tiempo();
    EXPECT_GT(sostenido, 0.1f);
    input().PointerDown(1, segundo);  // a second finger
    Frames(1);
    ExpectEn(primero);
    EXPECT_GT(Tiempo(), sostenido) << "not replayed";

    // Both fingers are lifted before the next touch, so that pointer 0 comes down again as a new
    // first finger and not as one still held.
    input().PointerUp(1, segundo);
    input().PointerUp(0, primero);
    Frames(1);
    input().PointerDown(0, tercero);
    Frames(1);
    ExpectEn(tercero);
    EXPECT_LT(Tiempo(), 0.05f) << "a new touch replays it from the start";
}

}  // namespace
}  // namespace qm::test
