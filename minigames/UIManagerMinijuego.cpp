/*
 * Runs the bubble game's screens from the start prompt to the payment.
 * IniciarMinijuegoSeleccionado shows the panels, IniciarGameplayMinijuego sets the game going
 * through GameplayManager, and FinalizarGameplayMinijuego stops it and opens the result card. From
 * there the exit button leads to recibirMonedas, which pays and leaves, while
 * ReiniciarGameplayMinijuego closes the card and reloads the scene without paying. The number of
 * gifts lives in GameplayManager and is read when needed; where that manager is absent it counts
 * as 0.
 */
#include "minigames/UIManagerMinijuego.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Locale.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "minigames/GameplayManager.h"
#include "minigames/SpawnerBurbujas.h"
#include "persistence/ContadorDiamantes.h"
#include "persistence/DatabaseManager.h"
#include "progression/DailyTasksManager.h"
#include "ui/AudioManager.h"

namespace qm {

namespace {
constexpr int kCastillo = 1;
constexpr int kTareaMinijuego = 4;
constexpr const char* kDiamantes = "DiamondCatCoin";

void ReportarSiFalta(bool falta, const char* campo) {
    if (falta) Log::Error(std::string(campo) + " es NULL :: Asignar en el inspector");
}

void Mostrar(const Handle<SceneObject>& objeto, bool mostrar) {
    if (SceneObject* o = objeto.get()) o->SetActive(mostrar);
}

// With no position the effect plays where it already stands; with one it is moved there before it
// starts.
void Jugar(const Handle<ParticleEffect>& efecto, const Vec3* posicion = nullptr) {
    ParticleEffect* e = efecto.get();
    if (!e) return;
    if (posicion) e->MoveTo(*posicion);
    e->Play();
}
}  // namespace

void UIManagerMinijuego::Awake() {
    ClaimInstance();
    ReportarSiFalta(!_panelGameplay, "_panelGameplay");
    ReportarSiFalta(!_panelMenuMinijuego, "_panelMenuMinijuego");
    ReportarSiFalta(!_tapToStartText, "_tapToStartText");
    ReportarSiFalta(!_panelRegalos, "_panelRegalos");
    ReportarSiFalta(!salirMiniJuegoButton, "salirMiniJuegoButton");
}

void UIManagerMinijuego::IniciarGameplayMinijuego() {
    Mostrar(_tapToStartText, false);
    Mostrar(_panelMenuMinijuego, false);
    // The game is switched on last, once the prompt and the menu are out of the way.
    if (GameplayManager* juego = GameplayManager::Instance()) juego->setGameplayActivo(true);
}

void UIManagerMinijuego::IniciarMinijuegoSeleccionado() {
    Mostrar(_panelGameplay, true);
    Mostrar(_panelMenuMinijuego, true);
    Mostrar(_tapToStartText, true);
    Mostrar(_panelRegalos, false);
}

void UIManagerMinijuego::SumarUnoDailyTaskById(int idDailyTask) {
    DailyTasksManager::SumarUnoDailyTaskById(idDailyTask);
}

// Reads the stored balance at each call, so it has to run after a write to show the new amount.
void UIManagerMinijuego::MostrarDiamantes() {
    const double saldo = DatabaseManager::Instance().ObtenerMonedasJugadorById(kDiamantes);
    if (Text* texto = _DiamantesText.get()) texto->setText(Locale::FormatFixed(saldo, 0));
}

void UIManagerMinijuego::FinalizarGameplayMinijuego() {
    SumarUnoDailyTaskById(kTareaMinijuego);
    if (AudioManager* audio = AudioManager::Instance()) audio->surprise();
    Jugar(confetti);
    MostrarDiamantes();
    GameplayManager* juego = GameplayManager::Instance();
    if (juego) {
        // The game is stopped before the card opens, and the second flag tells GameplayManager
        // that rewards are being presented.
        juego->setGameplayActivo(false);
        juego->setPresentarRecompenzas(true);
    }
    AbrirRecompenzas();
    // The count the game keeps is read from the reward bar on the next frame; until then the
    // card shows the last one taken, and nothing writes it back into the bar.
    ponerTextoRegalos(std::to_string(juego ? juego->CantidadRewards() : 0));
    if (Button* salir = salirMiniJuegoButton.get()) {
        // Removes earlier listeners so that one tap makes one call to recibirMonedas.
        salir->onClick().RemoveAllListeners();
        salir->onClick().AddListener([this] { recibirMonedas(); });
    }
}

void UIManagerMinijuego::AbrirRecompenzas() {
    Mostrar(_panelRegalos, true);
}

void UIManagerMinijuego::CerrarRecompenzas() {
    SceneObject* panel = _panelRegalos.get();
    if (!panel) return;
    if (auto* animador = panel->GetComponentInChildren<Animator>()) animador->SetTrigger("isClose");
    // The handle is copied into the callback, so the panel is looked up again after the close
    // animation rather than kept as a raw pointer.
    Invoke([h = _panelRegalos] { Mostrar(h, false); }, kEsperaCierre);
}

void UIManagerMinijuego::ponerTextoRegalos(const std::string& txt) {
    // front() on an empty vector is undefined, so a scene without gift labels must leave here.
    if (_RecompenzasText.empty()) return;
    if (Text* texto = _RecompenzasText.front().get()) texto->setText(txt);
}

// Writes "x 5" for 5 gifts, while the end of the game puts the bare number on the same label.
void UIManagerMinijuego::CambiarRewardsGainedText(int cantidadRewards) {
    ponerTextoRegalos("x " + std::to_string(cantidadRewards));
}

// The bubbles are children of the spawner's object, so switching that one object off hides them
// all.
void UIManagerMinijuego::EsconderItemsDeJuego() {
    GameplayManager* juego = GameplayManager::Instance();
    SpawnerBurbujas* spawner = juego ? juego->_spawner.get() : nullptr;
    if (spawner) spawner->object().SetActive(false);
}

void UIManagerMinijuego::recibirMonedas() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoCoins();
    Button* salir = salirMiniJuegoButton.get();
    if (salir) {
        const Vec3 donde = salir->object().position();
        mostrarEstrellas(donde);
    }
    ponerTextoRegalos("");
    if (salir) {
        // From here a further tap has no listener to call, which keeps the payment to one.
        salir->onClick().RemoveAllListeners();
        if (auto* imagen = salir->GetComponent<Image>()) imagen->setColor(kColorPagado);
        salir->setEnabled(false);
    }
    Mostrar(_DiamantesAnim, true);
    const GameplayManager* juego = GameplayManager::Instance();
    // The count is taken at the tap and handed over by value, so what the game does with its own
    // count during the wait does not alter the payment.
    StartRoutine(RutinaPagar(juego ? juego->CantidadRewards() : 0));
    StartRoutine(RutinaCambiarEscena());
}

