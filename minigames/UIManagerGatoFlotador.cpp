/*
 * Shows the counters during play, then settles the catch in two stages. FinalizarGameplayMinijuego
 * keeps the two amounts in fields, opens the panel and arms the exit button; the tap runs
 * recibirMonedasYDiamantes, which starts one routine for the payment and one for the scene change.
 * The amounts stay in the fields until the payment routine reads them, so they must not change in
 * between. Balances are read from the database each time they are shown or paid, with no copy held
 * here.
 */
#include "minigames/UIManagerGatoFlotador.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Locale.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "persistence/ContadorDiamantes.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "progression/DailyTasksManager.h"
#include "ui/AudioManager.h"

namespace qm {

namespace {
constexpr int kCastillo = 1;
constexpr int kTareaMinijuego = 4;
// The keys of the two balances; display and payment must use the same ones.
constexpr const char* kMonedas = "GoldenCatCoin";
constexpr const char* kDiamantes = "DiamondCatCoin";

// Only logs: a missing reference does not stop the scene, as the methods below check each handle
// before using it.
void ReportarSiFalta(bool falta, const char* campo) {
    if (falta) Log::Error(std::string(campo) + " es NULL :: Asignar en el inspector");
}

void Escribir(const Handle<Text>& texto, const std::string& valor) {
    if (Text* t = texto.get()) t->setText(valor);
}

void Reproducir(const Handle<ParticleEffect>& efecto) {
    if (ParticleEffect* e = efecto.get()) e->Play();
}
}  // namespace

void UIManagerGatoFlotador::Awake() {
    ClaimInstance();
    ReportarSiFalta(!monedas, "monedas");
    ReportarSiFalta(!diamantes, "diamantes");
    ReportarSiFalta(!tapToStart, "tapToStart");
    ReportarSiFalta(!recompenzasPanel, "recompenzasPanel");
    ReportarSiFalta(!salirMiniJuegoButton, "salirMiniJuegoButton");
}

void UIManagerGatoFlotador::Destello(const Handle<SceneObject>& anim, double duracion) {
    SceneObject* o = anim.get();
    if (!o) return;
    o->SetActive(false);  // a pop-up shown again starts over
    o->SetActive(true);
    // The callback holds the handle, not the raw pointer, and looks the object up again when the
    // time is over.
    Invoke(
        [anim] {
            if (SceneObject* x = anim.get()) x->SetActive(false);
        },
        duracion);
}

// The pop-up is shown even when texto is null; only the number is skipped.
void UIManagerGatoFlotador::actualizarMonedas(int cantidad, Text* texto) {
    if (texto) texto->setText(std::to_string(cantidad));
    Destello(monedasAnim, kDuracionAnim);
}

void UIManagerGatoFlotador::actualizarDiamantes(int cantidad, Text* texto) {
    if (texto) texto->setText(std::to_string(cantidad));
    Destello(diamantesAnim, kDuracionAnim);
}

void UIManagerGatoFlotador::SumarUnoDailyTaskById(int idDailyTask) {
    DailyTasksManager::SumarUnoDailyTaskById(idDailyTask);
}

// Diamonds come first and coins second; both are int, so swapped arguments would still compile.
void UIManagerGatoFlotador::FinalizarGameplayMinijuego(int diamantesJuego, int monedasJuego) {
    SumarUnoDailyTaskById(kTareaMinijuego);
    Reproducir(particulasConfetti);
    diamantesCantiad = diamantesJuego;
    monedasCantiad = monedasJuego;
    AbrirRecompenzaPanel();
    // Nothing is paid yet, so the panel opens with the balances as they were before this catch.
    MostrarSaldos();
    Escribir(diamantesGanados, std::to_string(diamantesCantiad));
    Escribir(monedasGanadas, std::to_string(monedasCantiad));
    if (Button* salir = salirMiniJuegoButton.get()) {
        // Clearing first leaves one listener, so a tap does not run the payment twice even if this
        // method ran more than once.
        salir->onClick().RemoveAllListeners();
        salir->onClick().AddListener([this] { recibirMonedasYDiamantes(); });
    }
}

void UIManagerGatoFlotador::MostrarSaldos() {
    DatabaseManager& db = DatabaseManager::Instance();
    const double diamantesSaldo = db.ObtenerMonedasJugadorById(kDiamantes);
    const double monedasSaldo = db.ObtenerMonedasJugadorById(kMonedas);
    // Exactly 1000 diamonds is still written as a whole number, and 1001 goes through the
    // abbreviation; coins take the abbreviation at any amount.
    Escribir(diamantesActuales, diamantesSaldo > 1000
                                    ? Helper::BigNumberAbbreviation(diamantesSaldo, 2)
                                    : Locale::FormatFixed(diamantesSaldo, 0));
    Escribir(monedasActuales, Helper::BigNumberAbbreviation(monedasSaldo, 2));
}

void UIManagerGatoFlotador::recibirMonedasYDiamantes() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoCoins();
    Reproducir(particulasDiamantes);
    Reproducir(particulasMonedas);
    if (Button* salir = salirMiniJuegoButton.get()) {
        // Dropping the listener and disabling the button is what keeps the payment to one: a
        // second tap finds nothing to run.
        salir->onClick().RemoveAllListeners();
        if (auto* imagen = salir->GetComponent<Image>()) imagen->setColor(kColorPagado);
        salir->setEnabled(false);
    }
    Escribir(diamantesGanados, "");
    Escribir(monedasGanadas, "");
    if (SceneObject* o = diamantesGanadosAnim.get()) o->SetActive(true);
    if (SceneObject* o = monedasGanadasAnim.get()) o->SetActive(true);
    // Both waits count from the tap: the payment comes at 0.5 s and the scene change at 2 s, which
    // leaves 1.5 s to see the new balances.
    StartRoutine(RutinaPagar());
    StartRoutine(RutinaCambiarEscena());
}

