/*
 * Fills the panels of the prize machine and of the upgrades with their widgets and connects these
 * to PrizesManager, PuzzleManager and UpgradeManager. BuildLuckyMachine creates the PrizesManager,
 * so it has to run before BuildPrizePieces, which looks that manager up and otherwise leaves its
 * cat picture and counter unconnected. BuildUpgrades looks for an existing UpgradeManager and
 * still draws its rows without one. Buttons fetch PrizesManager or UIManager when pressed and do
 * nothing if there is none.
 */
#include "scenes/CastleLuckyMachine.h"

#include <string>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UpgradeManager.h"
#include "minigames/PrizesManager.h"
#include "minigames/PuzzleManager.h"
#include "scenes/SceneKit.h"
#include "ui/TextoIdioma.h"
#include "ui/UIManager.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Color kTitulo{0.42f, 0.22f, 0.62f, 1};

// `borde` is the edge of the picture that is not stretched and `escala` the factor it is drawn at.
// Raycasts are left as they are, unlike in Dibujo, because buttons are built on these frames.
Image& Marco(SceneObject& o, const char* sprite, int borde, float escala = 1) {
    Image& img = AddImage(o, Color::White(), LoadSprite(o.engine(), sprite));
    img.setType(ImageType::Sliced);
    img.setSliceBorder(borde, escala);
    return img;
}

// For pictures lying on a button or card: proportions are kept and taps pass through. With nullopt
// the image has no sprite yet, as for the prize cat.
Image& Dibujo(SceneObject& o, std::optional<Sprite> sprite) {
    Image& img = AddImage(o, Color::White(), std::move(sprite));
    img.setPreserveAspect(true);
    img.setRaycastTarget(false);
    return img;
}

// The ribbon text of a full-screen panel.
Text* TextoTitulo(SceneObject& panel) {
    SceneObject* texto = panel.FindChild("Titulo/Texto");
    return texto ? texto->GetComponent<Text>() : nullptr;
}

// A press squeezes the button a little: it answers at once even before the panel reacts.
void AnimarPulsacion(SceneObject& boton) {
    // The "isBuy" trigger works from any state, and SetNextState takes the button back to "idle"
    // after the 0.3 s clip, so the caller has nothing to reset.
    Animator& a = boton.AddComponent<Animator>();
    a.AddState("idle", AnimationClip("idle", 0));
    a.AddState("isBuy", AnimationClip("isBuy", 0.3f).Scale(0, 1).Scale(0.1f, 0.9f).Scale(0.3f, 1));
    a.AddAnyStateTransition("isBuy", "isBuy");
    a.SetNextState("isBuy", "idle");
}