// Adds one diamond per gift to the balance as it stands after the wait: 40 diamonds and 6 gifts
// store 46. The same amount goes to ContadorDiamantes, and the label is refreshed last so that it
// shows the stored total.
Routine UIManagerMinijuego::RutinaPagar(int regalos) {
    co_await Wait(kEsperaPago);
    DatabaseManager& db = DatabaseManager::Instance();
    db.ActualizarMonedasJugadorById(kDiamantes, db.ObtenerMonedasJugadorById(kDiamantes) + regalos);
    ContadorDiamantes::Sumar(FuenteDiamantes::Minijuegos, regalos);
    MostrarDiamantes();
}

// Independent of RutinaPagar: the load comes at 2 s and the payment at 0.7 s, and that order rests
// on the two constants alone.
Routine UIManagerMinijuego::RutinaCambiarEscena() {
    co_await Wait(kEsperaEscena);
    CambiarEscena();
}

void UIManagerMinijuego::mostrarDestellos(Vec3 position) {
    Jugar(destellos, &position);
}

void UIManagerMinijuego::mostrarEstrellas(Vec3 position) {
    Jugar(estrellas, &position);
}

void UIManagerMinijuego::ReiniciarGameplayMinijuego() {
    CerrarRecompenzas();
    StartRoutine(RutinaReiniciar());
}

// Waits as long as CerrarRecompenzas takes to hide the card, so the close animation can be seen
// before the reload.
Routine UIManagerMinijuego::RutinaReiniciar() {
    co_await Wait(kEsperaCierre);
    // Loads whichever scene is active, so no scene number is fixed here.
    engine().LoadScene(engine().activeSceneIndex());
}

void UIManagerMinijuego::CambiarEscena() {
    engine().LoadScene(kCastillo);
}

}  // namespace qm
