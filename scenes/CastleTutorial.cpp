#include "scenes/CastleTutorial.h"

#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/CastlePanels.h"
#include "scenes/SceneKit.h"
#include "ui/TapAnimation.h"
#include "ui/UIManager.h"
#include "ui/tutorial.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Color kPunto{1, 1, 1, 0.35f};
constexpr Color kPuntoActual{1.0f, 0.80f, 0.22f, 1};
constexpr float kAltoPuntos = 150;  // height of the page stars and the arrows above the bottom
constexpr float kSeparacionPuntos = 34;

Button& Flecha(SceneObject& panel, const char* nombre, float x, const char* icono,
               void (tutorial::*accion)(), Handle<tutorial> t) {
    SceneObject& o = Ui(panel, nombre, {0.5f, 0}, {x, kAltoPuntos - 75}, {150, 150});
    AddImage(o, Color::White(), LoadSprite(panel.engine(), icono)).setPreserveAspect(true);
    Button& b = AddButton(o);
    b.onClick().AddListener([t, accion] {
        if (tutorial* tut = t.get()) (tut->*accion)();
    });
    return b;
}

// A page: its picture, and the star that says which page it is, lit while it shows.
SceneObject& Pagina(SceneObject& panel, int k) {
    SceneObject& pagina = Ui(panel, "Pagina_" + std::to_string(k), kCentro, {0, 250}, {800, 640});
    AddImage(pagina, Color::White(),
             LoadSprite(panel.engine(), "Sprites/Tutorial/tutorial_" + std::to_string(k)))
        .setRaycastTarget(false);
    // The stars sit centred above the bottom edge; the page's own is lit over its place.
    const float x = k == 0 ? -kSeparacionPuntos : kSeparacionPuntos;
    const float y = -250 - 730 + kAltoPuntos;
    AddImage(Ui(pagina, "Punto", kCentro, {x, y}, {48, 48}), kPuntoActual,
             LoadSprite(panel.engine(), "Sprites/Particulas/estrella"))
        .setRaycastTarget(false);
    pagina.SetActive(false);
    return pagina;
}

void BuildPanel(SceneObject& canvas, UIManager& ui) {
    Engine& engine = canvas.engine();
    // The component runs from an object of its own, active from the start.
    tutorial& t = engine.CreateObject("tutorial").AddComponent<tutorial>();
    const Handle<tutorial> handle(&t);

    SceneObject& panel = Ui(canvas, "panelTutorial", kCentro, {0, -110}, {1000, 1460});
    Marco(panel, "Sprites/UI/marco_panel", 64);
    AnimarPanel(panel, 0.25f, 0.3f);
    // Over the full-screen panels (the settings panel closes under it), under the pop-ups.
    if (SceneObject* recompensa = ui.recompenzasPanel.get())
        panel.SetSiblingIndex(recompensa->siblingIndex());

    SceneObject& cinta = Ui(panel, "Titulo", {0.5f, 1}, {0, 40}, {700, 140});
    Marco(cinta, "Sprites/UI/marco_boton", 40).setColor({0.78f, 0.62f, 1.0f, 1});
    AddImage(Ui(cinta, "Icono", {0, 0.5f}, {-40, 8}, {150, 150}), Color::White(),
             LoadSprite(engine, "Sprites/UI/icon_tutorial"))
        .setPreserveAspect(true);
    // The title keeps clear of the icon, so a long one shrinks instead of running under it.
    SceneObject& textoTitulo = Fill(cinta, "Texto", 20);
    if (auto* rt = textoTitulo.GetComponent<RectTransform>()) {
        rt->SetSizeDelta({-140, -40});
        rt->SetAnchoredPosition({50, 0});
    }
    Text& titulo = AddText(textoTitulo, "", 60, colors::kCream, TextAnchor::MiddleCenter, true);
    titulo.setBestFit(true, 24, 60);

    SceneObject& cerrar = Ui(panel, "TutorialCloseButton", {1, 1}, {20, 20}, {130, 130});
    AddImage(cerrar, Color::White(), LoadSprite(engine, "Sprites/UI/icon_close"))
        .setPreserveAspect(true);
    AddButton(cerrar).onClick().AddListener([handle] {
        if (tutorial* tut = handle.get()) tut->cerrar();
    });
    cerrar.SetActive(false);

    for (int k = 0; k < 2; ++k)
        AddImage(Ui(panel, "Punto_" + std::to_string(k), {0.5f, 0},
                    {k == 0 ? -kSeparacionPuntos : kSeparacionPuntos, kAltoPuntos - 24}, {48, 48}),
                 kPunto, LoadSprite(engine, "Sprites/Particulas/estrella"))
            .setRaycastTarget(false);
    SceneObject& merge = Pagina(panel, tutorial::MERGE);
    SceneObject& adopcion = Pagina(panel, tutorial::DRAG);

    Text& texto = AddText(Ui(panel, "Texto", kCentro, {0, -290}, {860, 360}), "", 54, colors::kInk,
                          TextAnchor::MiddleCenter, true);
    texto.setWrap(true);
    texto.setBestFit(true, 26, 54);

    Flecha(panel, "TutorialPrevButton", -300, "Sprites/UI/icon_previous", &tutorial::moverIzquierda,
           handle);
    Flecha(panel, "TutorialNextButton", 300, "Sprites/UI/icon_next", &tutorial::moverDerecha,
           handle);
    panel.SetActive(false);

    t.titulo = &titulo;
    t.texto1 = &texto;
    t.cuadros = {&merge, &adopcion};
    t.btnCerrar = &cerrar;
    t.panelTutorial = &panel;
    // The shared backdrop: the settings panel leaves it up while the tutorial is pending, and
    // closing the tutorial lifts it.
    t.panelFondoTutorial = ui.backgroundPanel;
    if (SceneObject* ajustes = ui.SettingsContent.get())
        if (SceneObject* boton = ajustes->FindChild("SettingsCloseButton"))
            t.btnCerrarSettings = boton->GetComponent<Button>();
}

// A paw ring that pops where the first finger lands and fades.
void BuildMarcador(SceneObject& canvas) {
    SceneObject& marcador = Ui(canvas, "TapAnimation", kCentro, {0, 0}, {150, 150});
    AddImage(marcador, Color::White(), LoadSprite(canvas.engine(), "Sprites/UI/tap"))
        .setRaycastTarget(false);
    Animator& a = marcador.AddComponent<Animator>();
    a.AddState("idle", AnimationClip("idle", 0).Alpha(0, 0));
    a.AddState(TapAnimation::kEstado, AnimationClip(TapAnimation::kEstado, 0.45f)
                                          .Scale(0, 0.5f)
                                          .Scale(0.15f, 1.1f)
                                          .Scale(0.45f, 1.3f)
                                          .Alpha(0, 0.9f)
                                          .Alpha(0.15f, 0.9f)
                                          .Alpha(0.45f, 0));
    marcador.AddComponent<TapAnimation>();
}

}  // namespace

void BuildTutorial(SceneObject& canvas, UIManager& ui) {
    BuildPanel(canvas, ui);
    BuildMarcador(canvas);
}

}  // namespace qm::castle