// A purchase button: the capsules it buys, how many, and the price in diamonds.
void BotonCompra(SceneObject& contenido, const std::string& nombre, float x, const char* marco,
                 int capsulas, const std::string& cantidad, int precio,
                 void (PrizesManager::*compra)()) {
    // `capsulas` is how many capsules are drawn and `cantidad` the label; they are independent, so
    // the bundle shows 3 capsules whatever kRollsOnce is. Nothing here ties `precio` to what
    // `compra` charges, so the caller has to pass a matching pair.
    Engine& engine = contenido.engine();
    SceneObject& o = Ui(contenido, nombre, {0.5f, 0}, {x, 20}, {410, 360});
    Marco(o, marco, 40, 1.5f);
    Button& b = AddButton(o);
    AnimarPulsacion(o);
    // The squeeze is triggered before the purchase is tried, so it plays whether or not that goes
    // through. The button is held by Handle and the machine is looked up on each press.
    b.onClick().AddListener([compra, objeto = Handle<SceneObject>(&o)] {
        if (SceneObject* boton = objeto.get())
            if (Animator* a = boton->GetComponent<Animator>()) a->SetTrigger("isBuy");
        if (PrizesManager* maquina = PrizesManager::Instance()) (maquina->*compra)();
    });

    // One capsule, or a small heap of them for the bundle.
    SceneObject& grupo = Ui(o, "Capsulas", {0.5f, 1}, {0, -14}, {300, 130});
    // For three capsules dx is -70, 0 and 70, and the middle one, with the odd index, is raised by
    // 12. A single capsule gets 0 for both and sits in the centre.
    const float paso = capsulas > 1 ? 70.0f : 0.0f;
    for (int i = 0; i < capsulas; ++i) {
        const float dx = (static_cast<float>(i) - static_cast<float>(capsulas - 1) / 2) * paso;
        const float dy = capsulas > 1 && i % 2 == 1 ? 12.0f : 0.0f;
        Dibujo(Ui(grupo, "Capsula_" + std::to_string(i), kCentro, {dx, dy}, {118, 118}),
               LoadSprite(engine, ("Sprites/Capsulas/capsula_" + std::to_string(i % 6)).c_str()));
    }
    AddText(Ui(o, "Cantidad", kCentro, {0, -2}, {360, 84}), cantidad, 60, colors::kCream,
            TextAnchor::MiddleCenter, true);

    // The price on a dark pill at the foot of the button.
    SceneObject& pill = Ui(o, "Precio", {0.5f, 0}, {0, 24}, {270, 90});
    Image& fondo = AddImage(pill, colors::kPill, LoadSprite(engine, "Sprites/UI/barra_fondo"));
    fondo.setType(ImageType::Sliced);
    // 24 * 90 / 48 = 45, half the pill's height of 90, so the scaled borders form its round ends.
    fondo.setSliceBorder(24, 90.0f / 48);
    fondo.setRaycastTarget(false);
    Dibujo(Ui(pill, "Diamante", {0, 0.5f}, {4, 2}, {86, 86}),
           SheetSprite(engine, "Sprites/UI/monedas", 1));
    AddText(Ui(pill, "Texto", {1, 0.5f}, {-26, 0}, {160, 76}), std::to_string(precio), 52,
            colors::kCream, TextAnchor::MiddleRight, true);
}

// The machine bobs gently while the panel is open.
void AnimarMaquina(SceneObject& maquina) {
    // The first and last keys are equal, so the loop restarts without a jump; halfway, at 1.2 s,
    // the picture is 10 units up and 1.2% larger.
    Animator& a = maquina.AddComponent<Animator>();
    a.AddState("idle", AnimationClip("idle", 2.4f, true)
                           .Offset(0, {0, 0})
                           .Offset(1.2f, {0, 10})
                           .Offset(2.4f, {0, 0})
                           .Scale(0, 1)
                           .Scale(1.2f, 1.012f)
                           .Scale(2.4f, 1));
}

}  // namespace

