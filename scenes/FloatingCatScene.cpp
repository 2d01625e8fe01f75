/*
 * Builds the floating-cat minigame entirely in code: the world with its sky, spawn and despawn
 * points, pooled falling items and the cat with three balloons, then the canvas with counters,
 * time bar, start prompt and result card. RegisterFloatingCatTemplates has to run before
 * BuildFloatingCatScene, because the build looks the three item templates up by name to give them
 * to the pool. The helpers return pointers to the widgets they create, and the end of the build
 * copies these into UIManagerGatoFlotador. Two particle effects live in the world: one goes to
 * that manager, the other is shared by the balloons.
 */
#include "scenes/FloatingCatScene.h"

#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/StateMachineBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "minigames/Cat.h"
#include "minigames/Item.h"
#include "minigames/ObjectPool.h"
#include "minigames/Spawner.h"
#include "minigames/UIManagerGatoFlotador.h"
#include "scenes/CastlePanels.h"
#include "scenes/MinigameKit.h"
#include "scenes/SceneKit.h"

namespace qm::floatingcat {

namespace {

using namespace kit;
using namespace minijuego;
using castle::Confeti;
using castle::Efecto;
using castle::Marco;

constexpr Vec2 kCentro{0.5f, 0.5f};
// Sprite pixels per world unit: the sky (1920 pixels) fills the camera's 10 units.
constexpr float kPpuCielo = 192;
// Shared by the cat and the balloons, so their pictures keep one scale. The distances kAlturaManos
// and kMitadGlobo are in world units and fit the pictures only at this scale.
constexpr float kPpuGato = 220;
constexpr float kPpuItem = 200;
// Draw order of the world pieces.
constexpr int kOrdenCielo = -100;
// Higher numbers draw later: items pass behind the balloons (9) and the cat (10), and particles
// (20) cover them all.
constexpr int kOrdenItems = 5;
constexpr int kOrdenGlobos = 9;
constexpr int kOrdenGato = 10;
constexpr int kOrdenParticulas = 20;

// The sky spans y from -5 to 5 (1920 / 192 = 10 units), so the cat starts in the lower part of the
// view.
constexpr Vec3 kPosicionGato{0, -2.9f, 0};
// Where the strings meet the cat's raised paws, above the middle of its picture.
constexpr float kAlturaManos = 0.52f;
// From a balloon's string end to the middle of its picture.
constexpr float kMitadGlobo = 0.68f;
// The game's length in seconds, counted down.
constexpr float kTiempoDeJuego = 40;

// --- the falling items ---

// A coin, diamond or flame: a kinematic trigger that falls by its Item, with its picture on a
// child so that the picture's own animation never changes the collider.
void Caida(SceneObject& root, const char* tag, const char* sprite, AnimationClip animacion) {
    root.setTag(tag);
    // Kinematic, so physics forces such as gravity do not move the body; the speed of the fall is
    // left to Item alone.
    Rigidbody2D& cuerpo = root.AddComponent<Rigidbody2D>();
    cuerpo.setBodyType(RigidbodyType2D::Kinematic);
    CircleCollider2D& collider = root.AddComponent<CircleCollider2D>();
    collider.setRadius(0.28f);
    collider.setTrigger(true);
    // This number is set apart from the collider's 0.28, so resizing an item means looking at
    // both.
    root.AddComponent<Item>().radio = 0.45f;
    SceneObject& imagen = root.engine().CreateObject("Imagen", &root);
    Figura(imagen, sprite, kPpuItem, kOrdenItems);
    Animator& a = imagen.AddComponent<Animator>();
    a.AddState(animacion.name(), std::move(animacion));
}

void BuildMoneda(SceneObject& root) {
    // The coin turns: it narrows to its edge and back.
    Caida(root, "Coin", "Sprites/GatoFlotador/moneda",
          AnimationClip("girar", 0.9f, true)
              .Scale(0, {1, 1})
              .Scale(0.45f, {0.25f, 1})
              .Scale(0.9f, {1, 1}));
}

// Swells by 12 percent at mid-loop while rocking from -6 to 6 degrees. The first and last keys are
// equal, so the loop restarts without a jump.
void BuildDiamante(SceneObject& root) {
    Caida(root, "Diamond", "Sprites/GatoFlotador/diamante",
          AnimationClip("brillar", 0.8f, true)
              .Scale(0, 1.0f)
              .Scale(0.4f, 1.12f)
              .Scale(0.8f, 1.0f)
              .Rotation(0, -6)
              .Rotation(0.4f, 6)
              .Rotation(0.8f, -6));
}

// The flame narrows as it stretches: 0.92 x 1.12 is about 1.03, so it flickers while keeping
// nearly the same area.
void BuildLlama(SceneObject& root) {
    Caida(root, "Flame", "Sprites/GatoFlotador/llama",
          AnimationClip("arder", 0.3f, true)
              .Scale(0, {1, 1})
              .Scale(0.15f, {0.92f, 1.12f})
              .Scale(0.3f, {1, 1})
              .Rotation(0, -5)
              .Rotation(0.15f, 5)
              .Rotation(0.3f, -5));
}

// --- the cat and its balloons ---

// A balloon on its string, tied at the cat's paws and swaying a little about that point.
// "isDestroyed" lifts it, swells it and fades it out; the cat takes it away a moment later.
SceneObject& Globo(SceneObject& cuerpo, int k, float angulo, ParticleEffect& estallido) {
    Engine& engine = cuerpo.engine();
    SceneObject& hilo = Mundo(engine, "Globo_" + std::to_string(k), &cuerpo, {0, kAlturaManos, 0});
    hilo.setTag("HiloGlobo");
    // The string object sits at the paws and the picture hangs off it, so turning or scaling the
    // string moves the balloon around the paws and not around its own middle.
    hilo.setLocalRotation(angulo);
    SceneObject& globo = Mundo(engine, "Imagen", &hilo, {0, kMitadGlobo, 0});
    Figura(globo, ("Sprites/GatoFlotador/globo_" + std::to_string(k)).c_str(), kPpuGato,
           kOrdenGlobos);
    Animator& a = hilo.AddComponent<Animator>();
    // Periods of 2.2, 2.5 and 2.8 seconds for balloons 0, 1 and 2 keep them from swaying in step.
    const float periodo = 2.2f + 0.3f * static_cast<float>(k);
    // The keys include the string's own angle: the balloon tied at 17 degrees swings between 14
    // and 20. Keys of plain -3 and 3 would bring every balloon upright.
    a.AddState("idle", AnimationClip("idle", periodo, true)
                           .Rotation(0, angulo - 3)
                           .Rotation(periodo / 2, angulo + 3)
                           .Rotation(periodo, angulo - 3));
    // Scaling the string also carries the picture outward: its middle goes from 0.68 to 0.68 x
    // 1.45, about 0.99 units from the paws, which is the lift. The keys finish at 0.25 seconds,
    // while the clip's length follows the cat's own wait.
    a.AddState("isDestroyed", AnimationClip("isDestroyed", static_cast<float>(Cat::kEsperaGlobo))
                                  .Rotation(0, angulo)
                                  .Scale(0, 1.0f)
                                  .Scale(0.12f, 1.3f)
                                  .Scale(0.25f, 1.45f)
                                  .Alpha(0, 1)
                                  .Alpha(0.25f, 0));
    // The same name is used by the state, this transition and the check in the hook below, so a
    // rename has to reach all three.
    a.AddAnyStateTransition("isDestroyed", "isDestroyed");
    // The pop scatters bits of rubber where the balloon was.
    Handle<SceneObject> imagen = &globo;
    // The hook is stored in the animator and runs later, so it holds handles and checks them when
    // it fires, instead of keeping references to objects that may be gone by then.
    Handle<ParticleEffect> efecto = &estallido;
    a.AddStateEnterHook([imagen, efecto](Animator&, const AnimatorStateInfo& estado) {
        // The hook is called for other states too; without this check, entering "idle" would also
        // set off a burst.
        if (!estado.IsName("isDestroyed")) return;
        SceneObject* g = imagen.get();
        ParticleEffect* e = efecto.get();
        if (!g || !e) return;
        // Moved first, so that the burst starts at this balloon. All three balloons share the one
        // effect, which may still stand where the previous one popped.
        e->MoveTo(g->position());
        e->Play();
    });
    return hilo;
}

Cat& BuildGato(Engine& engine, ParticleEffect& estallido) {
    SceneObject& gato = Mundo(engine, "Gato", nullptr, kPosicionGato);
    Cat& cat = gato.AddComponent<Cat>();
    // One box around the cat and its bunch of balloons: whatever touches either counts.
    BoxCollider2D& collider = gato.AddComponent<BoxCollider2D>();
    // Relative to the cat the box spans y from 0.7 - 1.3 = -0.6 to 2.0, and the middle balloon's
    // centre is at 0.52 + 0.68 = 1.2. At the starting position that is -3.5 to -0.9 in the world.
    collider.setSize({1.1f, 2.6f});
    collider.setOffset({0, 0.7f});
    collider.setTrigger(true);

    // The body bobs gently on the wind; the root moves only with the finger.
    SceneObject& cuerpo = Mundo(engine, "Cuerpo", &gato, {0, 0, 0});
    Animator& flotar = cuerpo.AddComponent<Animator>();
    flotar.AddState("flotar", AnimationClip("flotar", 2.4f, true)
                                  .Offset(0, {0, 0})
                                  .Offset(1.2f, {0, 0.08f})
                                  .Offset(2.4f, {0, 0})
                                  .Rotation(0, -2)
                                  .Rotation(1.2f, 2)
                                  .Rotation(2.4f, -2));
    // The engine lists tagged objects in hierarchy order: the outer balloons go first and the
    // one in the middle, drawn on top, is the last.
    Globo(cuerpo, 0, 17, estallido);
    Globo(cuerpo, 1, -17, estallido);
    Globo(cuerpo, 2, 0, estallido);
    // A sibling of the strings under the bobbing body, so cat and balloons move together. Its
    // higher draw order hides the string ends behind the paws.
    Figura(Mundo(engine, "Imagen", &cuerpo, {0, 0, 0}), "Sprites/GatoFlotador/gato", kPpuGato,
           kOrdenGato);
    return cat;
}

// --- the screen ---

struct Contador {
    Text* texto = nullptr;
    // Inactive until a catch is to be shown.
    SceneObject* anim = nullptr;
};

// A balance-style pill with the currency's picture and the count; a copy of the picture pops
// beside it for a moment at every catch.
Contador Pildora(SceneObject& hud, const std::string& nombre, Vec2 anchor, Vec2 pos,
                 const char* icono) {
    Engine& engine = hud.engine();
    SceneObject& pildora = Ui(hud, nombre, anchor, pos, {380, 120});
    Image& fondo = Marco(pildora, "Sprites/UI/barra_fondo", 22, 2.5f);
    fondo.setColor(colors::kPill);
    fondo.setRaycastTarget(false);
    AddImage(Ui(pildora, "Icono", {0, 0.5f}, {-10, 0}, {140, 140}), Color::White(),
             LoadSprite(engine, icono))
        .setPreserveAspect(true);
    Text& texto = AddText(Ui(pildora, "Texto", {1, 0.5f}, {-30, 0}, {220, 100}), "0", 64,
                          colors::kGold, TextAnchor::MiddleRight, true);
    // Counts with more digits shrink from 64 down to 30 to stay inside the pill.
    texto.setBestFit(true, 30, 64);
    // Same anchor, offset and size as the icon, so the copy starts exactly over it and seems to
    // grow out of it.
    SceneObject& anim = Ui(pildora, nombre + "Anim", {0, 0.5f}, {-10, 0}, {140, 140});
    AddImage(anim, Color::White(), LoadSprite(engine, icono)).setPreserveAspect(true);
    Animator& a = anim.AddComponent<Animator>();
    // The copy is fully faded at 0.3 seconds; the clip's length comes from the manager's constant,
    // which keeps the two in agreement.
    a.AddState("isOpen",
               AnimationClip("isOpen", static_cast<float>(UIManagerGatoFlotador::kDuracionAnim))
                   .Scale(0, 1.0f)
                   .Scale(0.15f, 1.5f)
                   .Scale(0.3f, 1.7f)
                   .Alpha(0, 0.9f)
                   .Alpha(0.3f, 0));
    anim.SetActive(false);
    return {&texto, &anim};
}

// The parts of one result line that code outside the helper may need to fill in or animate.
struct Fila {
    Text* ganado = nullptr;
    Text* saldo = nullptr;
    SceneObject* anim = nullptr;
    SceneObject* pildora = nullptr;
};

// A line of the result card: the currency, the catch, and under it the balance it goes into.
// When paid, a copy of the picture drops from the catch into the balance.
Fila FilaResultado(SceneObject& tarjeta, const std::string& nombre, float y, const char* icono,
                   Color color) {
    Engine& engine = tarjeta.engine();
    SceneObject& fila = Ui(tarjeta, nombre, kCentro, {0, y}, {720, 170});
    Marco(fila, "Sprites/UI/marco_linea", 36, 2);
    AddImage(Ui(fila, "Icono", {0, 0.5f}, {30, 0}, {150, 150}), Color::White(),
             LoadSprite(engine, icono))
        .setPreserveAspect(true);
    Text& ganado = AddText(Ui(fila, "Ganado", {0.5f, 0.5f}, {80, 0}, {420, 140}), "", 84, color,
                           TextAnchor::MiddleCenter, true);
    ganado.setBestFit(true, 40, 84);

    // The pill hangs from the card and not from the row. Its centre is 140 below the row's: the
    // row ends at y - 85 and the pill begins at y - 92, leaving a gap of 7.
    SceneObject& pildora = Ui(tarjeta, nombre + "Saldo", kCentro, {0, y - 140}, {420, 96});
    Image& fondo = Marco(pildora, "Sprites/UI/barra_fondo", 22, 2);
    fondo.setColor(colors::kPill);
    AddImage(Ui(pildora, "Icono", {0, 0.5f}, {-6, 0}, {104, 104}), Color::White(),
             LoadSprite(engine, icono))
        .setPreserveAspect(true);
    Text& saldo = AddText(Ui(pildora, "Saldo", {1, 0.5f}, {-28, 0}, {290, 80}), "", 52,
                          colors::kCream, TextAnchor::MiddleRight, true);
    saldo.setBestFit(true, 24, 52);

    // Created after the pill and under the same parent, so the copy draws over it on landing.
    SceneObject& anim = Ui(tarjeta, nombre + "Anim", kCentro, {-240, y}, {130, 130});
    AddImage(anim, Color::White(), LoadSprite(engine, icono)).setPreserveAspect(true);
    Animator& a = anim.AddComponent<Animator>();
    // Starting at (-240, y), near the row's icon, the copy travels by (150, -140) and ends at
    // (-90, y - 140), level with the pill's centre. It stays opaque until 0.45 seconds and is gone
    // by 0.6, just after arriving.
    a.AddState("isOpen", AnimationClip("isOpen", 0.7f)
                             .Offset(0, {0, 0})
                             .Offset(0.5f, {150, -140})
                             .Scale(0, 1.2f)
                             .Scale(0.5f, 0.6f)
                             .Alpha(0, 1)
                             .Alpha(0.45f, 1)
                             .Alpha(0.6f, 0));
    anim.SetActive(false);
    return {&ganado, &saldo, &anim, &pildora};
}

}  // namespace

void RegisterFloatingCatTemplates(Engine& engine) {
    // The pool lookup in BuildFloatingCatScene uses these same constants, so both places must keep
    // matching names.
    engine.templates().Register(kPrefabMoneda, BuildMoneda);
    engine.templates().Register(kPrefabDiamante, BuildDiamante);
    engine.templates().Register(kPrefabLlama, BuildLlama);
}

void BuildFloatingCatScene(Engine& engine) {
    // --- the world ---
    Figura(Mundo(engine, "Cielo", nullptr, {0, 0, 0}), "Sprites/GatoFlotador/cielo", kPpuCielo,
           kOrdenCielo);
    // Half a unit above the sky's top edge at 5, so the point where items appear is out of view.
    Mundo(engine, "SpawnPosition", nullptr, {0, 5.5f, 0}).setTag("SpawnPosition");
    SceneObject& fondoPantalla = Mundo(engine, "DespawnPosition", nullptr, {0, -6.6f, 0});
    fondoPantalla.setTag("DespawnPosition");
    BoxCollider2D& zona = fondoPantalla.AddComponent<BoxCollider2D>();
    // The zone's top is at -6.1, so an item of radius 0.28 touches it when its centre is at -5.82,
    // already below the sky's edge at -5. The width of 20 leaves room for items far off to the
    // sides.
    zona.setSize({20, 1});
    zona.setTrigger(true);

    ParticleSettings chispas = Chispas(14);
    // Without gravity the pick-up sparks spread out evenly instead of dropping.
    chispas.gravity = {0, 0};
    ParticleEffect& recoger =
        EfectoMundo(engine, "particulasRecogerItem", chispas, "Sprites/Particulas/destello",
                    {1.0f, 0.93f, 0.55f, 1}, kOrdenParticulas);
    ParticleSettings trozos = Chispas(16);
    trozos.sizeStart = 0.16f;
    trozos.sizeEnd = 0.10f;
    ParticleEffect& estallido =
        EfectoMundo(engine, "particulasGlobo", trozos, "Sprites/Particulas/confeti",
                    {1.0f, 0.72f, 0.82f, 1}, kOrdenParticulas);

    // Kept at the origin and unscaled, so a child's local position is also its world position.
    SceneObject& items = Mundo(engine, "Items", nullptr, {0, 0, 0});
    ObjectPool& pool = engine.CreateObject("ObjectPool").AddComponent<ObjectPool>();
    pool.flamePrefab = engine.templates().Find(kPrefabLlama);
    pool.coinPrefab = engine.templates().Find(kPrefabMoneda);
    pool.diamondPrefab = engine.templates().Find(kPrefabDiamante);
    pool.flamePoolAmount = 8;
    pool.coinPoolAmount = 8;
    pool.diamondPoolAmount = 4;
    pool.parent = &items;

    Spawner& spawner = engine.CreateObject("Spawner").AddComponent<Spawner>();
    // The burst effect and the spawner have to exist by now: the balloons' hooks take a handle to
    // the first and the cat gets a pointer to the second.
    Cat& cat = BuildGato(engine, estallido);
    cat.spawn = &spawner;

    // --- the screen ---
    SceneObject& canvas = Lienzo(engine);
    UIManagerGatoFlotador& ui =
        engine.CreateObject("UIManagerGatoFlotador").AddComponent<UIManagerGatoFlotador>();

    SceneObject& hud = Ui(canvas, "HUD", {0.5f, 1}, {0, -30}, {1020, 150});
    const Contador monedas =
        Pildora(hud, "Monedas", {0, 0.5f}, {20, 0}, "Sprites/GatoFlotador/moneda");
    const Contador diamantes =
        Pildora(hud, "Diamantes", {1, 0.5f}, {-20, 0}, "Sprites/GatoFlotador/diamante");
    BarraDeTiempo(canvas, {60, -230}, kTiempoDeJuego, TipoTiempoDeJuego::Regresivo);

    const Rotulo aviso = AvisoTocar(canvas, "TapToStart", {0, 260});

    // Built after the HUD and the prompt, since later siblings draw on top and the card has to
    // cover them.
    const Resultado resultado = PanelResultado(canvas, {880, 1240});
    AddImage(Ui(*resultado.tarjeta, "Gato", {0.5f, 1}, {0, -130}, {250, 250}), Color::White(),
             LoadSprite(engine, "Sprites/GatoFlotador/gato"))
        .setPreserveAspect(true);
    // Rows 300 apart leave room for the pills: the coin pill ends at 150 - 140 - 48 = -38 and the
    // diamond row begins at -150 + 85 = -65.
    const Fila filaMonedas = FilaResultado(*resultado.tarjeta, "FilaMonedas", 150,
                                           "Sprites/GatoFlotador/moneda", colors::kGold);
    const Fila filaDiamantes = FilaResultado(*resultado.tarjeta, "FilaDiamantes", -150,
                                             "Sprites/GatoFlotador/diamante", colores::kAzul);

    // Effects over everything, the result card included.
    SceneObject& efectos = Fill(canvas, "Efectos");
    ParticleEffect& confeti = Confeti(efectos, "particulasConfetti");
    // The bursts sit 100 below their row's offset (150 to 50, -150 to -250), between the catch and
    // its balance. Moving a row means moving its burst too.
    ParticleEffect& brilloMonedas =
        Efecto(efectos, "particulasMonedas", kCentro, {0, 50}, Chispas(22),
               "Sprites/Particulas/moneda", Color::White());
    ParticleEffect& brilloDiamantes =
        Efecto(efectos, "particulasDiamantes", kCentro, {0, -250}, Chispas(18),
               "Sprites/Particulas/diamante", Color::White());

    // --- wiring ---
    ui.monedas = monedas.texto;
    ui.monedasAnim = monedas.anim;
    ui.diamantes = diamantes.texto;
    ui.diamantesAnim = diamantes.anim;
    ui.tapToStart = aviso.raiz;
    ui.recompenzasPanel = resultado.panel;
    ui.monedasGanadas = filaMonedas.ganado;
    ui.monedasActuales = filaMonedas.saldo;
    ui.monedasGanadasAnim = filaMonedas.anim;
    ui.diamantesGanados = filaDiamantes.ganado;
    ui.diamantesActuales = filaDiamantes.saldo;
    ui.diamantesGanadosAnim = filaDiamantes.anim;
    ui.salirMiniJuegoButton = resultado.salir;
    ui.particulasMonedas = &brilloMonedas;
    ui.particulasDiamantes = &brilloDiamantes;
    ui.particulasConfetti = &confeti;
    ui.particulasRecogerItem = &recoger;

    // The texts go by position: the nullptr holds the fourth place, for which this scene has no
    // text, so that the prompt's second text lands in the fifth.
    ControladorDeIdioma(
        engine, {resultado.salirTexto, aviso.texto, resultado.titulo, nullptr, aviso.sombra});
}

}  // namespace qm::floatingcat
