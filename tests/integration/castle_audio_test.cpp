// Sound and music: the two switches, their pictures and preferences across restarts, the
// effects they silence, the meow rotation, and the music going on through a minigame.

#include <string>
#include <vector>

#include "MergeFixture.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace qm::test {
namespace {

// Checks the sound and music switches by tapping them in the settings panel and comparing four
// views of the same state: the AudioManager flags, the music source, the button pictures and the
// stored preferences. What was heard is read from the audio system's history, which the tests
// count or filter by clip name. Restarts go through Quit and Start, so only the preferences carry
// a switch over. The parameterised tests at the end reuse the same helpers around a trip to
// another scene.
class AudioTest : public MergeTest {
protected:
    AudioSource& Musica() {
        SceneObject* o = engine->Find("backgroundMusic");
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<AudioSource>();
    }
    AudioSystem& Sistema() { return *AudioSystem::Of(*engine); }
    std::string ImagenSonido() { return NombreImagen(&ui().SonidosButton()->object()); }
    std::string ImagenMusica() { return NombreImagen(&ui().MusicaButton()->object()); }
    // Opens the settings panel and taps a switch as the player does.
    void TocarSwitch(Image* boton) {
        ASSERT_NE(boton, nullptr);
        // The panel is opened only when closed, so several taps in a row can share it. A test that
        // goes on to touch the board calls CerrarAjustes first.
        if (!Activo("SettingsContent")) {
            ui().AbrirSettingsContent();
            Seconds(0.3);
        }
        // The position is taken after the opening wait, and press and release fall in separate
        // frames so that each is processed as its own step.
        const Vec2 p = Centro(boton->object());
        input().PointerDown(0, p);
        Frames(1);
        input().PointerUp(0, p);
        Frames(1);
    }
    void CerrarAjustes() {
        ui().CerrarSettingsContent();
        Seconds(0.6);
    }
    // The stored number runs opposite to the flag: 0 means on and 1 means off. HasKey is asked as
    // well, so a value that was never written does not count.
    bool Guardado(const char* clave, int valor) {
        Preferences& p = engine->preferences();
        return p.HasKey(clave) && p.GetInt(clave, -1) == valor;
    }
    // The meows heard so far, in order.
    std::vector<std::string> Maullidos() {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: miau_2 is kept, merge is not.
        for (const auto& p : Sistema().history())
            if (p.clip.rfind("miau_", 0) == 0) out.push_back(p.clip);
        return out;
    }
};

TEST_F(AudioTest, FirstRunHasBothSwitchesOnTheMusicPlayingAndBothKeysStored) {
    Start();
    Frames(1);
    EXPECT_TRUE(audio().playSound);
    EXPECT_TRUE(audio().playMusic);
    EXPECT_TRUE(Musica().isPlaying());
    EXPECT_TRUE(Musica().loop());
    EXPECT_EQ(Sonidos("musica_fondo"), 1);
    EXPECT_EQ(ImagenSonido(), "BOTONES_12");
    EXPECT_EQ(ImagenMusica(), "BOTONES_12");
    EXPECT_TRUE(Guardado("ESTA_BLECER_SONIDO", 0));
    EXPECT_TRUE(Guardado("ESTA_BLECER_MUSICA", 0));
}

TEST_F(AudioTest, MusicTurnedOffStaysOffAcrossARestart) {
    Start();
    Frames(1);
    TocarSwitch(ui().MusicaButton());
    EXPECT_FALSE(audio().playMusic);
    // Paused and not stopped: the source keeps its position for the next time the switch is turned
    // on.
    EXPECT_TRUE(Musica().isPaused());
    EXPECT_EQ(ImagenMusica(), "BOTONES_13");
    EXPECT_EQ(ImagenSonido(), "BOTONES_12") << "the other switch is left alone";
    EXPECT_TRUE(Guardado("ESTA_BLECER_MUSICA", 1));

    Quit();
    // Capturing starts after the first run has quit, so the message checked below comes from the
    // new start.
    LogCapture log;
    Start();
    Seconds(1);
    EXPECT_FALSE(audio().playMusic);
    EXPECT_FALSE(Musica().isPlaying());
    EXPECT_EQ(Sonidos("musica_fondo"), 0) << "it never started";
    EXPECT_EQ(ImagenMusica(), "BOTONES_13");
    EXPECT_EQ(ImagenSonido(), "BOTONES_12");
    EXPECT_TRUE(log.Has(LogLevel::Info, "se deberia de quitar la musica"));

    // Turned on again it starts, and its picture and key follow.
    TocarSwitch(ui().MusicaButton());
    EXPECT_TRUE(Musica().isPlaying());
    EXPECT_EQ(ImagenMusica(), "BOTONES_12");
    EXPECT_TRUE(Guardado("ESTA_BLECER_MUSICA", 0));
}

TEST_F(AudioTest, MusicPausedAndResumedGoesOnFromWhereItWas) {
    Start();
    Seconds(2);
    TocarSwitch(ui().MusicaButton());
    const double donde = Musica().time();
    Seconds(3);
    EXPECT_DOUBLE_EQ(Musica().time(), donde);
    TocarSwitch(ui().MusicaButton());
    EXPECT_TRUE(Musica().isPlaying());
    // The last history entry is the resume itself, and its starting point must be the position at
    // which the music was paused.
    EXPECT_NEAR(Sistema().history().back().from, donde, 1e-9);
    EXPECT_TRUE(Sistema().history().back().resumed);
}

TEST_F(AudioTest, EffectsOffSilenceMergesAndPanelsWhileTheMusicPlaysOn) {
    // Two pairs: the one in places 0 and 1 merges in silence, the one in places 2 and 3 is kept
    // for the audible merge after the restart.
    Tablero({{0, 0}, {0, 1}, {1, 2}, {1, 3}}, 1);
    TocarSwitch(ui().SonidosButton());
    EXPECT_FALSE(audio().playSound);
    EXPECT_EQ(ImagenSonido(), "BOTONES_13");
    EXPECT_TRUE(Guardado("ESTA_BLECER_SONIDO", 1));
    CerrarAjustes();
    // Cleared after the settings panel has closed, so the counts below cover just the merge, the
    // shop panel and the meow.
    Sistema().ClearHistory();

    ArrastrarGato(0, Centro(*GatoDe(1)));
    Seconds(0.5);
    ui().AbrirCatShopContent();
    Seconds(0.3);
    ui().CerrarCatShopContent();
    Seconds(0.6);
    audio().sonidoMiau();
    // The first pair of 0s became a 1 beside the two 1s already there. Without this check, silence
    // could simply mean that nothing had merged.
    ASSERT_EQ(Lista(), (std::vector<int>{1, 1, 1})) << "the merge happened";
    for (const char* efecto : {"merge", "open_panel", "cerrar", "miau_0"})
        EXPECT_EQ(Sonidos(efecto), 0) << efecto;
    EXPECT_EQ(audio().siguienteMiau, 0) << "a silent meow does not use up its turn";
    EXPECT_TRUE(Musica().isPlaying());

    // Still off after a restart; on again, the effects are heard.
    Quit();
    Start();
    Frames(1);
    EXPECT_FALSE(audio().playSound);
    EXPECT_EQ(ImagenSonido(), "BOTONES_13");
    EXPECT_TRUE(Musica().isPlaying()) << "the effects switch leaves the music alone";
    TocarSwitch(ui().SonidosButton());
    EXPECT_TRUE(audio().playSound);
    EXPECT_EQ(ImagenSonido(), "BOTONES_12");
    CerrarAjustes();
    // The switch was turned on while the panel was open, so closing the panel is the first closing
    // sound of this run.
    EXPECT_EQ(Sonidos("cerrar"), 1);
    ArrastrarGato(2, Centro(*GatoDe(3)));
    EXPECT_EQ(Sonidos("merge"), 1);
}

TEST_F(AudioTest, FiveSpawnsMeowInTurn) {
    Start();
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        LlenarBarra();
        Tocar("NewCatButton");
    }
    ASSERT_EQ(Lista(), (std::vector<int>{0, 0, 0, 0, 0}));
    // There are four clips, so the fifth meow wraps round to miau_0 and the next in turn is number
    // 1.
    EXPECT_EQ(Maullidos(),
              (std::vector<std::string>{"miau_0", "miau_1", "miau_2", "miau_3", "miau_0"}));
    EXPECT_EQ(audio().siguienteMiau, 1);
}

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits and underscores.
struct CasoViaje {
    const char* nombre;
    bool musicaApagada;  // switched off before leaving
};

