/*
 * Carries a reward from offer to payment through two fields, tipoAd and cantidadRecompenza. An
 * offer fills the panel and stores its kind and amount in the button's listener; the tap passes
 * them to ShowRewardedAd, which writes the fields and checks the allowance. When AdsControl
 * reports a watched ad, VideoADFinihsed picks a payer by kind, and that payer reads the amount
 * from the field. The mystery box runs beside this on its own routines and joins the path only for
 * its diamond prize.
 */
#include "ads/RewardedAdsManager.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "ads/AdsControl.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "persistence/ContadorDiamantes.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "persistence/ManejadorDatos.h"
#include "ui/AudioManager.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace {

// DATOS_DE_REWARDED_AD entries.
constexpr int kFelicidades = 0;
constexpr int kGanasteMonedas = 1;
constexpr int kDiamantesGratis = 2;
constexpr int kEspacioExtra = 4;
constexpr int kMiraElAnuncio = 5;
constexpr int kSi = 6;
constexpr int kFalloCarga = 7;
// DATOS_OTHER: "Added new slot!"
constexpr int kNuevoEspacio = 3;

// A tick is 100 nanoseconds, so the default lock of 86,400,000 ms is 864,000,000,000 ticks.
constexpr int64_t kTicksPorMilisegundo = 10000;

const IDIOMA* Textos() {
    IdiomaController* idioma = IdiomaController::Instance();
    return idioma ? &idioma->idiomaActual : nullptr;
}

std::string TextoAnuncio(int entrada) {
    const IDIOMA* t = Textos();
    return t ? t->DATOS_DE_REWARDED_AD.at(entrada) : "";
}

void Mensaje(const std::string& texto) {
    if (UIManager* ui = UIManager::Instance()) ui->AbrirConfirmacionPanel(texto);
}

AudioManager* Audio() {
    return AudioManager::Instance();
}

}  // namespace

void RewardedAdsManager::Start() {
    // Started before the stored time is read, because the error path below returns early and the
    // box must appear regardless.
    StartRoutine(RutinaEsperar());
    const std::string texto = ManejadorDatos::Instance().obtenerTiempoEspera();
    uint64_t valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // The whole text must be a number: "123x" parses as 123 but stops at the x, so it is rejected.
    // ultimoAnuncioVisto then keeps its value of 0, which means no lock.
    if (error != std::errc() || fin != texto.data() + texto.size()) {
        Log::Error("Tiempo_Espera no es un numero: \"" + texto + "\"");
        return;
    }
    ultimoAnuncioVisto = valor;
}

void RewardedAdsManager::Update() {
    SceneObject* etiqueta = loadingAdText.get();
    if (!etiqueta) return;
    UIManager* ui = UIManager::Instance();
    SceneObject* panel = ui ? ui->porAdPanel.get() : nullptr;
    AdsControl* ads = AdsControl::Instance();
    // A missing ad counts as still loading, but a missing AdsControl does not, since then nothing
    // is on its way.
    const bool cargando =
        panel && panel->activeSelf() && ads && !(ads->rewardedAd && ads->rewardedAd->IsLoaded());
    // Runs each frame, so the label is touched only when its state has to change.
    if (etiqueta->activeSelf() != cargando) etiqueta->SetActive(cargando);
}

uint64_t RewardedAdsManager::TicksLocales() {
    return static_cast<uint64_t>(engine().clock().LocalNow().Ticks());
}

// --- offers ---

void RewardedAdsManager::LlenarPanel(const std::optional<Sprite>& regalo, const std::string& titulo,
                                     const std::string& texto, const std::string& cantidad,
                                     const std::string& boton, std::string tipo,
                                     double cantidadAd) {
    if (UIManager* ui = UIManager::Instance()) ui->AbrirPanelPorAD();
    if (Image* img = regaloPorAdImg.get()) img->setSprite(regalo);
    if (Text* t = tituloPorAdText.get()) t->setText(titulo);
    if (Text* t = textoPorAdText.get()) t->setText(texto);
    if (Text* t = cantidadPorAdText.get()) t->setText(cantidad);
    if (Text* t = premioPorAdButtonText.get()) t->setText(boton);
    if (Button* b = premioPorAdButton.get()) {
        // The button is shared by all offers; without this, one tap would also request the rewards
        // of earlier offers.
        b->onClick().RemoveAllListeners();
        Handle<RewardedAdsManager> self = this;
        // The kind and amount travel in the listener and reach the pending fields only on a tap,
        // so an ignored offer leaves the pending reward as it was.
        b->onClick().AddListener([self, tipo = std::move(tipo), cantidadAd] {
            if (RewardedAdsManager* m = self.get()) m->ShowRewardedAd(tipo, cantidadAd);
        });
    }
}