// Reads each balance after the wait and writes back the new total, so a change made during the
// wait is kept: 120 diamonds and a catch of 3 write 123. The panel is refreshed last, from the
// stored values.
Routine UIManagerGatoFlotador::RutinaPagar() {
    co_await Wait(kEsperaPago);
    DatabaseManager& db = DatabaseManager::Instance();
    db.ActualizarMonedasJugadorById(kDiamantes,
                                    db.ObtenerMonedasJugadorById(kDiamantes) + diamantesCantiad);
    ContadorDiamantes::Sumar(FuenteDiamantes::Minijuegos, diamantesCantiad);
    db.ActualizarMonedasJugadorById(kMonedas,
                                    db.ObtenerMonedasJugadorById(kMonedas) + monedasCantiad);
    MostrarSaldos();
}

// Runs apart from RutinaPagar and does not wait for it, so kEsperaEscena must stay longer than
// kEsperaPago for the balances to be written first.
Routine UIManagerGatoFlotador::RutinaCambiarEscena() {
    co_await Wait(kEsperaEscena);
    CambiarEscena();
}

void UIManagerGatoFlotador::AbrirRecompenzaPanel() {
    if (SceneObject* panel = recompenzasPanel.get()) panel->SetActive(true);
}

void UIManagerGatoFlotador::CerrarRecompenzaPanel() {
    SceneObject* panel = recompenzasPanel.get();
    if (!panel) return;
    // Without an Animator the panel just stays as it is until the wait ends, then goes.
    if (auto* animador = panel->GetComponentInChildren<Animator>()) animador->SetTrigger("isClose");
    Invoke(
        [h = recompenzasPanel] {
            if (SceneObject* p = h.get()) p->SetActive(false);
        },
        kEsperaCierre);
}

void UIManagerGatoFlotador::CambiarEscena() {
    engine().LoadScene(kCastillo);
}

}  // namespace qm
