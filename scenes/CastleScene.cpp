#include "scenes/CastleScene.h"

#include <optional>
#include <string>

#include "ads/RewardedAdsManager.h"
#include "customization/EditSceneManager.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/BoxCollider2D.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AlbumManager.h"
#include "game/CatShopManager.h"
#include "game/EspaciosManager.h"
#include "game/GameManager.h"
#include "game/RutinaRellenoNuevoGato.h"
#include "game/SpawnCatManager.h"
#include "game/UpgradeManager.h"
#include "progression/DailyTasksManager.h"
#include "scenes/CastleAds.h"
#include "scenes/CastleCapture.h"
#include "scenes/CastleEditor.h"
#include "scenes/CastleGridLayout.h"
#include "scenes/CastlePanels.h"
#include "scenes/CastleTemplates.h"
#include "scenes/CastleTutorial.h"
#include "scenes/SaveProblemScreen.h"
#include "scenes/SceneIdioma.h"
#include "scenes/SceneKit.h"
#include "ui/AudioManager.h"
#include "ui/BgMusicManager.h"
#include "ui/IdiomaController.h"
#include "ui/RespaldoManager.h"
#include "ui/TextoIdioma.h"
#include "ui/UIManager.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Vec2 kCentro{0.5f, 0.5f};

struct Hud {
    Text* monedas = nullptr;
    Text* diamantes = nullptr;
    Text* porSegundo = nullptr;
};

// A balance: a dark pill with the currency icon and the amount.
Text& Saldo(SceneObject& parent, const std::string& nombre, const std::string& nombreTexto,
            Vec2 anchor, Vec2 position, Vec2 size, std::optional<Sprite> icono) {
    SceneObject& pill = Ui(parent, nombre, anchor, position, size);
    Image& fondo =
        AddImage(pill, colors::kPill, LoadSprite(parent.engine(), "Sprites/UI/barra_fondo"));
    fondo.setType(ImageType::Sliced);
    fondo.setSliceBorder(24, 100.0f / 48);  // the border spans the whole height
    AddImage(Ui(pill, "Icono", {0, 0.5f}, {-6, 0}, {size.y + 16, size.y + 16}), Color::White(),
             std::move(icono))
        .setPreserveAspect(true);
    SceneObject& texto = Ui(pill, nombreTexto, {1, 0.5f}, {-26, 0}, {size.x - size.y - 40, 80});
    return AddText(texto, "0", 56, colors::kCream, TextAnchor::MiddleRight, true);
}

Hud BuildHud(SceneObject& canvas) {
    Engine& engine = canvas.engine();
    Hud hud;
    SceneObject& barra = Ui(canvas, "HUD", {0.5f, 1}, {0, 0}, {1080, 240});
    AddImage(barra, colors::kBar);
    hud.monedas = &Saldo(barra, "Monedas", "CoinsText", {0, 1}, {40, -28}, {560, 100},
                         SheetSprite(engine, "Sprites/UI/monedas", 0));
    hud.diamantes = &Saldo(barra, "Diamantes", "DiamondsText", {1, 1}, {-30, -28}, {400, 100},
                           SheetSprite(engine, "Sprites/UI/monedas", 1));
    SceneObject& linea = Ui(barra, "CoinsPerSecondText", {0.5f, 0}, {0, 14}, {700, 72});
    hud.porSegundo = &AddText(linea, "0.00/s", 50, colors::kGold, TextAnchor::MiddleCenter, true);
    return hud;
}

// A square icon button at the bottom with its caption under it.
SceneObject& BotonInferior(SceneObject& barra, const std::string& nombre, float x, float lado,
                           const std::string& etiqueta, const char* icono) {
    SceneObject& boton = Ui(barra, nombre, {0.5f, 0}, {x, 78}, {lado, lado});
    AddImage(boton, Color::White(), LoadSprite(barra.engine(), icono));
    AddButton(boton);
    // Hardly wider than its button, so a caption never runs into its neighbour or off the edge
    // of the screen at any window size; a long one takes two lines.
    Text& texto = AddText(Ui(boton, "Texto", {0.5f, 0}, {0, -72}, {lado + 12, 72}), etiqueta, 30,
                          colors::kCream, TextAnchor::MiddleCenter, true);
    texto.setWrap(true);
    texto.setLineSpacing(0.85f);
    texto.setBestFit(true, 16, 30);
    return boton;
}