void BuildLuckyMachine(SceneObject& panel, SceneObject& contenido) {
    Engine& engine = panel.engine();

    SceneObject& objeto = engine.CreateObject("PrizesManager");
    PrizesManager& maquina = objeto.AddComponent<PrizesManager>();
    for (int k = 0; k < 6; ++k)
        if (auto s = LoadSprite(engine, "Sprites/Capsulas/capsula_" + std::to_string(k)))
            maquina.BallSprite.push_back(*s);
    // The puzzle panel's builder runs first and brings the PuzzleManager; a castle without
    // that panel still takes the pieces won.
    if (!engine.FindComponent<PuzzleManager>(true))
        engine.CreateObject("PuzzleManager").AddComponent<PuzzleManager>().piezaSprite =
            LoadSprite(engine, "Sprites/Puzzle/pieza");

    // Pieces won are handed over by opening the puzzle view, which must cover the machine.
    if (SceneObject* canvas = panel.parent())
        if (SceneObject* puzzle = canvas->FindChild("puzzlesContent"))
            panel.SetSiblingIndex(puzzle->siblingIndex());

    // The generic button gets a name of its own, by which it can be told from the close buttons of
    // other panels.
    if (SceneObject* cerrar = panel.FindChild("CloseButton"))
        cerrar->setName("LuckyMachineCloseButton");

    // The picture bobs inside its place: the animation moves it from where layout put it.
    SceneObject& dibujo = Fill(Ui(contenido, "Maquina", kCentro, {0, 200}, {620, 780}), "Dibujo");
    Dibujo(dibujo, LoadSprite(engine, "Sprites/Capsulas/maquina"));
    AnimarMaquina(dibujo);

    // At -220 and 220 with a width of 410, the two buttons leave a gap of 30 between them. Prices
    // and bundle size come from PrizesManager's own constants, so the labels follow a change
    // there.
    BotonCompra(contenido, "SpinOneButton", -220, "Sprites/UI/marco_boton_azul", 1, "x1",
                PrizesManager::precioOneRoll, &PrizesManager::ComprarOneRollLuckyMachine);
    BotonCompra(contenido, "SpinBundleButton", 220, "Sprites/UI/marco_boton", 3,
                "x" + std::to_string(PrizesManager::kRollsOnce), PrizesManager::precioOnceRoll,
                &PrizesManager::ComprarOnceRollLuckyMachine);

    SceneObject& info = Ui(contenido, "InfoButton", {1, 1}, {10, 10}, {120, 120});
    AddImage(info, Color::White(), LoadSprite(engine, "Sprites/UI/info")).setPreserveAspect(true);
    AddButton(info).onClick().AddListener([] {
        if (UIManager* ui = UIManager::Instance()) ui->AbrirCerrarPanelInfoLuckyMachine();
    });
}

void BuildPrizePieces(SceneObject& tarjeta, SceneObject& premio) {
    Engine& engine = tarjeta.engine();
    // Item pictures overlay their cat exactly, so the cat takes the prize's own rectangle.
    RectTransform* rt = premio.GetComponent<RectTransform>();
    // The copied position and size cover the prize only if it is anchored at its parent's centre
    // too. The prize must have a RectTransform, as it is used unchecked.
    SceneObject& gato =
        Ui(tarjeta, "ImgPrizeGato", kCentro, rt->anchoredPosition(), rt->sizeDelta());
    // Taking the prize's index puts the cat just before it among the siblings, so the prize is
    // drawn on top of the cat.
    gato.SetSiblingIndex(premio.siblingIndex());
    Image& imagen = Dibujo(gato, std::nullopt);
    gato.AddComponent<Animator>().AddState(
        "aparecer",
        AnimationClip("aparecer", 0.35f).Scale(0, 0.3f).Scale(0.22f, 1.12f).Scale(0.35f, 1));
    gato.SetActive(false);

    // Which prize of a bundle this is, beside the capsule.
    SceneObject& cuenta = Ui(tarjeta, "ContadorPremios", {1, 1}, {-40, -190}, {170, 72});
    Image& fondo = AddImage(cuenta, colors::kPill, LoadSprite(engine, "Sprites/UI/barra_fondo"));
    fondo.setType(ImageType::Sliced);
    // 24 * 72 / 48 = 36, again half the height, as on the price pill.
    fondo.setSliceBorder(24, 72.0f / 48);
    fondo.setRaycastTarget(false);
    Text& texto =
        AddText(Fill(cuenta, "Texto", 6), "", 40, colors::kCream, TextAnchor::MiddleCenter, true);
    texto.setBestFit(true, 20, 40);
    cuenta.SetActive(false);

    if (PrizesManager* maquina = engine.FindComponent<PrizesManager>(true)) {
        maquina->gatoDelPremio = &imagen;
        maquina->contadorPremios = &texto;
    }
}