void RewardedAdsManager::duplicarGananciaPorAd(double cantidad) {
    // Nothing was credited (a clock set back, no time away), or so little that it reads 0.00:
    // nothing to double.
    const std::string texto = Helper::BigNumberAbbreviation(cantidad, 2);
    // The same abbreviated text decides whether to offer and is shown on the panel, so the player
    // isn't offered an amount that reads as zero.
    if (cantidad <= 0 || texto == Helper::BigNumberAbbreviation(0, 2)) return;
    if (AudioManager* audio = Audio()) audio->surprise();
    if (UIManager* ui = UIManager::Instance()) ui->mostrarConfetti();
    LlenarPanel(coinsSprite, TextoAnuncio(kFelicidades), TextoAnuncio(kGanasteMonedas), texto, "x2",
                kDuplicarMonedas, cantidad);
}

void RewardedAdsManager::AgregarCasaExtraPorAd() {
    if (AudioManager* audio = Audio()) audio->sonidoClick();
    LlenarPanel(casaSprite, TextoAnuncio(kEspacioExtra), TextoAnuncio(kMiraElAnuncio), "",
                TextoAnuncio(kSi), kObtenerCasa, 0);
}

void RewardedAdsManager::obtenerPremioRandom(int cantidad, const std::string& tipo) {
    if (AudioManager* audio = Audio()) audio->surprise();
    if (UIManager* ui = UIManager::Instance()) ui->mostrarConfetti();
    // Nothing is credited here. The kind kObtenerDiamantes also makes mostrarDiamantes book the
    // diamonds under the mystery box.
    LlenarPanel(diamondSprite, TextoAnuncio(kDiamantesGratis), "", std::to_string(cantidad),
                TextoAnuncio(kSi), kObtenerDiamantes, cantidad);
}

// --- requests and the allowance ---

void RewardedAdsManager::ShowRewardedAd(const std::string& tipo) {
    // Coin kinds need the overload with an amount, since 0 would credit nothing; the extra slot
    // ignores the amount.
    ShowRewardedAd(tipo, tipo == kObtenerDiamantesTienda ? 15 : 0);
}

void RewardedAdsManager::ShowRewardedAd(const std::string& tipo, double cantidad) {
    // Set before the ad is requested, because VideoADFinihsed takes no arguments and learns what
    // to pay from these fields.
    tipoAd = tipo;
    cantidadRecompenza = cantidad;
    ManejadorDatos& datos = ManejadorDatos::Instance();
    const int n = datos.obtenerAnuncios();
    if (isRewardedAdReady()) {
        // With limite at 15, a stored count of 14 still leads to an ad, while 15 starts the lock
        // and refuses this request.
        if (n < limite) {
            if (AdsControl* ads = AdsControl::Instance())
                ads->UserChoseToWatchAd();
            else
                Mensaje(TextoAnuncio(kFalloCarga));
            datos.actualizarAnuncios();
            return;
        }
        // The start of the lock is kept twice: the field serves isRewardedAdReady now, and the
        // saved text lets Start restore it after a scene load or restart.
        ultimoAnuncioVisto = TicksLocales();
        datos.actualizarTiempoEspera(std::to_string(ultimoAnuncioVisto));
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.0f", static_cast<double>(msToWait));
        Log::Info(ms);
        // The allowance starts over when this lock ends, whether or not the player asks for
        // an ad while it runs.
        datos.resetearAnuncios();
    } else {
        showTimeLeft(ultimoAnuncioVisto);
        datos.resetearAnuncios();
    }
    // Both refusals end here, when the lock has just started and when it is still running. The
    // time left goes only to the log.
    Mensaje(TextoAnuncio(kFalloCarga));
}

bool RewardedAdsManager::isRewardedAdReady() {
    // Unsigned on purpose: a clock set before the stored moment wraps to a huge value, which
    // counts as over.
    const uint64_t transcurrido =
        (TicksLocales() - ultimoAnuncioVisto) / static_cast<uint64_t>(kTicksPorMilisegundo);
    // One hour in, 86,400,000 - 3,600,000 ms leaves 82,800 s, so the lock holds; exactly 0 s still
    // counts as locked. A float of this size steps by 8 ms, which is fine enough for a day-long
    // wait. With no lock stored, the whole clock reading counts as elapsed.
    const float restante = (msToWait - static_cast<float>(transcurrido)) / 1000.0f;
    return restante < 0;
}

void RewardedAdsManager::showTimeLeft(uint64_t ultimo) {
    const int64_t finTicks =
        static_cast<int64_t>(ultimo) + static_cast<int64_t>(msToWait) * kTicksPorMilisegundo;
    // Signed here, unlike in isRewardedAdReady, so that a lock already over gives a negative
    // value, which the next line turns into 0.
    const int64_t falta = finTicks - static_cast<int64_t>(TicksLocales());
    const int64_t s = falta > 0 ? falta / DateTime::kTicksPerSecond : 0;
    char texto[64];
    // For 3661 seconds: 3661 / 3600 = 1 hour, 61 % 60 = 1 minute and 3661 % 60 = 1 second, giving
    // 01:01:01.
    std::snprintf(texto, sizeof texto, "Anuncios bloqueados, faltan %02lld:%02lld:%02lld",
                  static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                  static_cast<long long>(s % 60));
    Log::Info(texto);
}

