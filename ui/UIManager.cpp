/*
 * Opens and closes the castle's panels, pop-ups and effects, shows the two coin counters and
 * answers the Back key. Opening activates an object at once, while an animated close fires the
 * "isClose" trigger and a routine or Invoke deactivates the object after a wait. The object is
 * still active during that wait, which is why Update asks Cerrando as well as Activo. The
 * full-screen panels share one backdrop, and each closing routine decides after its wait whether
 * the backdrop goes too. The counters are read from the database, so a new balance has to be
 * stored before they are refreshed.
 */
#include "ui/UIManager.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Locale.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Resources.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "persistence/ManejadorDatos.h"
#include "ui/AudioManager.h"
#include "ui/tutorial.h"

namespace qm {

namespace {
// These are scene indices handed to LoadScene, so they have to follow the engine's scene order.
constexpr int kEscenaMiniJuego1 = 2;
constexpr int kEscenaMiniJuego2 = 3;
// The wait, in seconds, between the close trigger and the deactivation of the lucky machine info
// and scene editor panels; the other animated closes use the wait fields.
constexpr double kEsperaInfoYEditor = 0.3;

// Logs the gap and lets Awake go on. The methods that use these handles test them again, so an
// unassigned panel costs its own feature and not the whole screen.
void ReportarSiFalta(bool falta, const char* campo) {
    if (falta) Log::Error(std::string(campo) + " es NULL :: Asignar en el inspector");
}

AudioManager* Audio() {
    return AudioManager::Instance();
}

// The first animator on the object or below it, active or not.
Animator* AnimadorDe(SceneObject* objeto) {
    return objeto ? objeto->GetComponentInChildren<Animator>(true) : nullptr;
}
}  // namespace

void UIManager::Awake() {
    // A second copy still runs the checks below; its object goes at the end of the frame.
    ClaimInstance();
    // Without a Resources system the sprite list is left as it was and the checks below still run.
    if (Resources* resources = Resources::Of(engine()))
        listaSpritesGatos = resources->LoadAll("Sprites/AtlasGatos/Gatos");
    ReportarSiFalta(!backgroundPanel, "backgroundPanel");
    ReportarSiFalta(!puzzlesContent, "puzzlesContent");
    ReportarSiFalta(!minigamesContent, "minigamesContent");
    ReportarSiFalta(!dailyTasksContent, "dailyTasksContent");
    ReportarSiFalta(!achivementsContent, "achivementsContent");
    ReportarSiFalta(!catAlbumContent, "catAlbumContent");
    ReportarSiFalta(!catShopContent, "catShopContent");
    ReportarSiFalta(!moneyShopContent, "moneyShopContent");
    ReportarSiFalta(!luckyMachineContent, "luckyMachineContent");
    ReportarSiFalta(!goldenCatCoinText, "goldenCatCoinText");
    ReportarSiFalta(!diamondCatCoinText, "diamondCatCoinText");
}

// Both counters are filled from the database here, so they show the stored balances before any
// coin is won or spent.
void UIManager::Start() {
    ActualizarGoldenCatCoinText();
    ActualizarDiamondCatCoinText();
    if (AudioManager* audio = Audio()) audio->EstablecerMusica();
}

void UIManager::Update() {
    Input* input = Input::Of(engine());
    if (!input || !input->escapePressed()) return;
    // The pop-ups first, then the panels drawn last, the way the player sees them. A pop-up
    // or panel already closing is left to its wait.
    if (Activo(recompenzasPanel)) {
        // Back claims, as the button does: whoever opened the panel decided what that means.
        if (Button* reclamar = _BtnClaim.get(); reclamar && !Cerrando(recompenzasPanel))
            reclamar->Click();
        // The return stands outside the check, so a rewards panel that is already closing, or has
        // no button, still uses up the key press. Otherwise the same press would go on to close a
        // panel underneath.
        return;
    }
    if (Activo(porAdPanel)) {
        if (!Cerrando(porAdPanel)) CerrarPanelPorAD();
        return;
    }
    if (Activo(infoLuckyMachinePanel)) {
        if (!Cerrando(infoLuckyMachinePanel)) CerrarPanelInfoLuckyMachine();
        return;
    }
    if (Activo(editScenePanel)) {
        if (!Cerrando(editScenePanel)) CerrarPanelEditScene();
        return;
    }
    // Above the full-screen panels, the first-run tutorial answers Back itself while it is on
    // screen or opens next.
    if (tutorial* t = engine().FindComponent<tutorial>(); t && t->Atras()) return;
    // The order is the rule here: the first open entry takes the key press, so a panel drawn over
    // another has to stand before it. Each entry pairs a handle with its own closing method,
    // because the methods differ in when they lift the backdrop. A new full-screen panel needs a
    // line here for Back to reach it.
    const std::pair<const Handle<SceneObject>*, void (UIManager::*)()> paneles[] = {
        {&screenshotContent, &UIManager::CerrarScreeshotContent},
        {&SettingsContent, &UIManager::CerrarSettingsContent},
        {&UpgradeContent, &UIManager::CerrarUpgradeContent},
        {&DailyLogContent, &UIManager::CerrarDailyLogContent},
        {&luckyMachineContent, &UIManager::CerrarLuckyMachineContent},
        {&moneyShopContent, &UIManager::CerrarMoneyShopContent},
        {&catShopContent, &UIManager::CerrarCatShopContent},
        {&catAlbumContent, &UIManager::CerrarCatAlbumContent},
        {&achivementsContent, &UIManager::CerrarAchivementsContent},
        {&dailyTasksContent, &UIManager::CerrarDailyTasksContent},
        {&minigamesContent, &UIManager::CerrarMinigamesContent},
        {&puzzlesContent, &UIManager::CerrarPuzzlesContent},
    };
    // One press closes at most one panel. A panel in its closing state is passed over, unlike the
    // pop-ups above, so a second quick press reaches the next open panel: with settings closing
    // over the cat album, it closes the album.
    for (const auto& [panel, cerrar] : paneles)
        if (Activo(*panel) && !Cerrando(*panel)) return (this->*cerrar)();
    // Reached when no panel took the press, so the extra menu is the last thing Back closes.
    if (Activo(extraMenuPanel)) CerrarExtraMenuPanel();
}

// Looks at the object's own flag and not at its parents. An unassigned or destroyed object counts
// as closed.
bool UIManager::Activo(const Handle<SceneObject>& objeto) const {
    SceneObject* o = objeto.get();
    return o && o->activeSelf();
}

// "isClose" is used both as the trigger name and as the state name, so a panel's animator needs
// both for Back to see that it is closing. A panel without an animator never counts as closing.
bool UIManager::Cerrando(const Handle<SceneObject>& objeto) const {
    Animator* animador = AnimadorDe(objeto.get());
    return animador && animador->IsInState("isClose");
}

// An object without an animator is skipped here and still disappears, because its caller schedules
// the deactivation separately.
void UIManager::DispararCierre(SceneObject* objeto) {
    if (Animator* animador = AnimadorDe(objeto)) animador->SetTrigger("isClose");
}

// --- full-screen panels ---

void UIManager::AbrirPanel(const Handle<SceneObject>& panel, bool cierraMenuExtra) {
    if (AudioManager* audio = Audio()) audio->sonidoOpenPanel();
    // A panel opened from the extra menu (or over it) never leaves the menu open behind it.
    if (cierraMenuExtra || Activo(extraMenuPanel)) CerrarExtraMenuPanel();
    // The backdrop is turned on with each opening, even when another panel already shows it;
    // setting it again changes nothing and the callers need not know who came first.
    if (SceneObject* fondo = backgroundPanel.get()) fondo->SetActive(true);
    if (SceneObject* p = panel.get()) p->SetActive(true);
}

// The trigger starts the animation and the routine ends it by deactivating the panel. The caller
// supplies the routine because it carries that panel's backdrop rule.
void UIManager::CerrarPanel(const Handle<SceneObject>& panel, Routine rutina) {
    if (AudioManager* audio = Audio()) audio->sonidoCerrar();
    DispararCierre(panel.get());
    StartRoutine(std::move(rutina));
}

// The handle and the function are taken by value because a coroutine keeps copies of its value
// parameters, while references could dangle after the first wait. The panel is looked up again
// after the wait, since it may have been destroyed meanwhile.
Routine UIManager::RutinaCerrar(Handle<SceneObject> panel, std::function<bool()> quitarFondo) {
    co_await Wait(shortWait);
    if (SceneObject* p = panel.get()) p->SetActive(false);
    // Asked after the wait and not when the close begins, so it sees panels opened in the
    // meantime. getMore depends on this.
    if (quitarFondo())
        if (SceneObject* fondo = backgroundPanel.get()) fondo->SetActive(false);
}

namespace {
// The rule for panels that hand over to no other: the backdrop always leaves with them.
std::function<bool()> Siempre() {
    return [] { return true; };
}
}  // namespace

Routine UIManager::RutinaCerrarPuzzlesContent() {
    // The lucky machine reached through "get more" keeps the backdrop.
    return RutinaCerrar(puzzlesContent, [this] { return !Activo(luckyMachineContent); });
}
Routine UIManager::RutinaCerrarMinigamesContent() {
    return RutinaCerrar(minigamesContent, Siempre());
}
Routine UIManager::RutinaCerrarDailyTasksContent() {
    return RutinaCerrar(dailyTasksContent, Siempre());
}
Routine UIManager::RutinaCerrarAchivementsContent() {
    return RutinaCerrar(achivementsContent, Siempre());
}
Routine UIManager::RutinaCerrarCatAlbumContent() {
    return RutinaCerrar(catAlbumContent, Siempre());
}
Routine UIManager::RutinaCerrarCatShopContent() {
    return RutinaCerrar(catShopContent, Siempre());
}
Routine UIManager::RutinaCerrarMoneyShopContent() {
    return RutinaCerrar(moneyShopContent, Siempre());
}
Routine UIManager::RutinaCerrarLuckyMachineContent() {
    return RutinaCerrar(luckyMachineContent, Siempre());
}
Routine UIManager::RutinaCerrarSettingsContent() {
    // While the tutorial is pending it opens next, over the same backdrop. A castle without the
    // tutorial's panel lifts the backdrop, so the board is never left blocked behind it.
    return RutinaCerrar(SettingsContent, [this] {
        // The backdrop stays in one case: the tutorial is pending and its panel exists. With no
        // tutorial pending the first test is already true and the search for the panel is skipped.
        return !ManejadorDatos::Instance().mostrarTutorial() ||
               !engine().Find("panelTutorial", true);
    });
}
Routine UIManager::RutinaCerrarScreeshotContentContent() {
    return RutinaCerrar(screenshotContent, Siempre());
}
Routine UIManager::RutinaCerrarDailyLogContentContent() {
    return RutinaCerrar(DailyLogContent, Siempre());
}
// Follows the same rule as the puzzles panel, because getMore can leave from here to the lucky
// machine too.
Routine UIManager::RutinaCerrarUpgradeContentContent() {
    return RutinaCerrar(UpgradeContent, [this] { return !Activo(luckyMachineContent); });
}

// The true flag runs the extra menu's close even when the menu is not active; panels that pass
// false close it just when they find it open.
void UIManager::AbrirPuzzlesContent() {
    AbrirPanel(puzzlesContent, true);
}
void UIManager::CerrarPuzzlesContent() {
    CerrarPanel(puzzlesContent, RutinaCerrarPuzzlesContent());
}
void UIManager::AbrirMinigamesContent() {
    AbrirPanel(minigamesContent, false);
}
void UIManager::CerrarMinigamesContent() {
    CerrarPanel(minigamesContent, RutinaCerrarMinigamesContent());
}
void UIManager::AbrirDailyTasksContent() {
    AbrirPanel(dailyTasksContent, false);
}
void UIManager::CerrarDailyTasksContent() {
    CerrarPanel(dailyTasksContent, RutinaCerrarDailyTasksContent());
}
void UIManager::AbrirAchivementsContent() {
    AbrirPanel(achivementsContent, true);
}
void UIManager::CerrarAchivementsContent() {
    CerrarPanel(achivementsContent, RutinaCerrarAchivementsContent());
}
void UIManager::AbrirCatAlbumContent() {
    AbrirPanel(catAlbumContent, false);
}
void UIManager::CerrarCatAlbumContent() {
    CerrarPanel(catAlbumContent, RutinaCerrarCatAlbumContent());
}
void UIManager::AbrirCatShopContent() {
    AbrirPanel(catShopContent, false);
}
void UIManager::CerrarCatShopContent() {
    CerrarPanel(catShopContent, RutinaCerrarCatShopContent());
}
void UIManager::AbrirMoneyShopContent() {
    AbrirPanel(moneyShopContent, false);
}
void UIManager::CerrarMoneyShopContent() {
    CerrarPanel(moneyShopContent, RutinaCerrarMoneyShopContent());
}
void UIManager::AbrirLuckyMachineContent() {
    AbrirPanel(luckyMachineContent, false);
}
void UIManager::CerrarLuckyMachineContent() {
    CerrarPanel(luckyMachineContent, RutinaCerrarLuckyMachineContent());
}
void UIManager::AbrirSettingsContent() {
    AbrirPanel(SettingsContent, true);
}
void UIManager::CerrarSettingsContent() {
    CerrarPanel(SettingsContent, RutinaCerrarSettingsContent());
}
void UIManager::AbrirScreeshotContent() {
    AbrirPanel(screenshotContent, false);
}
void UIManager::CerrarScreeshotContent() {
    CerrarPanel(screenshotContent, RutinaCerrarScreeshotContentContent());
}
void UIManager::AbrirDailyLogContent() {
    AbrirPanel(DailyLogContent, false);
}
void UIManager::CerrarDailyLogContent() {
    CerrarPanel(DailyLogContent, RutinaCerrarDailyLogContentContent());
}
void UIManager::AbrirUpgradeContent() {
    AbrirPanel(UpgradeContent, false);
}
void UIManager::CerrarUpgradeContent() {
    CerrarPanel(UpgradeContent, RutinaCerrarUpgradeContentContent());
}

// Swaps the puzzles or upgrade panel for the lucky machine without a gap in the backdrop. The old
// panel's routine is still waiting when the machine is activated below, so when it asks whether
// the machine is open the answer is yes and the backdrop stays. Activating the machine later than
// that wait would leave it without a backdrop.
void UIManager::getMore() {
    if (Activo(puzzlesContent)) CerrarPuzzlesContent();
    if (Activo(UpgradeContent)) CerrarUpgradeContent();
    if (SceneObject* maquina = luckyMachineContent.get(); maquina && !maquina->activeSelf())
        maquina->SetActive(true);
    if (SceneObject* fondo = backgroundPanel.get()) fondo->SetActive(true);
}

// --- pop-ups and overlays ---

void UIManager::AbrirPanelRecompenzas() {
    // The pop-ups do not touch the shared backdrop, so they can open over a full-screen panel and
    // close without uncovering the board behind it.
    if (SceneObject* panel = recompenzasPanel.get()) panel->SetActive(true);
}

void UIManager::CerrarPanelRecompenzas() {
    if (AudioManager* audio = Audio()) audio->sonidoClick();
    // The celebration ends with the claim: no confetti keeps falling over the board.
    if (ParticleEffect* confeti = particulasConfeti.get()) confeti->Stop(true);
    DispararCierre(recompenzasPanel.get());
    // The deactivation is delayed by the same shortWait as the full-screen panels, which has to be
    // long enough for the closing animation.
    Invoke([this] { CerrarPanelRecompenzasAnim(); }, shortWait);
}

void UIManager::CerrarPanelRecompenzasAnim() {
    if (SceneObject* panel = recompenzasPanel.get()) panel->SetActive(false);
}

void UIManager::AbrirPanelPorAD() {
    if (SceneObject* panel = porAdPanel.get()) panel->SetActive(true);
}

void UIManager::CerrarPanelPorAD() {
    if (AudioManager* audio = Audio()) audio->sonidoClick();
    DispararCierre(porAdPanel.get());
    Invoke([this] { CerrarPanelPorADAnim(); }, shortWait);
}

void UIManager::CerrarPanelPorADAnim() {
    if (SceneObject* panel = porAdPanel.get()) panel->SetActive(false);
}

void UIManager::AbrirCerrarPanelInfoLuckyMachine() {
    if (AudioManager* audio = Audio()) audio->sonidoOpenPanel();
    SceneObject* panel = infoLuckyMachinePanel.get();
    if (!panel) return;
    // The active flag decides the direction, so one button can both open and close the panel.
    if (panel->activeSelf())
        CerrarPanelInfoLuckyMachine();
    else
        panel->SetActive(true);
}

void UIManager::CerrarPanelInfoLuckyMachine() {
    if (AudioManager* audio = Audio()) audio->sonidoCerrar();
    DispararCierre(infoLuckyMachinePanel.get());
    Invoke([this] { CerrarPanelInfoLuckyMachineAnim(); }, kEsperaInfoYEditor);
}

void UIManager::CerrarPanelInfoLuckyMachineAnim() {
    if (SceneObject* panel = infoLuckyMachinePanel.get()) panel->SetActive(false);
}

void UIManager::AbrirPanelEditScene() {
    if (AudioManager* audio = Audio()) audio->sonidoClick();
    SceneObject* panel = editScenePanel.get();
    if (panel) {
        panel->SetActive(true);
        // The trigger is set after the activation, so it reaches an animator that is already
        // running.
        if (Animator* animador = AnimadorDe(panel)) animador->SetTrigger("isOpen");
    }
    if (SceneObject* canvas = MainCanvas.get()) canvas->SetActive(false);
}

void UIManager::CerrarPanelEditScene() {
    if (AudioManager* audio = Audio()) audio->sonidoClick();
    DispararCierre(editScenePanel.get());
    Invoke([this] { CerrarPanelEditSceneAnim(); }, kEsperaInfoYEditor);
}

// The main canvas was hidden when the editor opened. It returns in the same step that removes the
// editor, so the two are not on screen together during the closing animation.
void UIManager::CerrarPanelEditSceneAnim() {
    if (SceneObject* panel = editScenePanel.get()) panel->SetActive(false);
    if (SceneObject* canvas = MainCanvas.get()) canvas->SetActive(true);
}

bool UIManager::EsPanelEditSceneActivo() const {
    return Activo(editScenePanel);
}

void UIManager::AbrirExtraMenuPanel() {
    if (Animator* boton = menuButtonAnimator.get()) boton->SetTrigger("girar");
    if (SceneObject* menu = extraMenuPanel.get()) menu->SetActive(true);
}

// The button's animation and the menu's closing start together, and the menu object goes after
// dotTwoSecondWait. AbrirPanel also calls this, so it has to cope with a menu that is already
// inactive.
void UIManager::CerrarExtraMenuPanel() {
    if (Animator* boton = menuButtonAnimator.get()) boton->SetTrigger("girardenuevo");
    DispararCierre(extraMenuPanel.get());
    StartRoutine(RutinaCerrarExtraMenuPanel());
}

Routine UIManager::RutinaCerrarExtraMenuPanel() {
    co_await Wait(dotTwoSecondWait);
    if (SceneObject* menu = extraMenuPanel.get()) menu->SetActive(false);
}

void UIManager::AbrirCerrarExtraMenuPanel() {
    if (AudioManager* audio = Audio()) audio->sonidoCerrar();
    if (Activo(extraMenuPanel))
        CerrarExtraMenuPanel();
    else
        AbrirExtraMenuPanel();
}

// Shows a short message that needs no answer: the routine removes the panel after
// kDuracionConfirmacion. Without a panel nothing is started.
void UIManager::AbrirConfirmacionPanel(const std::string& texto) {
    SceneObject* panel = confimracionPanel.get();
    if (!panel) return;
    panel->SetActive(true);
    if (Text* t = confimracionPanelText.get()) {
        // The best-fit range runs from 20 up to the label's own font size, so long messages can
        // shrink to stay inside the box.
        t->setBestFit(true, 20, t->fontSize());
        t->setText(texto);
    }
    StartRoutine(CerrarConfirmacionPanel());
}

Routine UIManager::CerrarConfirmacionPanel() {
    co_await Wait(kDuracionConfirmacion);
    if (SceneObject* panel = confimracionPanel.get()) panel->SetActive(false);
}

// Gains are abbreviated and get a plus sign, while zero and losses take the plain form with the
// sign the number already has. On a device that uses a decimal comma, -2.5 becomes "-2,5".
std::string UIManager::TextoMonedas(double cantidad) {
    if (cantidad > 0) return "+" + Helper::BigNumberAbbreviation(cantidad, 0);
    // The plain shortest form, with the device's decimal separator.
    std::string texto = NumberText::Shortest(cantidad);
    if (const size_t punto = texto.find('.'); punto != std::string::npos)
        texto[punto] = Locale::DecimalSeparator();
    return texto;
}

// Shows an amount won or spent for oneSecondWait and refreshes the matching counter. The amount is
// for display alone: nothing is added to the balance here, so the caller has to have stored it
// already. Any type other than "DiamondCatCoin" is treated as gold.
void UIManager::mostrarMonedas(const std::string& tipoMoneda, double cantidad) {
    if (AudioManager* audio = Audio()) audio->sonidoCoins();
    SceneObject* panel = MonedasPanel.get();
    const bool diamantes = tipoMoneda == "DiamondCatCoin";
    if (panel) {
        panel->SetActive(true);
        if (SceneObject* moneda = panel->FindChild("moneda")) {
            Image* imagen = moneda->GetComponent<Image>();
            // monedasSprite holds gold at 0 and diamonds at 1. With a shorter list the image keeps
            // its current sprite.
            const size_t indice = diamantes ? 1 : 0;
            if (imagen && indice < monedasSprite.size()) imagen->setSprite(monedasSprite[indice]);
        }
        if (Text* texto = panel->GetComponentInChildren<Text>(true))
            texto->setText(TextoMonedas(cantidad));
        StartRoutine(CerrarMonedasPanel());
    }
    // Outside the panel check, so the counter is brought up to date even when there is no panel to
    // show the amount.
    if (diamantes)
        ActualizarDiamondCatCoinText();
    else
        ActualizarGoldenCatCoinText();
}

Routine UIManager::CerrarMonedasPanel() {
    co_await Wait(oneSecondWait);
    if (SceneObject* panel = MonedasPanel.get()) panel->SetActive(false);
}

void UIManager::mostrarDiamantesAnim() {
    if (SceneObject* anim = diamantesAnim.get()) anim->SetActive(true);
    StartRoutine(RutinaCerrarDiamante());
}

Routine UIManager::RutinaCerrarDiamante() {
    co_await Wait(oneSecondWait);
    if (SceneObject* anim = diamantesAnim.get()) anim->SetActive(false);
}

// --- heads-up display ---

void UIManager::ActualizarGoldenCatCoinText() {
    ActualizarGoldenCatCoinText(
        DatabaseManager::Instance().ObtenerMonedasJugadorById("GoldenCatCoin"));
}

// Shows the amount it is given without reading the database, for a caller that already has the
// balance at hand. The overload without arguments ends here too.
void UIManager::ActualizarGoldenCatCoinText(double monedas) {
    if (Text* texto = goldenCatCoinText.get())
        texto->setText(Helper::BigNumberAbbreviation(monedas, 2));
}

void UIManager::ActualizarDiamondCatCoinText() {
    const double diamantes =
        DatabaseManager::Instance().ObtenerMonedasJugadorById("DiamondCatCoin");
    // Diamonds show no decimals up to and including 1000, and two above it, where the number is
    // abbreviated and whole digits alone would hide small changes.
    if (Text* texto = diamondCatCoinText.get())
        texto->setText(Helper::BigNumberAbbreviation(diamantes, diamantes > 1000 ? 2 : 0));
}

// --- effects ---

void UIManager::mostrarDestellos(Vec3 position) {
    if (ParticleEffect* efecto = particulasDestellos.get()) {
        // Moved before it is played, so the particles start at the new place and not where the
        // effect was last used.
        efecto->MoveTo(position);
        efecto->Play();
    }
}

void UIManager::mostrarEstrellaCompra(Vec3 position) {
    if (ParticleEffect* efecto = particulasEstrellasCompra.get()) {
        efecto->MoveTo(position);
        efecto->Play();
    }
}

void UIManager::mostrarConfetti() {
    if (ParticleEffect* efecto = particulasConfeti.get()) efecto->Play();
}

void UIManager::detenerConfetti() {
    if (ParticleEffect* efecto = particulasConfeti.get()) efecto->Stop();
}

void UIManager::mostrarEstrellas() {
    if (ParticleEffect* efecto = particulasEstrella.get()) efecto->Play();
}

void UIManager::detenerEstrellas() {
    if (ParticleEffect* efecto = particulasEstrella.get()) efecto->Stop();
}

// --- board and scenes ---

void UIManager::ocultarMostrarUpgradeBorrar() {
    SceneObject* borrar = borrarButton.get();
    SceneObject* upgrade = upgradeButton.get();
    // One flag, read before either button changes, drives both: borrar takes the opposite of it
    // and upgrade takes the flag itself. They therefore end in opposite states even if they began
    // in the same one.
    const bool borrarVisible = borrar && borrar->activeSelf();
    if (borrar) borrar->SetActive(!borrarVisible);
    if (upgrade) upgrade->SetActive(borrarVisible);
}

void UIManager::AbrirMiniJuego(int escena) {
    // Leaving the castle is a pause for the board: what changed since the last pause is saved
    // now, and the return credits only the time spent in the minigame.
    if (beforeMinigame) beforeMinigame();
    if (AudioManager* audio = Audio()) audio->AplicacionSeabrio = false;
    // The load is requested last, so the callback above still runs with the castle's board in
    // place.
    engine().LoadScene(escena);
}

void UIManager::AbrirMiniJuego1() {
    AbrirMiniJuego(kEscenaMiniJuego1);
}

void UIManager::AbrirMiniJuego2() {
    AbrirMiniJuego(kEscenaMiniJuego2);
}

}  // namespace qm
