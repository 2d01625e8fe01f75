/*
 * Builds the bubble-popping minigame: a template for each kind of bubble, then the bouncing walls,
 * the screen panels and the wiring between them. The templates must be registered before the scene
 * is built, because the spawner's pool is listed from them at that moment. Walls exist twice, as
 * colliders in the world and as markers in the canvas layout, and BounceArea receives both sides
 * together with the sleeping spawner. Play begins when the title card is tapped, which hides the
 * card and hands control to UIManagerMinijuego; the restart button goes through the same manager.
 */
#include "scenes/BubblesScene.h"

#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/PhysicsMaterial2D.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "minigames/BounceArea.h"
#include "minigames/Burbuja.h"
#include "minigames/GameplayManager.h"
#include "minigames/ObjetivoJuego.h"
#include "minigames/ProgressBarRecompenza.h"
#include "minigames/SpawnerBurbujas.h"
#include "minigames/UIManagerMinijuego.h"
#include "scenes/CastlePanels.h"
#include "scenes/MinigameKit.h"
#include "scenes/SceneKit.h"

namespace qm::bubbles {

namespace {

using namespace kit;
using namespace minijuego;
using castle::AnimarPanel;
using castle::Confeti;
using castle::Efecto;
using castle::Marco;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr float kPpuFondo = 192;
constexpr float kPpuDibujo = 240;  // the kind's picture, a little smaller than its shell
constexpr float kPpuBurbuja = 250;
// World drawing order, back to front: background, the kind's picture, its shell, burst particles.
// The shell must stay above the picture for the bubble to look closed.
constexpr int kOrdenFondo = -100;
constexpr int kOrdenDibujo = 10;
constexpr int kOrdenBurbuja = 11;
constexpr int kOrdenParticulas = 20;
// In world units. At scale 1 a bubble is 0.78 wide, about 150 reference units at the 10 / 1920
// scale used for the walls.
constexpr float kRadioBurbuja = 0.39f;
// The game's length in seconds, counted down.
constexpr float kTiempoDeJuego = 45;
// The play area in reference units: its size and its foot above the bottom of the screen.
// It holds the largest deal (33 bubbles) with room to spare.
constexpr Vec2 kTamanoArea{1000, 1380};
constexpr float kPieArea = 90;
// Walls are this thick; their inner faces sit this far inside the area's rim.
constexpr float kGrosorPared = 60;
constexpr float kBordeArea = 26;

// A frictionless, fully bouncy surface: bubbles keep their speed against walls and each other.
constexpr PhysicsMaterial2D kRebote{0.0f, 1.0f};

// One kind of bubble. The two names serve different ends: one makes the template's name, the other
// picks the sprite file, so both need care when a kind is added.
struct Tipo {
    const char* nombre;  // in the bubble's name: "Bubble_fish_2"
    const char* dibujo;  // the picture, whose name decides what matches
    Color concha;        // the shell's tint
};
// Adding a row here is enough to register another template and so bring it into the spawner's
// pool. Its picture must exist under Sprites/Burbujas.
const Tipo kTipos[] = {
    {"fish", "pez", {0.80f, 0.92f, 1.0f, 1}},      {"yarn", "estambre", {1.0f, 0.85f, 0.93f, 1}},
    {"paw", "huella", {0.90f, 0.85f, 1.0f, 1}},    {"mouse", "raton", {0.92f, 0.90f, 0.96f, 1}},
    {"milk", "leche", {0.84f, 0.96f, 1.0f, 1}},    {"heart", "corazon", {1.0f, 0.84f, 0.88f, 1}},
    {"star", "estrella", {1.0f, 0.96f, 0.80f, 1}},
};

// --- the bubbles ---

// A bubble: a dynamic, weightless ball that bounces, with the kind's picture as its first
// child (the shell drawn over it), whose animations never touch the body.
void BuildBurbuja(SceneObject& root, const Tipo& tipo) {
    Engine& engine = root.engine();
    Rigidbody2D& cuerpo = root.AddComponent<Rigidbody2D>();
    cuerpo.setGravityScale(0);
    // Collisions may push a bubble around but never turn it, so its picture stays upright.
    cuerpo.setFreezeRotation(true);
    cuerpo.setMass(4);
    CircleCollider2D& collider = root.AddComponent<CircleCollider2D>();
    collider.setRadius(kRadioBurbuja);
    collider.setMaterial(kRebote);
    root.AddComponent<Burbuja>();

    SceneObject& dibujo = Mundo(engine, "Imagen", &root, {0, 0, 0});
    Figura(dibujo, (std::string("Sprites/Burbujas/") + tipo.dibujo).c_str(), kPpuDibujo,
           kOrdenDibujo);
    // The shell hangs from the picture, not from the root, so the scaling and shaking of the clips
    // below move both together.
    SpriteRenderer& concha = Figura(Mundo(engine, "Burbuja", &dibujo, {0, 0, 0}),
                                    "Sprites/Burbujas/burbuja", kPpuBurbuja, kOrdenBurbuja);
    concha.setColor(tipo.concha);

    Animator& a = dibujo.AddComponent<Animator>();
    // The last key equals the first, so the loop closes without a jump.
    a.AddState("idle", AnimationClip("idle", 1.6f, true)
                           .Scale(0, {1, 1})
                           .Scale(0.8f, {1.04f, 0.97f})
                           .Scale(1.6f, {1, 1}));
    // The clip lasts as long as the wait the gameplay manager defines for a pop, while its keys
    // end at 0.2 s. A wait shorter than that would cut the bubble off before it has faded out.
    a.AddState("reventar",
               AnimationClip("reventar", static_cast<float>(GameplayManager::kEsperaReventar))
                   .Scale(0, 1.0f)
                   .Scale(0.1f, 1.35f)
                   .Scale(0.2f, 1.6f)
                   .Alpha(0, 1)
                   .Alpha(0.2f, 0));
    // The swings shrink from -14 to 12 to -7 degrees and end at 0, with the scale back at 1, so
    // idle takes over without a jump.
    a.AddState("erronea", AnimationClip("erronea", 0.36f)
                              .Rotation(0, 0)
                              .Rotation(0.09f, -14)
                              .Rotation(0.18f, 12)
                              .Rotation(0.27f, -7)
                              .Rotation(0.36f, 0)
                              .Scale(0, 1.0f)
                              .Scale(0.12f, 0.9f)
                              .Scale(0.36f, 1.0f));
    // Trigger and state share a name, and either clip can start from whatever state is playing.
    // Only the wrong-tap shake goes back to idle; a popped bubble has no next state and must not
    // reappear.
    a.AddAnyStateTransition("reventar", "reventar");
    a.AddAnyStateTransition("erronea", "erronea");
    a.SetNextState("erronea", "idle");
}

// --- the play area ---

// A marker under the area layout, centred where a wall belongs.
void Marca(SceneObject& area, const char* nombre, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject& marca = Ui(area, nombre, anchor, pos, size);
    // With the pivot in the middle, the offset is the distance from the anchor to the wall's
    // centre, whatever pivot Ui gave the object.
    if (auto* rt = marca.GetComponent<RectTransform>()) rt->SetPivot(kCentro);
}

// A wall is born at the origin with only its size right; its place comes later from the layout
// marker. The size is converted from reference units: a thickness of 60 gives 60 x 10 / 1920 =
// 0.3125 world units, and a length of 1120 gives about 5.83.
SceneObject& Pared(Engine& engine, const char* nombre, Vec2 tamanoReferencia) {
    SceneObject& pared = Mundo(engine, nombre, nullptr, {0, 0, 0});
    BoxCollider2D& caja = pared.AddComponent<BoxCollider2D>();
    const float escala = 10.0f / 1920;  // world units per reference unit
    caja.setSize({tamanoReferencia.x * escala, tamanoReferencia.y * escala});
    caja.setMaterial(kRebote);
    return pared;
}

// --- the screen ---

ProgressBarRecompenza& BarraDeRegalos(SceneObject& panel, Vec2 posicion, float ancho) {
    Engine& engine = panel.engine();
    SceneObject& barra = Ui(panel, "BarraRegalos", {0.5f, 1}, posicion, {ancho, 70});
    Image& fondo = Marco(barra, "Sprites/UI/barra_fondo", 22, 1.5f);
    fondo.setRaycastTarget(false);
    Image& mascara = AddImage(Fill(barra, "Relleno", 6), Color::White(),
                              LoadSprite(engine, "Sprites/UI/barra_relleno_oro"));
    // The fill amount set by the progress bar only shows on an image of the Filled type;
    // horizontal makes it grow sideways.
    mascara.setType(ImageType::Filled);
    mascara.setFillMethod(FillMethod::Horizontal);
    mascara.setRaycastTarget(false);
    SceneObject& regalo = Ui(barra, "Regalo", {0, 0.5f}, {-70, 0}, {150, 150});
    AddImage(regalo, Color::White(), LoadSprite(engine, "Sprites/Burbujas/regalo"))
        .setPreserveAspect(true);
    SceneObject& cuenta = Ui(regalo, "Cuenta", {1, 0}, {6, 0}, {84, 64});
    Image& pildora = Marco(cuenta, "Sprites/UI/barra_fondo", 22, 1.2f);
    pildora.setColor(colors::kPill);
    // Its starting text is the count a game starts from.
    Text& numero =
        AddText(Fill(cuenta, "Texto", 4), "0", 44, colors::kGold, TextAnchor::MiddleCenter, true);
    numero.setBestFit(true, 20, 44);

    // The component works on the widgets made above, so they are complete before it receives them.
    // Its limits are set here too: a range from 0 to 5 and a maximum of 10 rewards.
    ProgressBarRecompenza& recompenza = barra.AddComponent<ProgressBarRecompenza>();
    recompenza._cantidadRecompenzas = &numero;
    recompenza._mascara = &mascara;
    recompenza._relleno = &fondo;
    recompenza._valorMinimo = 0;
    recompenza._valorMaximo = 5;
    recompenza._cantidadRecompenzasMaximas = 10;
    return recompenza;
}

// The title card shown when the scene opens: three bubbles, the target frame with a finger,
// and "TAP TO START"; the whole screen is its button.
Text& Inicio(SceneObject& canvas, Button*& boton) {
    // Returns the prompt's text for the language controller and hands the button out through
    // `boton`, so the caller can attach the listener that hides the card.
    Engine& engine = canvas.engine();
    SceneObject& inicio = Fill(canvas, "BubblesStartButton");
    AddImage(inicio, {0.16f, 0.10f, 0.26f, 0.35f});
    boton = &AddButton(inicio);
    // The same white for all three colours keeps the full-screen tint from flashing when the card
    // is pressed.
    boton->setColors(Color::White(), Color::White(), Color::White());
    SceneObject& tarjeta = Ui(inicio, "Tarjeta", kCentro, {0, 60}, {860, 1000});
    Marco(tarjeta, "Sprites/UI/marco_popup", 72);
    AnimarPanel(tarjeta, 0.45f, 0.3f);
    struct Pompa {
        const char* dibujo;
        Vec2 pos;
        float lado;
    };
    const Pompa pompas[] = {
        {"pez", {0, 190}, 360}, {"estambre", {-250, 40}, 200}, {"estrella", {250, 60}, 210}};
    for (const Pompa& p : pompas) {
        SceneObject& pompa =
            Ui(tarjeta, std::string("Pompa_") + p.dibujo, kCentro, p.pos, {p.lado, p.lado});
        AddImage(Ui(pompa, "Dibujo", kCentro, {0, 0}, {p.lado * 0.62f, p.lado * 0.62f}),
                 Color::White(), LoadSprite(engine, std::string("Sprites/Burbujas/") + p.dibujo))
            .setPreserveAspect(true);
        AddImage(Fill(pompa, "Concha"), Color::White(),
                 LoadSprite(engine, "Sprites/Burbujas/burbuja"))
            .setPreserveAspect(true);
        // The period depends on the horizontal position, so the three don't beat in step: 1.2 for
        // x = -250, 1.4 for the centre one and 1.6 for x = 250.
        Latir(pompa, 0.05f, 1.4f + 0.2f * p.pos.x / 250);
    }
    // The target picture beside a tapping finger: pop what the frame shows.
    SceneObject& marco = Ui(tarjeta, "Objetivo", kCentro, {-120, -180}, {200, 200});
    AddImage(marco, Color::White(), LoadSprite(engine, "Sprites/Burbujas/objetivo"));
    AddImage(Ui(marco, "Dibujo", kCentro, {0, 0}, {120, 120}), Color::White(),
             LoadSprite(engine, "Sprites/Burbujas/pez"))
        .setPreserveAspect(true);
    AddImage(Ui(tarjeta, "Mano", kCentro, {120, -190}, {170, 170}), Color::White(),
             LoadSprite(engine, "Sprites/UI/tap"))
        .setPreserveAspect(true);
    SceneObject& pildora = Ui(tarjeta, "Empezar", {0.5f, 0}, {0, 60}, {620, 130});
    Marco(pildora, "Sprites/UI/marco_boton_verde", 40);

    // Created empty: the words come from the language controller, which gets this text at the end
    // of the scene's construction.
    Text& texto =
        AddText(Fill(pildora, "Texto", 16), "", 54, colors::kCream, TextAnchor::MiddleCenter, true);
    texto.setBestFit(true, 24, 54);
    return texto;
}

// The burst of small bubbles at a pop. Particles shrink as they age and, if nothing slows them,
// travel at most 2.2 x 0.6 = 1.32 world units.
ParticleSettings Pompitas() {
    ParticleSettings s;
    s.count = 12;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 0.8f;
    s.speedMax = 2.2f;
    s.sizeStart = 0.18f;
    s.sizeEnd = 0.04f;
    s.alphaStart = 0.9f;
    return s;
}

}  // namespace

void RegisterBubblesTemplates(Engine& engine) {
    // The lambda keeps a reference to the row, not a copy. That holds because kTipos has static
    // storage and outlives the registered templates; a local table would leave the reference
    // dangling.
    for (const Tipo& tipo : kTipos)
        engine.templates().Register(std::string(kCarpetaBurbujas) + "/Bubble_" + tipo.nombre,
                                    [&tipo](SceneObject& root) { BuildBurbuja(root, tipo); });
}

// The order of creation matters on the canvas, where later siblings are drawn over earlier ones:
// play area, gameplay panel, prompt, gift, waiting card, result card, title card, and the effects
// moved to the end.
void BuildBubblesScene(Engine& engine) {
    // --- the world ---
    Figura(Mundo(engine, "Fondo", nullptr, {0, 0, 0}), "Sprites/Burbujas/fondo", kPpuFondo,
           kOrdenFondo);
    // Each wall is longer than the area by one thickness at both ends, 1000 + 120 = 1120 and 1380
    // + 120 = 1500, so neighbours overlap at the corners and leave no gap for a bubble.
    const float largo = kTamanoArea.x + 2 * kGrosorPared;
    const float alto = kTamanoArea.y + 2 * kGrosorPared;
    SceneObject& arriba = Pared(engine, "LimiteArriba", {largo, kGrosorPared});
    SceneObject& abajo = Pared(engine, "LimiteAbajo", {largo, kGrosorPared});
    SceneObject& izquierda = Pared(engine, "LimiteIzquierda", {kGrosorPared, alto});
    SceneObject& derecha = Pared(engine, "LimiteDerecha", {kGrosorPared, alto});

    SceneObject& objetoSpawner = engine.CreateObject("SpawnerBurbujas");
    SpawnerBurbujas& spawner = objetoSpawner.AddComponent<SpawnerBurbujas>();
    spawner._limiteArriba = &arriba;
    spawner._limiteAbajo = &abajo;
    spawner._limiteIzquierda = &izquierda;
    spawner._limiteDerecha = &derecha;
    // A list taken now: templates registered after this line don't reach the pool.
    spawner._burbujasSpawnPool = engine.templates().ListUnder(kCarpetaBurbujas);
    // Asleep until the walls stand where the layout wants them.
    objetoSpawner.SetActive(false);

    ParticleEffect& destellos =
        EfectoMundo(engine, "destellos", Pompitas(), "Sprites/Burbujas/burbuja", Color::White(),
                    kOrdenParticulas);

    // --- the screen ---
    SceneObject& canvas = Lienzo(engine);
    UIManagerMinijuego& ui =
        engine.CreateObject("UIManagerMinijuego").AddComponent<UIManagerMinijuego>();
    GameplayManager& juego = engine.CreateObject("GameplayManager").AddComponent<GameplayManager>();

    // The play area: the layout the walls follow, and its rim drawn over the bubbles' edge.
    SceneObject& area = Ui(canvas, "AreaJuego", {0.5f, 0}, {0, kPieArea}, kTamanoArea);
    Image& borde = Marco(area, "Sprites/Burbujas/marco_area", 48);
    // The rim's image spans the whole play area; as a raycast target it would catch the touches
    // meant for the bubbles under it.
    borde.setRaycastTarget(false);
    // 60 / 2 - 26 = 4: the centre lies 4 units outside the rim, which puts the inner face 30 - 4 =
    // 26 units inside it.
    const float fuera = kGrosorPared / 2 - kBordeArea;  // a wall's centre beyond the rim
    // The offset points outwards on each side: positive at the top and right, negative at the
    // bottom and left. The sizes must equal those given to Pared, or collider and marker disagree.
    Marca(area, "LimiteArriba", {0.5f, 1}, {0, fuera}, {largo, kGrosorPared});
    Marca(area, "LimiteAbajo", {0.5f, 0}, {0, -fuera}, {largo, kGrosorPared});
    Marca(area, "LimiteIzquierda", {0, 0.5f}, {-fuera, 0}, {kGrosorPared, alto});
    Marca(area, "LimiteDerecha", {1, 0.5f}, {fuera, 0}, {kGrosorPared, alto});
    BounceArea& rebote = engine.CreateObject("BounceArea").AddComponent<BounceArea>();
    rebote._limiteArriba = &arriba;
    rebote._limiteAbajo = &abajo;
    rebote._limiteIzquierda = &izquierda;
    rebote._limiteDerecha = &derecha;
    rebote._areaJuego = &area;
    // BounceArea gets the spawner's object rather than its component, since it is the object that
    // was put to sleep.
    rebote._spawner = &objetoSpawner;

    // The gameplay panel: the target, the time bar and the gift bar.
    SceneObject& gameplay = Fill(canvas, "PanelGameplay");
    SceneObject& objetivo = Ui(gameplay, "Objetivo", {0, 1}, {40, -40}, {260, 260});
    AddImage(objetivo, Color::White(), LoadSprite(engine, "Sprites/Burbujas/objetivo"));
    // Until the first deal the frame holds an empty bubble, which matches no kind.
    Image& dibujoObjetivo =
        AddImage(Ui(objetivo, "Imagen", kCentro, {0, 0}, {170, 170}), Color::White(),
                 LoadSprite(engine, "Sprites/Burbujas/burbuja"));
    dibujoObjetivo.setPreserveAspect(true);
    Latir(objetivo, 0.05f, 1.0f);
    ObjetivoJuego& objetivoJuego = objetivo.AddComponent<ObjetivoJuego>();
    objetivoJuego._objetivo = &dibujoObjetivo;
    ProgressBarTiempoDeJuego& tiempo =
        BarraDeTiempo(gameplay, {200, -90}, kTiempoDeJuego, TipoTiempoDeJuego::Regresivo, 560);
    ProgressBarRecompenza& regalos = BarraDeRegalos(gameplay, {200, -230}, 560);
    // Built complete but hidden, as the title card comes first; the UI manager receives the panel
    // below.
    gameplay.SetActive(false);

    // The prompt before the first touch.
    const Rotulo aviso = AvisoTocar(canvas, "TapToStart", {0, -200}, false);
    aviso.raiz->SetActive(false);

    // The gift that pops up whenever the bar fills.
    SceneObject& imgRegalo = Ui(canvas, "ImgRegalo", kCentro, {0, 120}, {380, 380});
    AddImage(imgRegalo, Color::White(), LoadSprite(engine, "Sprites/Burbujas/regalo"))
        .setPreserveAspect(true);
    AnimarPanel(imgRegalo, 0.3f, 0.2f);
    imgRegalo.SetActive(false);
    SceneObject& txtRegalo = Ui(canvas, "TxtRegalo", kCentro, {0, -120}, {300, 130});
    AddText(txtRegalo, "+1", 96, colors::kGold, TextAnchor::MiddleCenter, true);
    AnimarPanel(txtRegalo, 0.3f, 0.2f);
    txtRegalo.SetActive(false);
    // The sound has an object of its own, so hiding the gift picture or its "+1" doesn't touch the
    // source.
    SceneObject& sonidoRegalo = engine.CreateObject("SonidoRegalo");
    AudioSource& fuenteRegalo = sonidoRegalo.AddComponent<AudioSource>();
    // Without an audio system the source simply stays without a clip.
    if (AudioSystem* sistema = AudioSystem::Of(engine))
        fuenteRegalo.setClip(sistema->LoadClip("regalo"));

    // The waiting card, for an ad being loaded.
    SceneObject& espera = Ui(canvas, "EsperaPanel", kCentro, {0, 0}, {700, 220});
    Marco(espera, "Sprites/UI/marco_popup", 72);
    Text& esperaTexto =
        AddText(Fill(espera, "Texto", 30), "", 54, colors::kInk, TextAnchor::MiddleCenter, true);
    esperaTexto.setBestFit(true, 24, 54);
    espera.SetActive(false);

    // The result card: the gifts earned and the diamond balance they go into.
    const Resultado resultado = PanelResultado(canvas, {880, 1060});
    SceneObject& tarjeta = *resultado.tarjeta;
    AddImage(Ui(tarjeta, "Regalo", kCentro, {-150, 210}, {300, 300}), Color::White(),
             LoadSprite(engine, "Sprites/Burbujas/regalo"))
        .setPreserveAspect(true);
    Text& cuantos = AddText(Ui(tarjeta, "RecompenzasText", kCentro, {160, 210}, {340, 200}), "",
                            110, colors::kGold, TextAnchor::MiddleCenter, true);
    cuantos.setBestFit(true, 50, 110);
    SceneObject& saldo = Ui(tarjeta, "SaldoDiamantes", kCentro, {0, -60}, {480, 120});
    Image& fondoSaldo = Marco(saldo, "Sprites/UI/barra_fondo", 22, 2.5f);
    fondoSaldo.setColor(colors::kPill);
    AddImage(Ui(saldo, "Icono", {0, 0.5f}, {-10, 0}, {140, 140}), Color::White(),
             LoadSprite(engine, "Sprites/UI/diamante"))
        .setPreserveAspect(true);
    Text& diamantes = AddText(Ui(saldo, "DiamantesText", {1, 0.5f}, {-34, 0}, {300, 100}), "", 64,
                              colors::kCream, TextAnchor::MiddleRight, true);
    diamantes.setBestFit(true, 28, 64);
    SceneObject& diamanteAnim = Ui(tarjeta, "DiamantesAnim", kCentro, {-150, 200}, {130, 130});
    AddImage(diamanteAnim, Color::White(), LoadSprite(engine, "Sprites/UI/diamante"))
        .setPreserveAspect(true);
    Animator& vuelo = diamanteAnim.AddComponent<Animator>();
    // The diamond leaves the gift and sinks to the balance: from (-150, 200) the offset (-40,
    // -260) brings it to (-190, -60), the height of the balance pill. It holds there briefly, then
    // is invisible from 0.75 s, just before the clip ends.
    vuelo.AddState("isOpen", AnimationClip("isOpen", 0.8f)
                                 .Offset(0, {0, 0})
                                 .Offset(0.6f, {-40, -260})
                                 .Scale(0, 1.3f)
                                 .Scale(0.6f, 0.7f)
                                 .Alpha(0, 1)
                                 .Alpha(0.55f, 1)
                                 .Alpha(0.75f, 0));
    diamanteAnim.SetActive(false);
    // The exit button is moved left to make room for the restart button on the right of the same
    // row.
    if (auto* rt = resultado.salir->GetComponent<RectTransform>())
        rt->SetAnchoredPosition({-90, 60});
    SceneObject& otraVez = Ui(tarjeta, "BubblesRestartButton", {0.5f, 0}, {250, 65}, {140, 140});
    AddImage(otraVez, Color::White(), LoadSprite(engine, "Sprites/Minijuegos/reiniciar"))
        .setPreserveAspect(true);
    Button& reiniciar = AddButton(otraVez);

    // Effects over everything, the result card included.
    SceneObject& efectos = Fill(canvas, "Efectos");
    ParticleEffect& confeti = Confeti(efectos, "confetti");
    ParticleEffect& estrellas = Efecto(efectos, "estrellas", kCentro, {0, 0}, Chispas(20),
                                       "Sprites/Particulas/estrella", Color::White());

    // The title card last: it covers everything until it is tapped.
    Button* empezar = nullptr;
    Text& textoInicio = Inicio(canvas, empezar);
    // The title card was created after the effects and would cover them; this puts them back on
    // top.
    efectos.SetAsLastSibling();

    // --- wiring ---
    Handle<SceneObject> pantallaInicio = &empezar->object();
    empezar->onClick().AddListener([pantallaInicio] {
        if (SceneObject* o = pantallaInicio.get()) o->SetActive(false);
        if (UIManagerMinijuego* u = UIManagerMinijuego::Instance())
            u->IniciarMinijuegoSeleccionado();
    });
    // Once one of the two is chosen the other does nothing: a new game must not cut the payout
    // short (the exit button turns itself off when it pays), nor the way back a new game.
    Handle<Button> salir = resultado.salir;
    Handle<Button> otra = &reiniciar;
    reiniciar.onClick().AddListener([salir, otra] {
        Button* s = salir.get();
        // A disabled exit button means the payout has begun, so the restart is dropped. With no
        // exit button at all the restart still goes ahead.
        if (s && !s->enabled()) return;
        // Both buttons are locked before the restart is requested, so a second tap during it can't
        // start another one or leave the game.
        if (s) s->setInteractable(false);
        if (Button* o = otra.get()) o->setInteractable(false);
        if (UIManagerMinijuego* u = UIManagerMinijuego::Instance()) u->ReiniciarGameplayMinijuego();
    });

    ui._panelGameplay = &gameplay;
    ui._panelMenuMinijuego = aviso.raiz;
    // The manager gets the parent of the text's object, so what it does to the prompt covers the
    // whole group, not just the letters.
    ui._tapToStartText = aviso.texto->object().parent();
    ui._imgRegalo = &imgRegalo;
    ui._txtRegalo = &txtRegalo;
    ui._sonidoRegalo = &fuenteRegalo;
    ui._panelRegalos = resultado.panel;
    ui.salirMiniJuegoButton = resultado.salir;
    ui._RecompenzasText = {&cuantos};
    ui._DiamantesText = &diamantes;
    ui._DiamantesAnim = &diamanteAnim;
    ui.esperaPanel = &espera;
    ui.confetti = &confeti;
    ui.destellos = &destellos;
    ui.estrellas = &estrellas;

    juego._objetivo = &objetivo;
    juego._objetivoJuego = &objetivoJuego;
    // The same spawner BounceArea holds as an object, here as the component. The target, time bar
    // and gift bar below are likewise the ones built above, so screen and game share one set.
    juego._spawner = &spawner;
    juego._progressBarTiempoDeJuego = &tiempo;
    juego._progressBarRecompenza = &regalos;

    // The waiting card and the title card were created without words and depend on being in this
    // list. The gift count and the diamond balance also start empty, but they are numbers and go
    // to the UI manager instead.
    ControladorDeIdioma(
        engine, {resultado.salirTexto, aviso.texto, resultado.titulo, &esperaTexto, &textoInicio});
}

}  // namespace qm::bubbles
