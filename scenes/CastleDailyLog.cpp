/*
 * Builds the daily reward panel: eight day tiles in a grid, a countdown bar and two claim buttons,
 * one plain and one with an ad. It creates the DailylogManager first, then stores each widget in
 * it as it is made. From then on the manager holds the tiles, stamps, texts and buttons, and taps
 * reach it through its singleton. The extra menu has to exist already, since its shortcut button
 * is looked up by path at the end.
 */
#include "scenes/CastleDailyLog.h"

#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/DailylogManager.h"
#include "scenes/SceneKit.h"

namespace qm::castle {

using namespace kit;

namespace {

constexpr Vec2 kCentro{0.5f, 0.5f};

// The stamp lands with a thump: large and faint, then pressed into place.
void AnimarSello(SceneObject& sello) {
    Animator& a = sello.AddComponent<Animator>();
    // A clip of zero length with no keys: a resting state that moves nothing.
    a.AddState("idle", AnimationClip("idle", 0));
    a.AddState("isOpen", AnimationClip("isOpen", 0.35f)
                             .Scale(0, 2.2f)
                             .Scale(0.2f, 0.9f)
                             .Scale(0.35f, 1)
                             .Alpha(0, 0)
                             .Alpha(0.15f, 1));
    a.AddAnyStateTransition("isOpen", "isOpen");
    // Once the thump has played the animator goes back to rest, so the next "isOpen" starts the
    // clip from its first key.
    a.SetNextState("isOpen", "idle");
}

// A claim button: its frame, a currency picture and a caption beside it.
SceneObject& BotonReclamo(SceneObject& parent, const char* nombre, float x, const char* marco,
                          Image*& icono, Text*& leyenda) {
    // The picture and the caption are returned through the two reference parameters, which are
    // overwritten on every call. The click listener is left to the caller, because the two buttons
    // claim in different ways.
    SceneObject& boton = Ui(parent, nombre, {0.5f, 0}, {x, 60}, {400, 170});
    AddFrame(boton, marco, 40);
    AddButton(boton);
    icono = &AddImage(Ui(boton, "Icono", {0, 0.5f}, {40, 4}, {110, 110}), Color::White());
    icono->setPreserveAspect(true);
    icono->setRaycastTarget(false);
    leyenda = &AddText(Ui(boton, "Texto", {1, 0.5f}, {-30, 4}, {220, 110}), "", 58, colors::kCream,
                       TextAnchor::MiddleCenter, true);
    leyenda->setBestFit(true, 24, 58);
    return boton;
}

}  // namespace

void BuildDailyLog(SceneObject& contenido) {
    Engine& engine = contenido.engine();
    // Created before the tiles because the loop below writes into its arrays.
    DailylogManager& manager =
        engine.CreateObject("DailylogManager").AddComponent<DailylogManager>();

    // The tile picture is 220 x 260 with a 56-pixel header band for the day's title.
    constexpr Vec2 kCasilla{200, 236};
    // The header band scaled to the height of the cell: 56 * 236 / 260 is about 50.8, so the title
    // box, 10 less, is about 40.8 high. A change to kCasilla.y must be repeated in this formula,
    // which has 236 written out.
    constexpr float kBanda = 56.0f * 236 / 260;
    // The size fits the grid exactly: four cells of 200 with three gaps of 20 make 860 wide, and
    // two rows of 236 with one gap of 24 make 496 high.
    SceneObject& dias = Ui(contenido, "Dias", {0.5f, 1}, {0, -30}, {860, 2 * kCasilla.y + 24});
    GridLayout& grilla = dias.AddComponent<GridLayout>();
    grilla.setCellSize(kCasilla);
    grilla.setSpacing({20, 24});
    grilla.setFixedColumnCount(4);
    grilla.setCentered(true);
    // Days count from 1 in the object names and from 0 in the manager's arrays: "Dia_1" goes to
    // slot 0 and "Dia_8" to slot 7, so both arrays need eight slots.
    for (int i = 1; i <= 8; ++i) {
        SceneObject& dia = Ui(dias, "Dia_" + std::to_string(i), {0.5f, 0.5f}, {}, kCasilla);
        AddImage(dia, Color::White(), LoadSprite(dia.engine(), "Sprites/UI/dia_casilla"))
            .setRaycastTarget(false);
        // Inside the band, clear of the tile's rim; IdiomaController writes the day's title.
        AddText(Ui(dia, "Titulo", {0.5f, 1}, {0, -7}, {kCasilla.x - 28, kBanda - 10}), "Day", 32,
                colors::kCream, TextAnchor::MiddleCenter, true)
            .setBestFit(true, 14, 32);
        // Odd days pay coins, even days diamonds.
        AddImage(Ui(dia, "Icono", kCentro, {0, 2}, {88, 88}), Color::White(),
                 SheetSprite(engine, "Sprites/UI/monedas", i % 2 == 1 ? 0 : 1))
            .setPreserveAspect(true);
        AddText(Ui(dia, "Amount Text", {0.5f, 0}, {0, 24}, {kCasilla.x - 24, 70}), "", 44,
                colors::kInk, TextAnchor::MiddleCenter, true)
            .setBestFit(true, 18, 44);
        // Over the picture, clear of the amount.
        SceneObject& sello = Ui(dia, "Sello", kCentro, {4, 12}, {128, 128});
        // The tilt survives the stamp's animation, whose clip has keys for scale and alpha only.
        sello.setLocalRotation(-14);
        Image& tinta = AddImage(sello, {1, 1, 1, 0.92f}, LoadSprite(engine, "Sprites/UI/sello"));
        tinta.setPreserveAspect(true);
        tinta.setRaycastTarget(false);
        AnimarSello(sello);
        // Each stamp starts hidden, and the manager gets the stamp object itself to show it.
        sello.SetActive(false);
        manager.dias[i - 1] = &dia;
        manager.SelloImg[i - 1] = &sello;
    }
    // The time left until the next reward, under the tiles.
    SceneObject& cuenta = Ui(contenido, "DailyRewardCountdown", {0.5f, 1}, {0, -610}, {520, 130});
    Image& fondoCuenta =
        AddImage(cuenta, colors::kPill, LoadSprite(engine, "Sprites/UI/barra_fondo"));
    fondoCuenta.setType(ImageType::Sliced);
    // The scale is the bar's height over 48, here about 2.71; the border of 24 times that is 65,
    // half of the 130 height, which keeps the ends round. A change of height must be made in both
    // places.
    fondoCuenta.setSliceBorder(24, 130.0f / 48);
    fondoCuenta.setRaycastTarget(false);
    // At 150 units the clock is taller than the 130 bar and sticks out 10 above and below it.
    AddImage(Ui(cuenta, "Reloj", {0, 0.5f}, {-10, 0}, {150, 150}), Color::White(),
             LoadSprite(engine, "Sprites/Upgrades/upgrade_2"))
        .setPreserveAspect(true);
    manager.rewardText = &AddText(Ui(cuenta, "Texto", {1, 0.5f}, {-40, 0}, {330, 100}), "00:00:00",
                                  64, colors::kCream, TextAnchor::MiddleCenter, true);

    // Both claim buttons reuse these two pointers, so what the first call returns must be stored
    // in the manager before the second call replaces it.
    Image* icono = nullptr;
    Text* leyenda = nullptr;
    // With centres at -215 and 215 and a width of 400, the two buttons leave a gap of 30 between
    // them.
    SceneObject& reclamar = BotonReclamo(contenido, "DailyRewardClaimButton", -215,
                                         "Sprites/UI/marco_boton_verde", icono, leyenda);
    reclamar.GetComponent<Button>()->onClick().AddListener([] {
        if (DailylogManager* m = DailylogManager::Instance()) m->reclamarRewardDiaria();
    });
    manager.getRewardButton = &reclamar;
    manager.claimCurrencyImage = icono;
    manager.claimAmountText = leyenda;

    SceneObject& conAnuncio = BotonReclamo(contenido, "DailyRewardAdButton", 215,
                                           "Sprites/UI/marco_boton_azul", icono, leyenda);
    conAnuncio.GetComponent<Button>()->onClick().AddListener([] {
        if (DailylogManager* m = DailylogManager::Instance()) m->reclamarRewardDiariaConAd();
    });
    // The caption is fixed, so only the currency picture of this button goes to the manager; the
    // plain button hands over its amount text as well.
    leyenda->setText("x2");
    manager.adButton = &conAnuncio;
    manager.adCurrencyImage = icono;

    // The extra menu's shortcut, built before the panels.
    if (SceneObject* canvas = engine.Find("Canvas", true)) {
        // The path depends on the names given in the extra menu: if one of them changes, the
        // lookup finds nothing and dailyLogButton is left as it was.
        if (SceneObject* atajo = canvas->FindChild("ExtraMenuPanel/Botones/DailyRewardButton"))
            manager.dailyLogButton = atajo;
    }
}

}  // namespace qm::castle
