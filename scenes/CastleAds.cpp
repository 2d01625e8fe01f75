/*
 * Builds the rewarded-ad pieces of the castle canvas and hands them to the scene's
 * RewardedAdsManager. The two panel builders lay out their widgets, and BuildAds adds the ads
 * controller and the flying box. The pop-up's widgets, the box, two callbacks and three pictures
 * are stored in the manager, which is looked up when building; if there is none, the pieces still
 * exist but stay unwired. Tap handlers look up their singleton at the moment of the tap and do
 * nothing when it is null. BuildAds places the box relative to "MainCanvas", so that object has to
 * exist first.
 */
#include "scenes/CastleAds.h"

#include <string>

#include "ads/AdsControl.h"
#include "ads/RewardedAdsManager.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/EspaciosManager.h"
#include "game/SpawnCatManager.h"
#include "minigames/MisteryBox.h"
#include "scenes/SceneKit.h"
#include "ui/TextoIdioma.h"
#include "ui/UIManager.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Vec2 kCentro{0.5f, 0.5f};
// At 62 percent opacity the board still shows through the shade.
constexpr Color kSombra{0.10f, 0.06f, 0.18f, 0.62f};
constexpr Color kTitulo{0.42f, 0.22f, 0.62f, 1};
constexpr const char* kEtiquetaCaja = "MisteryBox";

// A card grows in when shown; "isClose" shrinks and fades it out.
void AnimarTarjeta(SceneObject& o) {
    // The scale overshoots to 1.04 at 0.22 s and settles at 1 by 0.3 s, while the fade is already
    // complete at 0.18 s, so the bounce is seen at full opacity.
    Animator& a = o.AddComponent<Animator>();
    a.AddState("isOpen", AnimationClip("isOpen", 0.3f)
                             .Scale(0, 0.8f)
                             .Scale(0.22f, 1.04f)
                             .Scale(0.3f, 1)
                             .Alpha(0, 0)
                             .Alpha(0.18f, 1));
    a.AddState(
        "isClose",
        AnimationClip("isClose", 0.3f).Scale(0, 1).Scale(0.3f, 0.8f).Alpha(0, 1).Alpha(0.3f, 0));
    // Transitions from any state let an opening card be closed halfway, and a closing one be
    // opened again, without waiting for the clip to end.
    a.AddAnyStateTransition("isOpen", "isOpen");
    a.AddAnyStateTransition("isClose", "isClose");
}

Text& Etiqueta(SceneObject& o, int size, Color color,
               std::function<std::string(const IDIOMA&)> source) {
    // The text starts empty; its words come from `source`, which picks an entry out of the
    // language table it is given, so no caption is fixed to one language here. The Text is
    // returned so that the caller can set its size range.
    Text& t = AddText(o, "", size, color, TextAnchor::MiddleCenter, true);
    o.AddComponent<TextoIdioma>().entrada = std::move(source);
    return t;
}

RewardedAdsManager* Recompensas(Engine& engine) {
    // The pointer may be null, so callers test it before wiring.
    return engine.FindComponent<RewardedAdsManager>(true);
}

}  // namespace