// A bottom-bar button that calls the interface controller.
void Abre(SceneObject& boton, void (UIManager::*accion)()) {
    if (Button* b = boton.GetComponent<Button>()) {
        b->onClick().AddListener([accion] {
            if (UIManager* ui = UIManager::Instance()) (ui->*accion)();
        });
    }
}

Animator& AnimarBotonNuevoGato(SceneObject& boton) {
    Animator& animator = boton.AddComponent<Animator>();
    animator.AddState("idle", AnimationClip("idle", 0));
    // Full: a gentle pulse until the player taps.
    animator.AddState(
        "isWaiting",
        AnimationClip("isWaiting", 1.0f, true).Scale(0, 1.0f).Scale(0.5f, 1.08f).Scale(1.0f, 1.0f));
    animator.AddState("isGetNewCat",
                      AnimationClip("isGetNewCat", 0.25f).Scale(0, 0.88f).Scale(0.25f, 1.0f));
    animator.AddAnyStateTransition("isWaiting", "isWaiting");
    animator.AddAnyStateTransition("isGetNewCat", "isGetNewCat");
    animator.SetNextState("isGetNewCat", "idle");
    return animator;
}

// The audio manager with one source per effect below it (they survive scene loads with it),
// the switch pictures, and the background music.
void BuildAudio(Engine& engine) {
    SceneObject& objeto = engine.CreateObject("AudioManager");
    AudioManager& audio = objeto.AddComponent<AudioManager>();
    AudioSystem* sistema = AudioSystem::Of(engine);
    auto fuente = [&](const char* clip) {
        AudioSource& source = engine.CreateObject(clip, &objeto).AddComponent<AudioSource>();
        if (sistema) source.setClip(sistema->LoadClip(clip));
        return &source;
    };
    audio._audioclick = fuente("click");
    audio._audioSurprise = fuente("surprise");
    audio._audioBurbujaErronea = fuente("burbuja_erronea");
    audio._audioMerge = fuente("merge");
    audio._audioAlBasurero = fuente("al_basurero");
    audio._audioCoins = fuente("coins");
    audio._openPanel = fuente("open_panel");
    audio._BuyCat = fuente("buy_cat");
    audio._Cerrar = fuente("cerrar");
    audio._audioBurbujaCorrecta = fuente("burbuja_correcta");
    audio._audioDiamante = fuente("diamante");
    audio._audioSello = fuente("sello");
    audio._GetCoinsAway = fuente("get_coins_away");
    audio._newRewardAvailable = fuente("new_reward_available");
    for (int i = 0; i < 4; ++i) audio._audioMiau[i] = fuente(("miau_" + std::to_string(i)).c_str());
    if (Resources* resources = Resources::Of(engine))
        audio._spriteSounds = resources->LoadAll("Sprites/UI/sonido");

    // The music loops on its own object, which outlives every scene load; a reloaded castle's
    // copy goes again at once.
    SceneObject& musica = engine.CreateObject("backgroundMusic");
    musica.AddComponent<BgMusicManager>();
    AudioSource& fondo = musica.AddComponent<AudioSource>();
    if (sistema) fondo.setClip(sistema->LoadClip("musica_fondo"));
    fondo.setLoop(true);
    fondo.setVolume(0.7f);
}

}  // namespace

void SetCastleExecutionOrder(Engine& engine) {
    // The database first, then the slots built from it, then everyone else.
    engine.SetExecutionOrder<GameManager>(-1000);
    engine.SetExecutionOrder<EditSceneManager>(-900);
    // The language is applied once the album and the shop have built their lines; labels that
    // read their text when shown find the language's tables ready.
    engine.SetExecutionOrder<IdiomaController>(100);
    engine.SetExecutionOrder<TextoIdioma>(110);
}

