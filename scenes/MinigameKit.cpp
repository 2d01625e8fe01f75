/*
 * Assembles the pieces the minigame scenes have in common from engine objects and components. Each
 * builder creates its objects, sets them up and returns a reference or a small struct of pointers,
 * which the scene uses to place, fill or wire them further; the objects themselves stay in the
 * engine's scene. Labels are created empty. Those that depend on the language are meant to be
 * collected by the scene and passed to ControladorDeIdioma, so that step comes after the labels
 * exist.
 */
#include "scenes/MinigameKit.h"

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/ParticleRenderer.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "minigames/SegundosJuego.h"
#include "scenes/CastlePanels.h"
#include "scenes/SceneKit.h"
#include "ui/ConfetiRenderer.h"
#include "ui/IdiomaController.h"

namespace qm::minijuego {

using namespace kit;
using castle::Marco;

namespace {
constexpr Vec2 kCentro{0.5f, 0.5f};
}  // namespace

// The position is local to the parent: under an unturned, unscaled parent at {2, 0, 0}, a child
// given {0, 1, 0} stands at {2, 1, 0} in the world.
SceneObject& Mundo(Engine& engine, std::string name, SceneObject* parent, Vec3 position) {
    SceneObject& o = engine.CreateObject(std::move(name), parent);
    o.setLocalPosition(position);
    return o;
}

// A larger ppu makes a smaller picture: 256 pixels at 128 a unit are 2 world units wide, before
// the object's own scale.
SpriteRenderer& Figura(SceneObject& object, const char* sprite, float ppu, int orden) {
    SpriteRenderer& figura = object.AddComponent<SpriteRenderer>();
    figura.setSprite(LoadSprite(object.engine(), sprite));
    figura.setPixelsPerUnit(ppu);
    figura.setSortingOrder(orden);
    return figura;
}

SceneObject& Lienzo(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    return canvas;
}

// The last key returns to the scale of the first, so the loop closes without a jump. With amplitud
// 0.1 and periodo 2 the scale goes from 1 to 1.1 at one second and back to 1 at two.
Animator& Latir(SceneObject& object, float amplitud, float periodo) {
    Animator& a = object.AddComponent<Animator>();
    a.AddState("latir", AnimationClip("latir", periodo, true)
                            .Scale(0, 1.0f)
                            .Scale(periodo / 2, 1.0f + amplitud)
                            .Scale(periodo, 1.0f));
    return a;
}

// Both texts hang from an empty root, so moving or hiding the root takes the pair along. Without a
// shadow the returned sombra is null, and callers must check it before use. Best fit shrinks long
// translations down to half of tamano: a 64 label may go down to 32.
Rotulo RotuloConSombra(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                       int tamano, Color color, bool conSombra) {
    SceneObject& raiz = Ui(parent, std::move(name), anchor, pos, size);
    Text* sombra = nullptr;
    if (conSombra) {
        // Created before the main text so that it lies behind it, shifted 4 right and 6 down. It
        // has the same box and the same best-fit range, so equal strings come out at equal size
        // and the shadow lines up.
        sombra = &AddText(Ui(raiz, "Sombra", kCentro, {4, -6}, size), "", tamano,
                          {0.30f, 0.18f, 0.42f, 0.35f}, TextAnchor::MiddleCenter, true);
        sombra->setBestFit(true, tamano / 2, tamano);
    }
    Text& texto = AddText(Ui(raiz, "Texto", kCentro, {0, 0}, size), "", tamano, color,
                          TextAnchor::MiddleCenter, true);
    texto.setBestFit(true, tamano / 2, tamano);
    return {&raiz, &texto, sombra};
}

// The fill image, the bar component and the seconds label form a chain: the component points to
// the image it works on, and the label points to the component. All three are linked here, so the
// scene needs only the returned component.
ProgressBarTiempoDeJuego& BarraDeTiempo(SceneObject& canvas, Vec2 posicion, float limite,
                                        TipoTiempoDeJuego tipo, float ancho) {
    Engine& engine = canvas.engine();
    SceneObject& barra = Ui(canvas, "BarraTiempo", {0.5f, 1}, posicion, {ancho, 70});
    Image& fondo = Marco(barra, "Sprites/UI/barra_fondo", 22, 1.5f);
    // The frame, the fill and the badge picture are only for show; as raycast targets they would
    // catch touches that land on the bar.
    fondo.setRaycastTarget(false);
    SceneObject& relleno = Fill(barra, "Relleno", 6);
    Image& mascara =
        AddImage(relleno, Color::White(), LoadSprite(engine, "Sprites/UI/barra_relleno_azul"));
    mascara.setType(ImageType::Filled);
    mascara.setFillMethod(FillMethod::Horizontal);
    mascara.setRaycastTarget(false);
    ProgressBarTiempoDeJuego& tiempo = barra.AddComponent<ProgressBarTiempoDeJuego>();
    // The limit goes to the component, while the image is only a horizontally filled picture with
    // no notion of seconds.
    tiempo._mascara = &mascara;
    tiempo._valorMaximo = limite;
    tiempo.tipoTiempoDeJuego = tipo;

    SceneObject& reloj = Ui(barra, "Reloj", {0, 0.5f}, {-70, 0}, {150, 150});
    AddImage(reloj, Color::White(), LoadSprite(engine, "Sprites/Minijuegos/reloj"))
        .setRaycastTarget(false);
    SceneObject& segundos = Ui(reloj, "SegundosJuego", kCentro, {0, -4}, {110, 90});
    AddText(segundos, "", 56, colors::kInk, TextAnchor::MiddleCenter, true)
        .setBestFit(true, 28, 56);
    // Tied to this very bar, so the number and the fill speak of the same clock.
    segundos.AddComponent<SegundosJuego>().progressBarTiempoDeJuego = &tiempo;
    return tiempo;
}

Rotulo AvisoTocar(SceneObject& canvas, std::string name, Vec2 posicion, bool sombra) {
    Engine& engine = canvas.engine();
    SceneObject& aviso = Ui(canvas, std::move(name), kCentro, posicion, {800, 230});
    Marco(aviso, "Sprites/UI/marco_popup", 72);

    SceneObject& mano = Ui(aviso, "Mano", {0, 0.5f}, {40, 0}, {170, 170});
    AddImage(mano, Color::White(), LoadSprite(engine, "Sprites/UI/tap")).setPreserveAspect(true);
    // The keys end at 0.5 s but the clip lasts 0.9 s, so the hand rests for 0.4 s between taps.
    Animator& toque = mano.AddComponent<Animator>();
    // A press: the hand dips and tilts, then lifts (scale and turn only, so the layout keeps
    // its place).
    toque.AddState("tocar", AnimationClip("tocar", 0.9f, true)
                                .Scale(0, 1.0f)
                                .Scale(0.3f, 0.86f)
                                .Scale(0.5f, 1.0f)
                                .Rotation(0, 0)
                                .Rotation(0.3f, 10)
                                .Rotation(0.5f, 0));
    Rotulo rotulo =
        RotuloConSombra(aviso, "Rotulo", {1, 0.5f}, {-30, 0}, {560, 150}, 64, colors::kInk, sombra);
    // With the pivot on its right edge, the label ends 30 units inside the card and its 560 of
    // width run leftwards: on a card 800 wide it covers 210 to 770, leaving the left side to the
    // hand.
    if (auto* rt = rotulo.raiz->GetComponent<RectTransform>()) rt->SetPivot({1, 0.5f});
    // The caller gets the whole card as the root; hiding only the label's own root would leave the
    // frame and the hand on the screen.
    rotulo.raiz = &aviso;
    return rotulo;
}

// Builds the card complete but wires no click and writes no text: the scene does both through the
// returned pointers. The ribbon hangs from the top edge of the card and the exit button from its
// foot, so both follow when tamano changes.
Resultado PanelResultado(SceneObject& canvas, Vec2 tamano) {
    Resultado r;
    SceneObject& panel = Fill(canvas, "RecompenzasPanel");
    AddImage(panel, colores::kSombra);
    SceneObject& tarjeta = Ui(panel, "Tarjeta", kCentro, {0, 40}, tamano);
    Marco(tarjeta, "Sprites/UI/marco_popup", 72);
    castle::AnimarPanel(tarjeta, 0.4f, 0.3f);

    SceneObject& cinta = Ui(tarjeta, "Cinta", {0.5f, 1}, {0, 50}, {680, 150});
    Marco(cinta, "Sprites/UI/marco_boton", 40).setColor(colores::kCinta);
    Text& titulo =
        AddText(Fill(cinta, "Titulo", 24), "", 66, colors::kCream, TextAnchor::MiddleCenter, true);
    titulo.setBestFit(true, 30, 66);

    SceneObject& salir = Ui(tarjeta, "MinigameExitButton", {0.5f, 0}, {0, 60}, {480, 150});
    Marco(salir, "Sprites/UI/marco_boton_verde", 40);
    Button& boton = AddButton(salir);
    Text& salirTexto =
        AddText(Fill(salir, "Texto", 16), "", 56, colors::kCream, TextAnchor::MiddleCenter, true);
    salirTexto.setBestFit(true, 26, 56);
    // Switches off the panel, and with it the dimming and the card. The returned pointers still
    // reach the inactive objects, so labels and listeners can be set before the panel is shown.
    panel.SetActive(false);

    r.panel = &panel;
    r.tarjeta = &tarjeta;
    r.titulo = &titulo;
    r.salir = &boton;
    r.salirTexto = &salirTexto;
    return r;
}

// The settings live in the ParticleEffect and the look in the ParticleRenderer; neither is given a
// pointer to the other, so they must share one object. That object is a root with no position set
// here, so placing it is left to the caller.
ParticleEffect& EfectoMundo(Engine& engine, std::string name, ParticleSettings ajustes,
                            const char* sprite, Color color, int orden) {
    SceneObject& o = engine.CreateObject(std::move(name));
    ParticleEffect& e = o.AddComponent<ParticleEffect>();
    e.setSettings(std::move(ajustes));
    ParticleRenderer& dibujo = o.AddComponent<ParticleRenderer>();
    dibujo.setSprite(LoadSprite(engine, sprite));
    dibujo.setColor(color);
    dibujo.setSortingOrder(orden);
    return e;
}

// Gravity is about as strong as the launch: over the longest life, 0.9 s, it adds 2.7 of downward
// speed against a top launch speed of 2.6, and pulls a spark about 1.2 units below its straight
// path. Sparks shrink from 0.30 to 0.05 as they age.
ParticleSettings Chispas(int cantidad) {
    ParticleSettings s;
    s.count = cantidad;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.9f;
    s.speedMin = 1.0f;
    s.speedMax = 2.6f;
    s.gravity = {0, -3};
    s.sizeStart = 0.30f;
    s.sizeEnd = 0.05f;
    return s;
}

// The position in etiquetas decides which entry a label gets, so swapping two labels swaps their
// texts.
void ControladorDeIdioma(Engine& engine, const std::vector<Text*>& etiquetas) {
    IdiomaController& idioma =
        engine.CreateObject("IdiomaController").AddComponent<IdiomaController>();
    // It fills them in order (entries 0 to 3, then 1 again) when it first becomes active.
    for (Text* t : etiquetas) idioma.MiniJuegosText.emplace_back(t);
}

}  // namespace qm::minijuego