SceneObject& BuildPorAdPanel(SceneObject& canvas) {
    Engine& engine = canvas.engine();
    // The dimmed screen keeps the board from taking taps while an offer is open.
    SceneObject& panel = Fill(canvas, "PorAdPanel");
    AddImage(panel, kSombra);
    SceneObject& tarjeta = Ui(panel, "Tarjeta", kCentro, {0, 60}, {860, 1040});
    AddFrame(tarjeta, "Sprites/UI/marco_popup", 72);
    AnimarTarjeta(tarjeta);

    // Title, amount, text and button caption are created empty, and the gift picture has no
    // sprite, because one card serves different offers. Each text has a best-fit range, so a
    // longer wording shrinks instead of leaving its box; the title, for example, goes from 62 down
    // to 28.
    Text& titulo = AddText(Ui(tarjeta, "Titulo", {0.5f, 1}, {0, -90}, {700, 120}), "", 62, kTitulo,
                           TextAnchor::MiddleCenter, true);
    titulo.setBestFit(true, 28, 62);
    Image& regalo = AddImage(Ui(tarjeta, "Regalo", kCentro, {0, 170}, {340, 340}), Color::White());
    regalo.setPreserveAspect(true);
    regalo.setRaycastTarget(false);
    Text& cantidad = AddText(Ui(tarjeta, "Cantidad", kCentro, {0, -45}, {700, 100}), "", 76,
                             colors::kGold, TextAnchor::MiddleCenter, true);
    cantidad.setBestFit(true, 30, 76);
    Text& texto = AddText(Ui(tarjeta, "Texto", kCentro, {0, -170}, {720, 130}), "", 44,
                          colors::kInk, TextAnchor::MiddleCenter, true);
    texto.setWrap(true);
    texto.setBestFit(true, 24, 44);

    SceneObject& aceptar = Ui(tarjeta, "AdOfferAcceptButton", {0.5f, 0}, {0, 100}, {440, 150});
    AddFrame(aceptar, "Sprites/UI/marco_boton_verde", 40);
    // No listener is added here, unlike for the close button: the button itself goes to the
    // manager below, together with its caption.
    Button& boton = AddButton(aceptar);
    Text& leyenda =
        AddText(Fill(aceptar, "Texto", 14), "", 56, colors::kCream, TextAnchor::MiddleCenter, true);
    leyenda.setBestFit(true, 24, 56);

    // Under the button, while the ad is still on its way.
    SceneObject& cargando = Ui(tarjeta, "LoadingAdText", {0.5f, 0}, {0, 42}, {700, 54});
    AddText(cargando, "Loading AD", 36, kTitulo, TextAnchor::MiddleCenter, true)
        .setBestFit(true, 18, 36);
    // Hidden from the start; the manager receives the object rather than its Text, so the whole
    // line can be switched on and off.
    cargando.SetActive(false);

    SceneObject& cerrar = Ui(tarjeta, "AdOfferCloseButton", {1, 1}, {10, 10}, {120, 120});
    AddImage(cerrar, Color::White(), LoadSprite(engine, "Sprites/UI/icon_close"))
        .setPreserveAspect(true);
    // Closing goes through UIManager instead of hiding the panel directly.
    AddButton(cerrar).onClick().AddListener([] {
        if (UIManager* ui = UIManager::Instance()) ui->CerrarPanelPorAD();
    });
    panel.SetActive(false);

    // The manager gets the addresses of widgets inside this panel, so renaming an object does not
    // break the link, but replacing a widget later would leave the manager with the old one.
    if (RewardedAdsManager* m = Recompensas(engine)) {
        m->regaloPorAdImg = &regalo;
        m->tituloPorAdText = &titulo;
        m->textoPorAdText = &texto;
        m->cantidadPorAdText = &cantidad;
        m->premioPorAdButton = &boton;
        m->premioPorAdButtonText = &leyenda;
        m->loadingAdText = &cargando;
    }
    return panel;
}

void BuildDiamondShop(SceneObject& contenido) {
    // Unlike the pop-up, this card hands nothing to the manager: its labels follow the language
    // table and its button asks for the manager only when tapped.
    Engine& engine = contenido.engine();
    SceneObject& tarjeta = Ui(contenido, "FreeDiamonds", kCentro, {0, 0}, {860, 1000});
    AddFrame(tarjeta, "Sprites/UI/marco_linea", 36, 2);
    // This card reads entries 2, 5 and 6 of DATOS_DE_REWARDED_AD, so each language needs at least
    // seven entries there, and reordering them changes the captions.
    Etiqueta(Ui(tarjeta, "Titulo", {0.5f, 1}, {0, -90}, {760, 110}), 58, kTitulo,
             [](const IDIOMA& t) { return t.DATOS_DE_REWARDED_AD.at(2); })
        .setBestFit(true, 28, 58);
    AddImage(Ui(tarjeta, "Imagen", kCentro, {0, 150}, {330, 330}), Color::White(),
             LoadSprite(engine, "Sprites/UI/ad_diamantes"))
        .setPreserveAspect(true);
    SceneObject& premio = Ui(tarjeta, "Premio", kCentro, {0, -65}, {300, 100});
    // The amount is a literal and is not read from the manager, so a change to the reward has to
    // be repeated here.
    AddText(Ui(premio, "Texto", {0, 0.5f}, {0, 0}, {190, 100}), "+15", 72, colors::kGold,
            TextAnchor::MiddleRight, true);
    AddImage(Ui(premio, "Diamante", {1, 0.5f}, {0, 0}, {100, 100}), Color::White(),
             SheetSprite(engine, "Sprites/UI/monedas", 1))
        .setPreserveAspect(true);
    Etiqueta(Ui(tarjeta, "Texto", kCentro, {0, -170}, {760, 80}), 42, colors::kInk,
             [](const IDIOMA& t) { return t.DATOS_DE_REWARDED_AD.at(5); })
        .setBestFit(true, 22, 42);

    SceneObject& boton = Ui(tarjeta, "FreeDiamondsButton", {0.5f, 0}, {0, 60}, {440, 150});
    AddFrame(boton, "Sprites/UI/marco_boton_verde", 40);
    // The constant passed tells the manager which reward this ad is for; the shop has its own,
    // apart from the pop-up's offers.
    AddButton(boton).onClick().AddListener([] {
        if (RewardedAdsManager* m = RewardedAdsManager::Instance())
            m->ShowRewardedAd(RewardedAdsManager::kObtenerDiamantesTienda);
    });
    Etiqueta(Fill(boton, "Texto", 14), 56, colors::kCream, [](const IDIOMA& t) {
        return t.DATOS_DE_REWARDED_AD.at(6);
    }).setBestFit(true, 24, 56);
}