// AudioTest already brings in the test base class, so only the parameter interface is added here.
class MinigameTripTest : public AudioTest, public ::testing::WithParamInterface<CasoViaje> {};

TEST_P(MinigameTripTest, TheMusicGoesOnThroughAMinigameAndTheNewCastleBindsTheSwitches) {
    const CasoViaje& c = GetParam();
    Start();
    Seconds(1);
    if (c.musicaApagada) {
        TocarSwitch(ui().MusicaButton());
        CerrarAjustes();
    }
    // Both addresses are kept across the scene changes, to prove afterwards that the same objects
    // are still in use and not equal-looking new ones.
    AudioSource* musica = &Musica();
    AudioManager* gestor = &audio();
    const int comienzos = Sonidos("musica_fondo");
    const double antes = musica->time();

    ui().AbrirMiniJuego1();
    Seconds(2);
    ASSERT_EQ(engine->activeSceneIndex(), 2);
    EXPECT_EQ(musica->isPlaying(), !c.musicaApagada);
    engine->LoadScene(1);
    Seconds(1);
    ASSERT_EQ(engine->activeSceneIndex(), 1);

    EXPECT_EQ(&Musica(), musica) << "one music object for the run";
    EXPECT_EQ(AudioManager::Instance(), gestor);
    EXPECT_FALSE(audio().AplicacionSeabrio);
    EXPECT_EQ(Sonidos("musica_fondo"), comienzos) << "never started again";
    EXPECT_EQ(musica->isPlaying(), !c.musicaApagada);
    if (!c.musicaApagada) {
        // Two seconds in the minigame and one back in the castle make 3; the tolerance leaves room
        // for the frames spent changing scenes.
        EXPECT_NEAR(musica->time(), antes + 3, 0.05);
    }
    EXPECT_EQ(ImagenMusica(), c.musicaApagada ? "BOTONES_13" : "BOTONES_12");

    // The fresh castle's button flips the switch, once per tap.
    TocarSwitch(ui().MusicaButton());
    // One tap must invert the state. A handler bound twice would flip it twice and leave it as it
    // was.
    EXPECT_EQ(musica->isPlaying(), c.musicaApagada);
    EXPECT_EQ(ImagenMusica(), c.musicaApagada ? "BOTONES_12" : "BOTONES_13");
}

INSTANTIATE_TEST_SUITE_P(Viajes, MinigameTripTest,
                         ::testing::Values(CasoViaje{"con_musica", false},
                                           CasoViaje{"sin_musica", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qm::test