void BuildUpgrades(SceneObject& panel, SceneObject& contenido) {
    Engine& engine = panel.engine();
    UpgradeManager* mejoras = engine.FindComponent<UpgradeManager>(true);
    if (Resources* r = Resources::Of(engine); r && mejoras)
        mejoras->upgradeSprite = r->LoadAll("Sprites/Upgrades/Upgrades");

    if (SceneObject* cerrar = panel.FindChild("CloseButton"))
        cerrar->setName("UpgradesCloseButton");
    if (Text* titulo = TextoTitulo(panel); titulo && mejoras) mejoras->titleText = titulo;

    for (int k = 0; k < UpgradeManager::kCantidadUpgrades; ++k) {
        // Rows are 270 high at steps of 300, so 30 units stay free between them: row 0 starts 20
        // below the top and row 2 at 620.
        SceneObject& fila = Ui(contenido, "Upgrade_" + std::to_string(k), {0.5f, 1},
                               {0, -20.0f - k * 300}, {880, 270});
        Marco(fila, "Sprites/UI/marco_linea", 36, 1.5f);

        SceneObject& icono = Ui(fila, "Icono", {0, 0.5f}, {24, 0}, {210, 210});
        Image& imagen = AddImage(icono, UpgradeManager::colorBloqueado,
                                 SheetSprite(engine, "Sprites/Upgrades/Upgrades", k));
        imagen.setPreserveAspect(true);

        Text& descripcion = AddText(Ui(fila, "Descripcion", {0, 1}, {260, -26}, {590, 120}), "", 46,
                                    colors::kInk, TextAnchor::MiddleLeft, true);
        descripcion.setWrap(true);
        descripcion.setBestFit(true, 24, 46);

        SceneObject& barra = Ui(fila, "Barra", {0, 0}, {260, 40}, {440, 56});
        Image& fondo =
            AddImage(barra, Color::White(), LoadSprite(engine, "Sprites/UI/barra_fondo"));
        fondo.setType(ImageType::Sliced);
        fondo.setSliceBorder(24, 56.0f / 48);
        Image& relleno = AddImage(Fill(barra, "Relleno"), Color::White(),
                                  LoadSprite(engine, "Sprites/UI/barra_relleno"));
        relleno.setType(ImageType::Filled);
        relleno.setFillMethod(FillMethod::Horizontal);
        // An empty bar matches the "0/5" text beside it; both are starting values that the manager
        // can replace through the pointers it gets below.
        relleno.setFillAmount(0);
        relleno.setRaycastTarget(false);

        Text& nivel = AddText(Ui(fila, "Nivel", {0, 0}, {720, 32}, {130, 72}), "0/5", 48, kTitulo,
                              TextAnchor::MiddleCenter, true);

        // Written by the manager; a language chosen since reaches it when the panel opens.
        descripcion.object().AddComponent<TextoIdioma>().entrada = [k](const IDIOMA& t) {
            return t.DATOS_UPGRADE.at(static_cast<size_t>(k));
        };
        // The same k indexes the four manager arrays, the sprite sheet and DATOS_UPGRADE, so rows,
        // pictures and texts have to keep one order. Without a manager the row stays as drawn.
        if (!mejoras) continue;
        mejoras->UpgradeBarraProgresoText[k] = &nivel;
        mejoras->DescriptionText[k] = &descripcion;
        mejoras->UpgradeBarraProgresoImage[k] = &relleno;
        mejoras->UpgradeImage[k] = &imagen;
    }

    // Stands on the content's bottom edge while the rows hang from its top, so adding upgrades
    // needs a content area tall enough to keep the two apart.
    SceneObject& mas = Ui(contenido, "GetMoreButton", {0.5f, 0}, {0, 20}, {460, 140});
    Marco(mas, "Sprites/UI/marco_boton", 40);
    AddButton(mas).onClick().AddListener([] {
        if (UIManager* ui = UIManager::Instance()) ui->getMore();
    });
    AddText(Fill(mas, "Texto", 10), "GET MORE!", 44, colors::kCream, TextAnchor::MiddleCenter, true)
        .setBestFit(true, 20, 44);
}

}  // namespace qm::castle