// --- payment ---

void RewardedAdsManager::VideoADFinihsed() {
    Log::Info("se mostro el ad?");
    if (UIManager* ui = UIManager::Instance()) ui->CerrarPanelPorAD();
    // No reward was requested since this manager was created, so there is nothing to pay.
    if (tipoAd.empty()) return;
    if (tipoAd == kObtenerCasa) {
        // The delayed calls carry no amount; each payer reads the pending fields when it runs,
        // WaitForAd seconds later. A kind that matches no branch pays nothing.
        Invoke([this] { mostrarCasa(); }, WaitForAd);
    } else if (tipoAd == kObtenerDiamantes || tipoAd == kObtenerDiamantesTienda ||
               tipoAd == tipoDiamond) {
        Invoke([this] { mostrarDiamantes(); }, WaitForAd);
    } else if (tipoAd == kDuplicarMonedas || tipoAd == tipoCoin) {
        // The currency names count as kinds too, so a caller can ask for coins or diamonds
        // directly with its own amount.
        Invoke([this] { mostrarMonedas(); }, WaitForAd);
    }
}

void RewardedAdsManager::mostrarCasa() {
    // A full castle takes no more slots: say so only when one was added.
    if (addSlot && addSlot()) {
        if (const IDIOMA* t = Textos()) Mensaje(t->DATOS_OTHER.at(kNuevoEspacio));
    }
}

void RewardedAdsManager::mostrarDiamantes() {
    DatabaseManager& db = DatabaseManager::Instance();
    db.ActualizarMonedasJugadorById(tipoDiamond,
                                    db.ObtenerMonedasJugadorById(tipoDiamond) + cantidadRecompenza);
    ContadorDiamantes::Sumar(
        tipoAd == kObtenerDiamantes ? FuenteDiamantes::CajaMisteriosa : FuenteDiamantes::Anuncios,
        cantidadRecompenza);
    if (UIManager* ui = UIManager::Instance()) ui->mostrarMonedas(tipoDiamond, cantidadRecompenza);
}

void RewardedAdsManager::mostrarMonedas() {
    DatabaseManager& db = DatabaseManager::Instance();
    db.ActualizarMonedasJugadorById(tipoCoin,
                                    db.ObtenerMonedasJugadorById(tipoCoin) + cantidadRecompenza);
    if (UIManager* ui = UIManager::Instance()) ui->mostrarMonedas(tipoCoin, cantidadRecompenza);
}

// --- the mystery box ---

Routine RewardedAdsManager::RutinaEsperar() {
    while (object().activeInHierarchy()) {
        // The wait comes first, so the first box appears longWait seconds after Start, not at
        // once.
        co_await Wait(longWait);
        SceneObject* caja = misteryButton.get();
        if (!caja) continue;
        caja->SetActive(true);
        if (launchBox) launchBox(*caja, contadorLado);
        // Hiding runs as its own routine, so it doesn't lengthen the interval between boxes. Keep
        // shortWait below longWait, or the hiding of one box would cut short the next.
        StartRoutine(RutinaApagarCaja());
        // Sides go 1, 2, 3, 0, 1 and so on. A round without a box skips this and keeps the side
        // for the next one.
        contadorLado = contadorLado + 1 > 3 ? 0 : contadorLado + 1;
    }
}

Routine RewardedAdsManager::RutinaApagarCaja() {
    co_await Wait(shortWait);
    if (SceneObject* caja = misteryButton.get()) caja->SetActive(false);
}

void RewardedAdsManager::getRecompenza() {
    SceneObject* caja = misteryButton.get();
    UIManager* ui = UIManager::Instance();
    if (ui && caja) ui->mostrarEstrellaCompra(caja->position());
    Random& azar = engine().random();
    // Counts 0, 1 and 2 pay coins and 3 offers diamonds. The counter wraps after 3, so a
    // limiteMaximo above 3 would never be reached.
    if (contadorActual == limiteMaximo) {
        // The last amount is never drawn.
        const int r = azar.Range(0, static_cast<int>(valoresRecompenzaDiamantes.size()) - 1);
        obtenerPremioRandom(valoresRecompenzaDiamantes[r], tipoDiamond);
    } else {
        // The upper bound is excluded, as in the diamond draw, so indices 0 to 3 give 100, 200,
        // 100 or 300.
        const int cantidad = valoresRecompenza[azar.Range(0, 4)];
        if (AudioManager* audio = Audio()) audio->sonidoCoins();
        DatabaseManager& db = DatabaseManager::Instance();
        db.ActualizarMonedasJugadorById(tipoCoin,
                                        db.ObtenerMonedasJugadorById(tipoCoin) + cantidad);
        if (ui) ui->mostrarMonedas(tipoCoin, cantidad);
    }
    // Hidden at once, so the same box can't be tapped again during the rest of its time on screen.
    if (caja) caja->SetActive(false);
    contadorActual = contadorActual + 1 > 3 ? 0 : contadorActual + 1;
}

}  // namespace qm