void BuildAds(SceneObject& canvas, EspaciosManager& espacios) {
    Engine& engine = canvas.engine();
    engine.CreateObject(AdsControl::kObjectName).AddComponent<AdsControl>();

    // The box flies over the board and the bars, under the menus and panels.
    SceneObject& caja = Ui(canvas, "MysteryBox", kCentro, {0, 0}, {190, 190});
    // A new child goes last, in front of its siblings; moving it to the place right after
    // "MainCanvas" puts the later siblings, menus and panels, over it again. With "MainCanvas" at
    // index 2 the box takes index 3. If it is not found, the box stays last.
    if (SceneObject* principal = canvas.FindChild("MainCanvas"))
        caja.SetSiblingIndex(principal->siblingIndex() + 1);
    caja.setTag(kEtiquetaCaja);
    AddImage(caja, Color::White(), LoadSprite(engine, "Sprites/UI/caja_misteriosa"))
        .setPreserveAspect(true);
    caja.AddComponent<BoxCollider2D>();
    Rigidbody2D& cuerpo = caja.AddComponent<Rigidbody2D>();
    // Kinematic: the launch velocity stays as it is for the whole flight.
    cuerpo.setBodyType(RigidbodyType2D::Kinematic);
    cuerpo.setGravityScale(0);
    cuerpo.setFreezeRotation(true);
    Animator& vaiven = caja.AddComponent<Animator>();
    // The first and last keys are equal, scale 1 and rotation -5, so the sway repeats without a
    // jump. The clip moves only scale and rotation and leaves the position to the flight.
    vaiven.AddState("flota", AnimationClip("flota", 1.6f, true)
                                 .Scale(0, 1)
                                 .Scale(0.8f, 1.08f)
                                 .Scale(1.6f, 1)
                                 .Rotation(0, -5)
                                 .Rotation(0.8f, 5)
                                 .Rotation(1.6f, -5));
    caja.AddComponent<MisteryBox>();
    // Switched off only after all its components are in place; the manager below gets the hidden
    // object.
    caja.SetActive(false);

    if (RewardedAdsManager* m = Recompensas(engine)) {
        m->misteryButton = &caja;
        // The callback passes `lado` on to the box's own launch method, and an object without a
        // MisteryBox is ignored.
        m->launchBox = [](SceneObject& objeto, int lado) {
            if (MisteryBox* box = objeto.GetComponent<MisteryBox>())
                box->EstablecerPosicionVeloidad(lado);
        };
        // Returns whether a slot was really added, judged by counting before and after: going from
        // 4 to 5 gives true, staying at 4 gives false. The layout is held through a Handle because
        // the callback is kept beyond this function; a null layout or spawn manager also gives
        // false.
        m->addSlot = [slots = Handle<EspaciosManager>(&espacios)] {
            EspaciosManager* layout = slots.get();
            SpawnCatManager* spawn = SpawnCatManager::Instance();
            if (!layout || !spawn) return false;
            const size_t antes = spawn->Espacios().size();
            layout->agregarEspacio();
            return spawn->Espacios().size() > antes;
        };
        m->casaSprite = LoadSprite(engine, "Sprites/UI/ad_casa");
        m->coinsSprite = LoadSprite(engine, "Sprites/UI/ad_monedas");
        m->diamondSprite = LoadSprite(engine, "Sprites/UI/ad_diamantes");
    }
}

}  // namespace qm::castle