void BuildCastleScene(Engine& engine) {
    RespaldoManager::AplicarImportacionPendiente(engine);  // before anything reads the save
    if (BuildSaveProblemScreenIfNeeded(engine)) return;    // a save the castle must not touch
    // --- managers ---
    engine.CreateObject("GameManager").AddComponent<GameManager>();
    BuildAudio(engine);
    IdiomaController& idioma =
        engine.CreateObject("IdiomaController").AddComponent<IdiomaController>();
    engine.CreateObject("DailyTasksManager").AddComponent<DailyTasksManager>();
    engine.CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
    engine.CreateObject("RewardedAdsManager").AddComponent<RewardedAdsManager>();
    SpawnCatManager& spawn = engine.CreateObject("SpawnCatManager").AddComponent<SpawnCatManager>();
    EspaciosManager& espacios =
        engine.CreateObject("EspaciosManager").AddComponent<EspaciosManager>();
    UIManager& ui = engine.CreateObject("UIManager").AddComponent<UIManager>();
    CatShopManager& tienda = engine.CreateObject("CatShopManager").AddComponent<CatShopManager>();
    engine.CreateObject("AlbumManager").AddComponent<AlbumManager>();

    // --- the screen ---
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();

    // The scene background: the sky and castle hills, then the bunting and flowers.
    AddImage(Fill(canvas, "Fondo"), Color::White(),
             SheetSprite(engine, "Sprites/Fondo/fondo_0", 0));
    AddImage(Fill(canvas, "Fondo2"), Color::White(),
             SheetSprite(engine, "Sprites/Fondo/fondo_0", 1))
        .setRaycastTarget(false);

    // The castle stands on the ground above the bottom bar and grows upwards.
    SceneObject& panel = Ui(canvas, "_PanelEspacios", {0.5f, 0}, {0, 318}, {1060, 1320});
    panel.AddComponent<CastleGridLayout>();

    // The heads-up display and the bottom bar: the screen area the castle editor hides
    // while it is open.
    SceneObject& principal = Fill(canvas, "MainCanvas");
    const Hud hud = BuildHud(principal);

    // The extra-slot offer sits in the heads-up bar, clear of the castle at any height.
    SceneObject& hudBar = *principal.FindChild("HUD");
    SceneObject& agregar = Ui(hudBar, "AddSlotButton", {1, 0}, {-28, 10}, {104, 104});
    AddImage(agregar, Color::White(), LoadSprite(engine, "Sprites/UI/icon_addslot"));
    AddButton(agregar).onClick().AddListener([] {
        if (RewardedAdsManager* ads = RewardedAdsManager::Instance()) ads->AgregarCasaExtraPorAd();
    });
    SceneObject& agregarTexto = Ui(agregar, "Texto", {0, 0.5f}, {-12, 0}, {170, 44});
    if (auto* rt = agregarTexto.GetComponent<RectTransform>()) rt->SetPivot({1, 0.5f});
    AddText(agregarTexto, "Add slot!", 30, colors::kCream, TextAnchor::MiddleRight, true)
        .setBestFit(true, 16, 30);

    SceneObject& barra = Ui(principal, "BarraInferior", {0.5f, 0}, {0, 0}, {1080, 300});
    AddImage(barra, colors::kBar);
    Abre(BotonInferior(barra, "ShopButton", -420, 150, "Shop", "Sprites/UI/icon_shop"),
         &UIManager::AbrirCatShopContent);
    SceneObject& tareas = BotonInferior(barra, "DailyTaskButton", -240, 150, "Daily task",
                                        "Sprites/UI/icon_dailytasks");
    Abre(tareas, &UIManager::AbrirDailyTasksContent);
    SceneObject& alerta = Ui(tareas, "AlertDailyTask", {1, 1}, {10, 10}, {56, 56});
    AddImage(alerta, Color::White(), LoadSprite(engine, "Sprites/UI/badge"));
    alerta.SetActive(false);
    SceneObject& menu =
        BotonInferior(barra, "MenuButton", 240, 150, "Menu", "Sprites/UI/icon_menu");
    Abre(menu, &UIManager::AbrirCerrarExtraMenuPanel);
    SceneObject& mejoras =
        BotonInferior(barra, "UpgradeButton", 420, 150, "Upgrades", "Sprites/UI/icon_upgrades");
    Abre(mejoras, &UIManager::AbrirUpgradeContent);
    // The delete target takes the upgrades button's place while a cat is dragged; a cat
    // dropped on it finds its collider.
    SceneObject& borrar =
        BotonInferior(barra, "BorrarButton", 420, 150, "Up for adoption", "Sprites/UI/icon_delete");
    borrar.setTag("Borrar");
    borrar.AddComponent<BoxCollider2D>().setSize({180, 180});
    borrar.SetActive(false);

    // The new-cat button: a golden fill rises over it during the spawn period.
    SceneObject& nuevo = Ui(barra, "NewCatButton", {0.5f, 0}, {0, 26}, {250, 250});
    AddImage(nuevo, Color::White(), LoadSprite(engine, "Sprites/UI/nuevo_gato"));
    AddButton(nuevo).onClick().AddListener([] {
        if (SpawnCatManager* s = SpawnCatManager::Instance()) s->SpawnNewCat();
    });
    SceneObject& relleno = Fill(nuevo, "RellenoNuevoGato", 10);
    Image& mascara = AddImage(relleno, Color{1.0f, 0.80f, 0.22f, 0.7f},
                              LoadSprite(engine, "Sprites/UI/nuevo_gato_relleno"));
    mascara.setType(ImageType::Filled);
    mascara.setFillMethod(FillMethod::Vertical);
    mascara.setFillAmount(0);
    mascara.setRaycastTarget(false);
    RutinaRellenoNuevoGato& rutina = relleno.AddComponent<RutinaRellenoNuevoGato>();
    rutina.mascara = &mascara;
    Animator& animador = AnimarBotonNuevoGato(nuevo);

    // Low on the screen, by the buttons that raise it and over the empty foot of the panels.
    SceneObject& confirmacion = Ui(canvas, "ConfirmacionPanel", kCentro, {0, -560}, {900, 160});
    Image& fondoConfirmacion =
        AddImage(confirmacion, Color::White(), LoadSprite(engine, "Sprites/UI/marco_popup"));
    fondoConfirmacion.setType(ImageType::Sliced);
    fondoConfirmacion.setSliceBorder(40, 1);
    // A message only informs: taps go through it to what lies below.
    fondoConfirmacion.setRaycastTarget(false);
    Text& textoConfirmacion = AddText(Fill(confirmacion, "Texto", 24), "", 42, colors::kInk,
                                      TextAnchor::MiddleCenter, true);
    confirmacion.SetActive(false);

    BuildPanels(canvas, menu, ui, tienda);
    BuildAds(canvas, espacios);
    // Messages stay readable over any panel.
    confirmacion.SetAsLastSibling();
    if (SceneObject* efectos = canvas.FindChild("Efectos")) efectos->SetAsLastSibling();
    BuildTutorial(canvas, ui);

    // --- wiring ---
    ui.goldenCatCoinText = hud.monedas;
    ui.diamondCatCoinText = hud.diamantes;
    ui.CoinsPerSecondText = hud.porSegundo;
    ui.confimracionPanel = &confirmacion;
    ui.confimracionPanelText = &textoConfirmacion;
    ui.adNewCatButton = &animador;
    ui.alertDailyTaskImage = &alerta;
    ui.MainCanvas = &principal;
    ui.upgradeButton = &mejoras;
    ui.borrarButton = &borrar;
    ui.beforeMinigame = [&engine] {
        if (GameManager* game = GameManager::Instance()) game->OnApplicationPause(true);
        if (auto* slots = engine.FindComponent<EspaciosManager>()) slots->OnApplicationPause(true);
    };

    spawn._baseGato = &panel;
    spawn._rutinaRellenoNuevoGato = &rutina;
    spawn.GananciaPrefab = engine.templates().Find(kGananciaPrefab);

    espacios._PanelEspacios = &panel;
    espacios._PrefabEspacio = engine.templates().Find(kPrefabEspacio);
    espacios._PrefabCastillo = engine.templates().Find(kPrefabCastillo);
    espacios.AgregarEspacioButton = &agregar;

    BuildCastleEditor(canvas, ui, espacios);
    BuildCapture(canvas, ui);
    WireCastleIdioma(canvas, idioma);
}

}  // namespace qm::castle
