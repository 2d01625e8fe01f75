/*
 * Builds the castle scene's interface in code: the extra menu, the dimming backdrop, the
 * full-screen panels, the reward card, the pop-ups and the particle effects. BuildPanels is the
 * entry point, and the order of its calls is also the stacking order, because later siblings on
 * the canvas draw over earlier ones. Builders store what they create in fields of UIManager and
 * CatShopManager, while button clicks go the other way and look up the live UIManager when they
 * happen. The panels made here start inactive and share the open and close states that AnimarPanel
 * adds. RegisterPanelTemplates has to run before BuildPanels, which fetches the shop entry's
 * template by its key.
 */
#include "scenes/CastlePanels.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/ParticleRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/CatShopManager.h"
#include "scenes/CastleAds.h"
#include "scenes/CastleAlbum.h"
#include "scenes/CastleDailyLog.h"
#include "scenes/CastleLuckyMachine.h"
#include "scenes/CastleProgress.h"
#include "scenes/CastlePuzzle.h"
#include "scenes/CastleReview.h"
#include "scenes/CastleSettings.h"
#include "scenes/SceneIdioma.h"
#include "scenes/SceneKit.h"
#include "ui/ConfetiRenderer.h"
#include "ui/UIManager.h"

namespace qm::castle {

namespace {

using namespace kit;

// Anchors are fractions of the parent's size, so this ties a child to its parent's middle whatever
// that size is.
constexpr Vec2 kCentro{0.5f, 0.5f};
// Shared by BackgroundPanel and by the reward panel's own full-screen image, so both dim the scene
// by the same amount.
constexpr Color kSombra{0.10f, 0.06f, 0.18f, 0.62f};
constexpr Color kTitulo{0.42f, 0.22f, 0.62f, 1};

using Accion = void (UIManager::*)();

// A click handler that reaches the live interface controller.
std::function<void()> Llamar(Accion accion) {
    // Only the member pointer is captured. The instance is looked up on every click, so a handler
    // keeps no pointer that could outlive the UIManager, and a click while there is none does
    // nothing.
    return [accion] {
        if (UIManager* ui = UIManager::Instance()) (ui->*accion)();
    };
}

}  // namespace

// Slicing keeps the sprite's corners in shape while the middle stretches, so one frame sprite
// serves many sizes. The border is drawn at borde times escala: 36 with a scale of 2 gives 72. The
// image is returned so that callers can tint it or stop it taking taps.
Image& Marco(SceneObject& o, const char* sprite, int borde, float escala) {
    Image& img = AddImage(o, Color::White(), LoadSprite(o.engine(), sprite));
    img.setType(ImageType::Sliced);
    img.setSliceBorder(borde, escala);
    return img;
}

// The key times are fractions of the durations, so the motion keeps its shape at any speed. With
// abrir at 0.25 the panel grows from 0.82 to 1.03 at 0.175, settles at 1 at 0.25, and is fully
// opaque from 0.15. The state names double as trigger names.
Animator& AnimarPanel(SceneObject& o, float abrir, float cerrar) {
    Animator& a = o.AddComponent<Animator>();
    a.AddState("isOpen", AnimationClip("isOpen", abrir)
                             .Scale(0, 0.82f)
                             .Scale(abrir * 0.7f, 1.03f)
                             .Scale(abrir, 1.0f)
                             .Alpha(0, 0)
                             .Alpha(abrir * 0.6f, 1));
    // Starts from the scale and alpha on which isOpen ends, so closing a settled panel shows no
    // jump. The clip only leaves the panel transparent; it does not deactivate the object.
    a.AddState("isClose", AnimationClip("isClose", cerrar)
                              .Scale(0, 1.0f)
                              .Scale(cerrar, 0.8f)
                              .Alpha(0, 1)
                              .Alpha(cerrar, 0));
    // Transitions from any state let a panel be reopened while it is still closing, or closed
    // while it is still opening.
    a.AddAnyStateTransition("isOpen", "isOpen");
    a.AddAnyStateTransition("isClose", "isClose");
    return a;
}

namespace {

// A framed button whose label shrinks from 44 down to 20 to fit, inset by 10 to stay off the
// frame.
Button& BotonTexto(SceneObject& parent, const std::string& nombre, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& etiqueta, const char* sprite, std::function<void()> accion) {
    SceneObject& o = Ui(parent, nombre, anchor, pos, size);
    Marco(o, sprite, 40);
    Button& b = AddButton(o);
    // An empty std::function is accepted: the button is then made without a listener, and the
    // caller can add one through the returned reference.
    if (accion) b.onClick().AddListener(std::move(accion));
    AddText(Fill(o, "Texto", 10), etiqueta, 44, colors::kCream, TextAnchor::MiddleCenter, true)
        .setBestFit(true, 20, 44);
    return b;
}

// The icon itself is the button's picture, with no frame or label. As in BotonTexto, an empty
// action leaves the button without a listener.
Button& BotonIcono(SceneObject& parent, const std::string& nombre, Vec2 anchor, Vec2 pos,
                   float lado, const char* icono, std::function<void()> accion) {
    SceneObject& o = Ui(parent, nombre, anchor, pos, {lado, lado});
    AddImage(o, Color::White(), LoadSprite(parent.engine(), icono)).setPreserveAspect(true);
    Button& b = AddButton(o);
    if (accion) b.onClick().AddListener(std::move(accion));
    return b;
}

// Plain pointers into the scene tree: raiz is the object that is shown and hidden and carries the
// Animator, contenido the inset area inside it. PanelCompleto sets both, which is why the content
// builders dereference them unchecked.
struct Panel {
    SceneObject* raiz = nullptr;
    SceneObject* contenido = nullptr;
};

// A full-screen panel: its frame, a title ribbon with the panel's icon, a close button and
// an area for the content its manager fills in.
Panel PanelCompleto(SceneObject& canvas, const std::string& nombre, const std::string& titulo,
                    const char* icono, Accion cerrar) {
    Engine& engine = canvas.engine();
    SceneObject& raiz = Ui(canvas, nombre, kCentro, {0, -110}, {1000, 1460});
    Marco(raiz, "Sprites/UI/marco_panel", 64);
    AnimarPanel(raiz, 0.25f, 0.3f);

    SceneObject& cinta = Ui(raiz, "Titulo", {0.5f, 1}, {0, 40}, {700, 140});
    Marco(cinta, "Sprites/UI/marco_boton", 40).setColor({0.78f, 0.62f, 1.0f, 1});
    AddImage(Ui(cinta, "Icono", {0, 0.5f}, {-40, 8}, {150, 150}), Color::White(),
             LoadSprite(engine, icono))
        .setPreserveAspect(true);
    // The title keeps clear of the icon, which overhangs the ribbon's left end.
    SceneObject& texto = Fill(cinta, "Texto", 20);
    // The text takes 560 of the ribbon's 700 units, and the shift of 50 leaves 120 free on the
    // left, where the icon is, against 20 on the right.
    texto.GetComponent<RectTransform>()->SetSizeDelta({-140, -40});
    texto.GetComponent<RectTransform>()->SetAnchoredPosition({50, 0});
    AddText(texto, titulo, 60, colors::kCream, TextAnchor::MiddleCenter, true)
        .setBestFit(true, 24, 60);

    // The SettingsContent branch of BuildPanelesCompletos finds this button by its name and uses
    // the result without a null check, so the two names have to change together.
    BotonIcono(raiz, "CloseButton", {1, 1}, {20, 20}, 130, "Sprites/UI/icon_close", Llamar(cerrar));

    SceneObject& contenido = Fill(raiz, "Contenido");
    if (auto* rt = contenido.GetComponent<RectTransform>()) {
        // With anchors at opposite corners the size delta is added to the parent's size: 1000 -
        // 100 gives 900 wide and 1460 - 260 gives 1200 high. The shift of -50 leaves 180 free
        // above, under the title ribbon, and 80 below. Content builders size their pieces for this
        // 900 by 1200 area.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot(kCentro);
        rt->SetAnchoredPosition({0, -50});
        rt->SetSizeDelta({-100, -260});
    }
    // Hidden before the content exists, so the builders that run afterwards add their pieces to an
    // inactive tree.
    raiz.SetActive(false);
    return {&raiz, &contenido};
}

// What a panel shows until its manager fills it: its picture, large and soft.
void Insignia(SceneObject& contenido, const char* icono) {
    // Large but decorative: at 0.35 alpha it stays in the background, and with raycasts off it
    // does not take taps meant for the panel.
    Image& img = AddImage(Ui(contenido, "Insignia", kCentro, {0, 80}, {420, 420}), Color::White(),
                          LoadSprite(contenido.engine(), icono));
    img.setPreserveAspect(true);
    img.setColor({1, 1, 1, 0.35f});
    img.setRaycastTarget(false);
}

// A pop-up card in the middle of the screen.
SceneObject& Tarjeta(SceneObject& canvas, const std::string& nombre, Vec2 size, Vec2 pos = {}) {
    // Adds no title and no close button, unlike PanelCompleto; those are left to the caller, which
    // gets the hidden card back to fill.
    SceneObject& o = Ui(canvas, nombre, kCentro, pos, size);
    Marco(o, "Sprites/UI/marco_popup", 72);
    AnimarPanel(o, 0.3f, 0.3f);
    o.SetActive(false);
    return o;
}

}  // namespace

// --- effects ---

ParticleEffect& Efecto(SceneObject& capa, const std::string& nombre, Vec2 anchor, Vec2 pos,
                       ParticleSettings s, const char* sprite, Color color,
                       std::vector<Color> paleta) {
    // Puts an emitter and its renderer on one small object, whose anchor and position set where
    // the particles come from. The settings and the palette are taken by value so that they can be
    // moved into the components.
    SceneObject& o = Ui(capa, nombre, anchor, pos, {10, 10});
    ParticleEffect& e = o.AddComponent<ParticleEffect>();
    e.setSettings(std::move(s));
    // Exactly one renderer is added, picked by whether a palette was given. Both kinds are held as
    // the base type, so sprite and colour are set the same way for either.
    ParticleRenderer& dibujo =
        paleta.empty() ? o.AddComponent<ParticleRenderer>() : o.AddComponent<ConfetiRenderer>();
    dibujo.setSprite(LoadSprite(capa.engine(), sprite));
    dibujo.setColor(color);
    // The cast succeeds just when the palette was not empty, since that is what chose
    // ConfetiRenderer above.
    if (auto* confeti = dynamic_cast<ConfetiRenderer*>(&dibujo))
        confeti->paleta = std::move(paleta);
    return e;
}

ParticleEffect& Confeti(SceneObject& capa, const std::string& nombre) {
    ParticleSettings confeti;
    confeti.burst = false;
    confeti.rate = 140;
    confeti.duration = 1.2f;
    confeti.lifetimeMin = 2.4f;
    confeti.lifetimeMax = 3.4f;
    confeti.speedMin = 1.5f;
    confeti.speedMax = 4.5f;
    // Straight down, helped by a light downward gravity; the wide spread keeps the pieces from
    // falling in one column.
    confeti.direction = -90;
    confeti.spread = 110;
    confeti.gravity = {0, -2.2f};
    confeti.sizeStart = 0.17f;
    confeti.sizeEnd = 0.13f;
    confeti.alphaStart = 1;
    confeti.alphaEnd = 0.6f;
    // The emitter sits 20 above the top edge, so pieces enter from outside the screen. Passing a
    // palette is what makes Efecto use ConfetiRenderer.
    return Efecto(capa, nombre, {0.5f, 1}, {0, 20}, confeti, "Sprites/Particulas/confeti",
                  Color::White(),
                  {{1.0f, 0.42f, 0.55f, 1},
                   {1.0f, 0.80f, 0.22f, 1},
                   {0.45f, 0.80f, 1.0f, 1},
                   {0.55f, 0.90f, 0.50f, 1},
                   {0.75f, 0.55f, 1.0f, 1}});
}

namespace {

void BuildEfectos(SceneObject& canvas, UIManager& ui) {
    // Sparkles belong to the board: panels cover them. The other effects play over everything.
    SceneObject& tablero = Fill(canvas, "EfectosTablero");
    // A new child goes to the end, above the panels, so the layer is moved to just after the grid.
    // If the grid is not found, the layer stays at the end and its sparkles draw over the panels.
    if (SceneObject* grilla = canvas.FindChild("_PanelEspacios"))
        tablero.SetSiblingIndex(grilla->siblingIndex() + 1);
    // Left as the last child so that it draws above the panels, which is why this builder has to
    // run after the ones that create them.
    SceneObject& capa = Fill(canvas, "Efectos");

    // The sparkle, purchase and star effects set count and leave burst at its default, while the
    // confetti turns burst off and sets a rate.
    ParticleSettings destellos;
    destellos.count = 12;
    destellos.lifetimeMin = 0.4f;
    destellos.lifetimeMax = 0.7f;
    destellos.speedMin = 0.8f;
    destellos.speedMax = 1.8f;
    destellos.sizeStart = 0.20f;
    destellos.sizeEnd = 0.03f;
    ui.particulasDestellos = &Efecto(tablero, "particulasDestellos", kCentro, {}, destellos,
                                     "Sprites/Particulas/destello", Color{1.0f, 0.93f, 0.55f, 1});

    ParticleSettings compra;
    compra.count = 18;
    compra.lifetimeMin = 0.6f;
    compra.lifetimeMax = 1.0f;
    compra.speedMin = 1.4f;
    compra.speedMax = 3.0f;
    compra.gravity = {0, -5};
    compra.sizeStart = 0.32f;
    compra.sizeEnd = 0.10f;
    ui.particulasEstrellasCompra =
        &Efecto(capa, "particulasEstrellasCompra", kCentro, {}, compra,
                "Sprites/Particulas/estrella", Color{1.0f, 0.82f, 0.25f, 1});

    // The stars shrink to size 0 by the end of their life, so they vanish without a visible pop.
    ParticleSettings estrellas;
    estrellas.count = 28;
    estrellas.lifetimeMin = 0.9f;
    estrellas.lifetimeMax = 1.4f;
    estrellas.speedMin = 1.5f;
    estrellas.speedMax = 3.2f;
    estrellas.sizeStart = 0.42f;
    estrellas.sizeEnd = 0.0f;
    // Around the prize of the reward panel.
    ui.particulasEstrella = &Efecto(capa, "particulasEstrella", kCentro, {0, 150}, estrellas,
                                    "Sprites/Particulas/estrella", Color{1.0f, 0.86f, 0.35f, 1});

    // Confetti rains from the top of the screen over the reward panel.
    ui.particulasConfeti = &Confeti(capa, "particulasConfeti");
}

// --- pop-ups ---

void BuildRecompensa(SceneObject& canvas, UIManager& ui) {
    Engine& engine = canvas.engine();
    // This panel brings its own dimming image, so it can darken a full-screen panel it opens over
    // without relying on BackgroundPanel.
    SceneObject& panel = Ui(canvas, "RecompenzasPanel", kCentro, {0, 0}, {1080, 1920});
    AddImage(panel, kSombra);
    SceneObject& tarjeta = Ui(panel, "Tarjeta", kCentro, {0, 40}, {880, 1000});
    Marco(tarjeta, "Sprites/UI/marco_popup", 72);
    // The card grows in; the dimmed screen behind it stays as it is.
    AnimarPanel(tarjeta, 0.35f, 0.3f);
    AddText(Ui(tarjeta, "Titulo", {0.5f, 1}, {0, -60}, {760, 110}), "Congratulations!", 68, kTitulo,
            TextAnchor::MiddleCenter, true)
        .setBestFit(true, 30, 68);
    // The capsule and the prize share the same centre, so one can take the other's place without
    // the card changing. The rocking clip starts and ends at rotation 0 and scale 1, which hides
    // the seam when it loops.
    SceneObject& bola = Ui(tarjeta, "ImgBall", kCentro, {0, 110}, {380, 380});
    Image& imgBola =
        AddImage(bola, Color::White(), LoadSprite(engine, "Sprites/Capsulas/capsula_0"));
    imgBola.setPreserveAspect(true);
    // A closed capsule rocks, waiting to be opened; a prize pops out when it is shown.
    bola.AddComponent<Animator>().AddState("espera", AnimationClip("espera", 1.2f, true)
                                                         .Rotation(0, 0)
                                                         .Rotation(0.15f, -9)
                                                         .Rotation(0.45f, 9)
                                                         .Rotation(0.6f, 0)
                                                         .Scale(0, 1)
                                                         .Scale(0.9f, 1)
                                                         .Scale(1.05f, 1.06f)
                                                         .Scale(1.2f, 1));
    // The card sits 40 above the screen's centre and the prize 110 above the card's, which makes
    // 150: the height at which BuildEfectos places particulasEstrella. Moving the card or the
    // prize means moving that effect too.
    SceneObject& premio = Ui(tarjeta, "ImgPrize", kCentro, {0, 110}, {440, 440});
    // No sprite yet; the image is handed to the UIManager below, so the picture can be set for the
    // prize being shown.
    Image& imgPremio = AddImage(premio, Color::White());
    imgPremio.setPreserveAspect(true);
    premio.AddComponent<Animator>().AddState(
        "aparecer",
        AnimationClip("aparecer", 0.35f).Scale(0, 0.3f).Scale(0.22f, 1.12f).Scale(0.35f, 1));
    // Takes the prize object to attach its pieces, so it has to come after ImgPrize is made.
    BuildPrizePieces(tarjeta, premio);
    Text& texto = AddText(Ui(tarjeta, "RecompenzasText", kCentro, {0, -215}, {780, 170}), "", 48,
                          colors::kInk, TextAnchor::MiddleCenter, true);
    texto.setWrap(true);
    // Wrapping and shrinking work together: long reward texts use several lines and go down to
    // size 24 before they run out of room.
    texto.setBestFit(true, 24, 48);
    Button& reclamar =
        BotonTexto(tarjeta, "BtnClaim", {0.5f, 0}, {0, 70}, {420, 140}, "Claim",
                   "Sprites/UI/marco_boton_verde", Llamar(&UIManager::CerrarPanelRecompenzas));
    panel.SetActive(false);

    // The manager receives the outer panel, but the Animator with isOpen and isClose is on its
    // child Tarjeta, so triggers have to go to the child.
    ui.recompenzasPanel = &panel;
    ui._ImgPrize = &imgPremio;
    ui.ImgBall = &imgBola;
    ui.recompenzasText = &texto;
    ui._BtnClaim = &reclamar;
}

void BuildPopUps(SceneObject& canvas, UIManager& ui) {
    Engine& engine = canvas.engine();

    ui.porAdPanel = &BuildPorAdPanel(canvas);

    // The review request, shown by the review prompt.
    SceneObject& resena = Tarjeta(canvas, "ReviewPanel", {860, 640});
    AddText(Ui(resena, "Titulo", {0.5f, 1}, {0, -60}, {740, 110}), "Give a review!", 64, kTitulo,
            TextAnchor::MiddleCenter, true)
        .setBestFit(true, 28, 64);
    Text& pedido = AddText(Ui(resena, "Texto", kCentro, {0, 20}, {740, 220}),
                           "Every review counts\nHelp us grow!", 48, colors::kInk,
                           TextAnchor::MiddleCenter, true);
    pedido.setWrap(true);
    pedido.setBestFit(true, 22, 48);
    // The card is handed to BuildReview and not stored in a UIManager field, unlike the other
    // pop-ups built here.
    BuildReview(resena);

    SceneObject& info = Tarjeta(canvas, "InfoLuckyMachinePanel", {860, 900});
    AddText(Ui(info, "Titulo", {0.5f, 1}, {0, -50}, {700, 100}), "Lucky Machine", 60, kTitulo,
            TextAnchor::MiddleCenter, true)
        .setBestFit(true, 28, 60);
    // The order matters: entry i is shown beside frame i of the capsule sheet, so reordering the
    // names alone would pair them with the wrong capsules.
    const char* premios[] = {"Cat item", "Cat house",    "Backgrounds",
                             "Castle",   "Puzzle piece", "Permanent upgrade"};
    // The bound equals the number of names above, so a new prize needs it raised as well as a
    // matching frame in the sheet. Rows are 100 high and 108 apart; the last starts at -190 - 5 *
    // 108 = -730, which still fits the card's height of 900.
    for (int i = 0; i < 6; ++i) {
        SceneObject& fila =
            Ui(info, "Premio_" + std::to_string(i), {0.5f, 1}, {0, -190.0f - i * 108}, {680, 100});
        AddImage(Ui(fila, "Capsula", {0, 0.5f}, {0, 0}, {96, 96}), Color::White(),
                 SheetSprite(engine, "Sprites/Capsulas/Capsulas", i))
            .setPreserveAspect(true);
        AddText(Ui(fila, "Texto", {1, 0.5f}, {0, 0}, {560, 90}), premios[i], 42, colors::kInk,
                TextAnchor::MiddleLeft, true);
    }
    BotonIcono(info, "CloseButton", {1, 1}, {20, 20}, 120, "Sprites/UI/icon_close",
               Llamar(&UIManager::CerrarPanelInfoLuckyMachine));
    ui.infoLuckyMachinePanel = &info;

    // The amount gained: a pill under the balances with the currency and the amount. It often
    // shows over a panel's title ribbon, so it is opaque, and its border spans its whole
    // height (a shorter one leaves a strip of what lies below showing through its middle).
    SceneObject& monedas = Ui(canvas, "MonedasPanel", {0.5f, 1}, {0, -300}, {460, 130});
    // A border of 24 scaled by 130/48 is drawn 65 high, half of the pill's 130, so the top and
    // bottom borders meet in the middle. A change of height needs the same change in the scale.
    Image& fondoMonedas = Marco(monedas, "Sprites/UI/barra_fondo", 24, 130.0f / 48);
    fondoMonedas.setColor({colors::kPill.r, colors::kPill.g, colors::kPill.b, 1});
    // The pill can lie over a panel's title ribbon, so the frame and the coin let taps through to
    // what is below.
    fondoMonedas.setRaycastTarget(false);
    AnimarPanel(monedas, 0.25f, 0.2f);
    SceneObject& moneda = Ui(monedas, "moneda", {0, 0.5f}, {10, 0}, {130, 130});
    // Frame 0 is only the starting picture. The whole sheet goes to monedasSprite below so that
    // another currency's frame can be chosen.
    Image& imagenMoneda =
        AddImage(moneda, Color::White(), SheetSprite(engine, "Sprites/UI/monedas", 0));
    imagenMoneda.setPreserveAspect(true);
    imagenMoneda.setRaycastTarget(false);
    AddText(Ui(monedas, "Texto", {1, 0.5f}, {-30, 0}, {290, 100}), "", 60, colors::kGold,
            TextAnchor::MiddleRight, true)
        .setBestFit(true, 24, 60);
    monedas.SetActive(false);
    ui.MonedasPanel = &monedas;
    // Without a Resources object the field is left as it was, and the pill keeps the picture given
    // above.
    if (Resources* r = Resources::Of(engine)) ui.monedasSprite = r->LoadAll("Sprites/UI/monedas");

    // A diamond that pops up beside the diamond balance. It moves on a child that fills its
    // place: the animator offsets the position it had when the state began, which for the
    // child is always its rest position, and the rise ends there, so plays never drift.
    SceneObject& diamante = Ui(canvas, "DiamantesAnim", {1, 1}, {-330, -200}, {150, 150});
    SceneObject& salto = Fill(diamante, "Diamante");
    Image& imagenDiamante =
        AddImage(salto, Color::White(), LoadSprite(engine, "Sprites/UI/diamante"));
    imagenDiamante.setPreserveAspect(true);
    imagenDiamante.setRaycastTarget(false);
    Animator& brillo = salto.AddComponent<Animator>();
    // The first alpha key is at 0.7, so the diamond is opaque through the rise and fades only over
    // the last 0.3. It climbs from 40 below its place to 12 above, then settles back to 0.
    brillo.AddState("isOpen", AnimationClip("isOpen", 1.0f)
                                  .Scale(0, 0.3f)
                                  .Scale(0.25f, 1.25f)
                                  .Scale(0.5f, 1.0f)
                                  .Offset(0, {0, -40})
                                  .Offset(0.6f, {0, 12})
                                  .Offset(1.0f, {0, 0})
                                  .Alpha(0.7f, 1)
                                  .Alpha(1.0f, 0));
    diamante.SetActive(false);
    // The manager holds the outer object, which fixes the place; the Animator is on the child
    // Diamante.
    ui.diamantesAnim = &diamante;
}

// --- the extra menu ---

struct EntradaMenu {
    // The scene object's name, not shown to the player; etiqueta is the caption under the icon.
    const char* nombre;
    const char* etiqueta;
    const char* icono;
    Accion accion;
};

void BuildMenuExtra(SceneObject& canvas, UIManager& ui) {
    // Inside the full-screen panels' width, so a panel opened over it hides it whole.
    SceneObject& menu = Ui(canvas, "ExtraMenuPanel", {1, 0}, {-40, 300}, {640, 860});
    Marco(menu, "Sprites/UI/marco_popup", 72).setColor({1, 1, 1, 0.97f});
    AnimarPanel(menu, 0.18f, 0.2f);
    // The pivot is the bottom right corner, so the scaling in AnimarPanel makes the menu unfold
    // from that corner. With the anchor at the same corner, the position means 40 in from the
    // right edge and 300 up.
    if (auto* rt = menu.GetComponent<RectTransform>()) rt->SetPivot({1, 0});
    // The entries fill the grid in this order, three to a row, so moving a line here moves its
    // button on screen.
    const EntradaMenu entradas[] = {
        {"LuckyMachineButton", "Lucky Machine", "Sprites/UI/icon_lucky",
         &UIManager::AbrirLuckyMachineContent},
        {"AchievementsButton", "Achievements", "Sprites/UI/icon_achievements",
         &UIManager::AbrirAchivementsContent},
        {"AlbumButton", "Album", "Sprites/UI/icon_album", &UIManager::AbrirCatAlbumContent},
        {"PuzzleButton", "Puzzle", "Sprites/UI/icon_puzzle", &UIManager::AbrirPuzzlesContent},
        {"MinigamesButton", "Minigames", "Sprites/UI/icon_minigames",
         &UIManager::AbrirMinigamesContent},
        {"DailyRewardButton", "Daily reward", "Sprites/UI/icon_dailylogin",
         &UIManager::AbrirDailyLogContent},
        {"DiamondShopButton", "Shop", "Sprites/UI/icon_diamondshop",
         &UIManager::AbrirMoneyShopContent},
        {"ScreenshotButton", "Screenshot", "Sprites/UI/icon_screenshot",
         &UIManager::AbrirScreeshotContent},
        {"EditCastleButton", "Edit Castle", "Sprites/UI/icon_editor",
         &UIManager::AbrirPanelEditScene},
        {"SettingsButton", "Settings", "Sprites/UI/icon_settings",
         &UIManager::AbrirSettingsContent},
    };
    SceneObject& grilla = Fill(menu, "Botones", 30);
    GridLayout& layout = grilla.AddComponent<GridLayout>();
    // Three cells of 180 and two gaps of 10 take 560 of the 580 that the padding of 30 leaves from
    // the menu's width of 640. Wider cells or a fourth column would not fit.
    layout.setCellSize({180, 195});
    layout.setSpacing({10, 8});
    layout.setFixedColumnCount(3);
    layout.setCentered(true);
    for (const EntradaMenu& e : entradas) {
        // Anchor and position are placeholders, since the GridLayout arranges the cells.
        SceneObject& celda = Ui(grilla, e.nombre, kCentro, {}, {180, 195});
        AddImage(Ui(celda, "Icono", {0.5f, 1}, {0, 0}, {140, 140}), Color::White(),
                 LoadSprite(canvas.engine(), e.icono))
            .setPreserveAspect(true);
        // The whole cell takes the tap.
        AddImage(celda, Color::Clear());
        AddButton(celda).onClick().AddListener(Llamar(e.accion));
        AddText(Ui(celda, "Texto", {0.5f, 0}, {0, 0}, {180, 46}), e.etiqueta, 28, colors::kInk,
                TextAnchor::MiddleCenter, true)
            .setBestFit(true, 16, 28);
    }
    menu.SetActive(false);
    ui.extraMenuPanel = &menu;
}

// --- full-screen panels ---

void BuildShop(Panel& p, CatShopManager& tienda) {
    // Builds only the scrolling frame and an empty one-column grid; the grid is handed to the
    // CatShopManager, whose entries go into it.
    SceneObject& vista = Fill(*p.contenido, "Scroll");
    // Cuts off entries scrolled past the edge, which would otherwise draw over the title ribbon
    // and the panel's frame.
    vista.GetComponent<RectTransform>()->setClipChildren(true);
    // Invisible, but it gives the whole viewport a surface to touch, so a drag can also start in
    // the gaps between entries.
    AddImage(vista, Color::Clear());
    ScrollView& scroll = vista.AddComponent<ScrollView>();
    SceneObject& grilla = Ui(vista, "ShopGrid", {0, 1}, {0, 0}, {900, 200});
    if (auto* rt = grilla.GetComponent<RectTransform>()) {
        // Anchored along the top edge, the grid follows the viewport's width, and with its pivot
        // at the top it grows downwards. The height of 200 is only a start, because setFitHeight
        // adapts it to the entries.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({0, 200});
    }
    GridLayout& layout = grilla.AddComponent<GridLayout>();
    // The same size as the root made by BuildCatShopItem; the two have to change together.
    layout.setCellSize({880, 190});
    layout.setSpacing({0, 18});
    layout.setPadding({0, 0, 6, 20});
    layout.setFixedColumnCount(1);
    layout.setCentered(true);
    layout.setFitHeight(true);
    scroll.setContent(grilla.GetComponent<RectTransform>());
    tienda.shopGrid = &grilla;
}

void BuildMinigames(Panel& p) {
    struct Juego {
        const char* nombre;
        const char* etiqueta;
        const char* imagen;
        // Null when the picture has nothing inside it, and then no Interior object is made.
        const char* interior;  // a picture inside the first one
        Accion accion;
        float y;
    };
    // The cards are 500 high and placed by their centres: 300 covers 50 to 550 and -260 covers
    // -510 to -10. That leaves a gap of 60 between them, inside the content area's 1200.
    const Juego juegos[] = {
        {"FloatingCatButton", "Floating cat", "Sprites/GatoFlotador/gato", nullptr,
         &UIManager::AbrirMiniJuego1, 300},
        {"BubblesButton", "Bubbles", "Sprites/Burbujas/burbuja", "Sprites/Burbujas/pez",
         &UIManager::AbrirMiniJuego2, -260},
    };
    for (const Juego& j : juegos) {
        SceneObject& o = Ui(*p.contenido, j.nombre, kCentro, {0, j.y}, {760, 500});
        Marco(o, "Sprites/UI/marco_linea", 36, 2);
        AddButton(o).onClick().AddListener(Llamar(j.accion));
        SceneObject& imagen = Ui(o, "Imagen", {0, 0.5f}, {40, 0}, {360, 360});
        AddImage(imagen, Color::White(), LoadSprite(o.engine(), j.imagen)).setPreserveAspect(true);
        if (j.interior)
            AddImage(Ui(imagen, "Interior", kCentro, {}, {210, 210}), Color::White(),
                     LoadSprite(o.engine(), j.interior))
                .setPreserveAspect(true);
        AddText(Ui(o, "Texto", {1, 0.5f}, {-30, 0}, {330, 200}), j.etiqueta, 56, kTitulo,
                TextAnchor::MiddleCenter, true)
            .setWrap(true);
    }
}

// Called after BuildPuzzle, so the button is a later sibling than the puzzle's pieces and draws
// over them at the bottom of the area.
void BotonGetMore(Panel& p) {
    BotonTexto(*p.contenido, "GetMoreButton", {0.5f, 0}, {0, 20}, {460, 140}, "GET MORE!",
               "Sprites/UI/marco_boton", Llamar(&UIManager::getMore));
}

void BuildPanelesCompletos(SceneObject& canvas, UIManager& ui, CatShopManager& tienda) {
    struct Def {
        // Address of the UIManager field that receives the panel's root, so one loop can fill a
        // different field for each row.
        Handle<SceneObject>* campo;
        const char* nombre;
        const char* titulo;
        const char* icono;
        Accion cerrar;
    };
    // A new panel needs a row here, a field in UIManager and, for its own content, a branch in the
    // loop below. The name is both the object's name and the key those branches compare, capitals
    // included. Titles cannot serve as the key: two panels are titled "Shop".
    const Def defs[] = {
        {&ui.puzzlesContent, "puzzlesContent", "Puzzle", "Sprites/UI/icon_puzzle",
         &UIManager::CerrarPuzzlesContent},
        {&ui.minigamesContent, "minigamesContent", "Minigames", "Sprites/UI/icon_minigames",
         &UIManager::CerrarMinigamesContent},
        {&ui.dailyTasksContent, "dailyTasksContent", "Daily Task", "Sprites/UI/icon_dailytasks",
         &UIManager::CerrarDailyTasksContent},
        {&ui.achivementsContent, "achivementsContent", "Achievements",
         "Sprites/UI/icon_achievements", &UIManager::CerrarAchivementsContent},
        {&ui.catAlbumContent, "catAlbumContent", "Cats", "Sprites/UI/icon_album",
         &UIManager::CerrarCatAlbumContent},
        {&ui.catShopContent, "catShopContent", "Shop", "Sprites/UI/icon_shop",
         &UIManager::CerrarCatShopContent},
        {&ui.moneyShopContent, "moneyShopContent", "Shop", "Sprites/UI/icon_diamondshop",
         &UIManager::CerrarMoneyShopContent},
        {&ui.luckyMachineContent, "luckyMachineContent", "Lucky Machine", "Sprites/UI/icon_lucky",
         &UIManager::CerrarLuckyMachineContent},
        {&ui.DailyLogContent, "DailyLogContent", "Daily reward", "Sprites/UI/icon_dailylogin",
         &UIManager::CerrarDailyLogContent},
        {&ui.UpgradeContent, "UpgradeContent", "Upgrades", "Sprites/UI/icon_upgrades",
         &UIManager::CerrarUpgradeContent},
        {&ui.SettingsContent, "SettingsContent", "SETTINGS", "Sprites/UI/icon_settings",
         &UIManager::CerrarSettingsContent},
        {&ui.screenshotContent, "screenshotContent", "Screenshot", "Sprites/UI/icon_screenshot",
         &UIManager::CerrarScreeshotContent},
    };
    for (const Def& d : defs) {
        Panel p = PanelCompleto(canvas, d.nombre, d.titulo, d.icono, d.cerrar);
        *d.campo = p.raiz;
        // Copied into a std::string so that the comparisons below look at the characters;
        // comparing the const char pointers would compare addresses.
        const std::string nombre = d.nombre;
        if (nombre == "catShopContent") {
            BuildShop(p, tienda);
        } else if (nombre == "minigamesContent") {
            BuildMinigames(p);
        } else if (nombre == "puzzlesContent") {
            BuildPuzzle(*p.contenido);
            BotonGetMore(p);
        } else if (nombre == "UpgradeContent") {
            BuildUpgrades(*p.raiz, *p.contenido);
        } else if (nombre == "luckyMachineContent") {
            BuildLuckyMachine(*p.raiz, *p.contenido);
        } else if (nombre == "SettingsContent") {
            // Scripts and the tutorial tell this close button from the other panels' ones.
            p.raiz->FindChild("CloseButton")->setName("SettingsCloseButton");
            BuildSettings(*p.contenido, ui);
        } else if (nombre == "moneyShopContent") {
            BuildDiamondShop(*p.contenido);
        } else if (nombre == "DailyLogContent") {
            BuildDailyLog(*p.contenido);
        } else if (nombre == "achivementsContent" || nombre == "dailyTasksContent") {
            // One builder serves both panels and is told by the name which of them it is filling.
            BuildProgressPanel(nombre, *p.contenido);
        } else if (nombre == "catAlbumContent") {
            BuildAlbum(*p.raiz, *p.contenido);
        } else if (nombre == "screenshotContent") {
            // Made without a sprite: the manager gets the image to put the picture in, and the
            // preserved aspect keeps it from being stretched to 720 by 1140.
            Image& foto = AddImage(Ui(*p.contenido, "ScreenShot", kCentro, {0, 0}, {720, 1140}),
                                   {1, 1, 1, 0.9f});
            foto.setPreserveAspect(true);
            ui._ScreenShot = &foto;
        } else {
            // Catches a row added to the list without a branch of its own, so its panel shows its
            // icon and is not empty.
            Insignia(*p.contenido, d.icono);
        }
    }
}

// --- the shop entry ---

void BuildCatShopItem(SceneObject& root) {
    Engine& engine = root.engine();
    // The template's root gets its layout component here, before any child is placed relative to
    // it.
    root.AddComponent<RectTransform>().Place(kCentro, {0, 0}, {880, 190});
    // Children by index: 0 picture, 1 name, 2 buy button (0 price text).
    SceneObject& foto = Ui(root, "Imagen", {0, 0.5f}, {20, 0}, {170, 170});
    AddImage(foto, Color::White()).setPreserveAspect(true);
    // The name, the price and the picture are left blank, since the template is shared by the
    // entries and the item is not known here.
    Text& nombre = AddText(Ui(root, "Nombre", {0, 0.5f}, {210, 0}, {320, 150}), "", 44,
                           colors::kInk, TextAnchor::MiddleLeft, true);
    nombre.setWrap(true);
    nombre.setBestFit(true, 24, 44);
    // No click listener is added, because the template does not know which item a copy will sell.
    SceneObject& boton = Ui(root, "BuyButton", {1, 0.5f}, {-24, 0}, {310, 130});
    Marco(boton, "Sprites/UI/marco_boton_verde", 40);
    AddButton(boton);
    AddText(Ui(boton, "Precio", {1, 0.5f}, {-22, 4}, {200, 90}), "", 46, colors::kCream,
            TextAnchor::MiddleCenter, true)
        .setBestFit(true, 20, 46);
    // Added after the price text on purpose: the price has to stay child 0 of the button, as the
    // index list above says.
    AddImage(Ui(boton, "Moneda", {0, 0.5f}, {14, 4}, {78, 78}), Color::White(),
             SheetSprite(engine, "Sprites/UI/monedas", 0))
        .setPreserveAspect(true);
    // The idle clip has no length and no keys, so it moves nothing and gives the button a resting
    // state. isBuy returns to it after its short press, ready to be triggered again.
    Animator& a = boton.AddComponent<Animator>();
    a.AddState("idle", AnimationClip("idle", 0));
    a.AddState("isBuy", AnimationClip("isBuy", 0.3f).Scale(0, 1).Scale(0.1f, 0.86f).Scale(0.3f, 1));
    a.AddAnyStateTransition("isBuy", "isBuy");
    a.SetNextState("isBuy", "idle");
    // The entry's frame last in code but first in drawing: it is the root's own image.
    Marco(root, "Sprites/UI/marco_linea", 36, 1.5f);
}

}  // namespace

void RegisterPanelTemplates(Engine& engine) {
    // Registers the building function under a key; BuildPanels finds the template with the same
    // key for the CatShopManager.
    engine.templates().Register(kPrefabCatShopItem, BuildCatShopItem);
    RegisterProgressTemplates(engine);
}

// Each step adds to the end of the canvas, so the calls run from back to front: menu, backdrop,
// full-screen panels, reward card, pop-ups, effects. Swapping them changes what covers what.
void BuildPanels(SceneObject& canvas, SceneObject& menuButton, UIManager& ui,
                 CatShopManager& tienda) {
    Engine& engine = canvas.engine();
    BuildMenuExtra(canvas, ui);

    // Created after the menu and before the panels, so it dims the scene and the menu but not a
    // panel opened above it.
    SceneObject& fondo = Fill(canvas, "BackgroundPanel");
    AddImage(fondo, kSombra);
    fondo.SetActive(false);
    ui.backgroundPanel = &fondo;

    BuildPanelesCompletos(canvas, ui, tienda);
    BuildRecompensa(canvas, ui);
    BuildPopUps(canvas, ui);
    BuildEfectos(canvas, ui);

    // The menu button turns a little as the menu folds out and back.
    Animator& giro = menuButton.AddComponent<Animator>();
    giro.AddState("idle", AnimationClip("idle", 0));
    giro.AddState(
        "girar", AnimationClip("girar", 0.2f).Rotation(0, 0).Rotation(0.1f, -18).Rotation(0.2f, 0));
    giro.AddState(
        "girardenuevo",
        AnimationClip("girardenuevo", 0.2f).Rotation(0, 0).Rotation(0.1f, 18).Rotation(0.2f, 0));
    giro.AddAnyStateTransition("girar", "girar");
    giro.AddAnyStateTransition("girardenuevo", "girardenuevo");
    ui.menuButtonAnimator = &giro;

    // Depends on RegisterPanelTemplates having registered this key beforehand.
    tienda.catShopItemPrefab = engine.templates().Find(kPrefabCatShopItem);
}

}  // namespace qm::castle
