/*
 * Runs the daily login reward: an eight-step cycle of coins and diamonds, one step per UTC day.
 * Start fills the prize tables and lets sePuedePedirRewardDiario decide from the stored date and
 * index whether to offer a prize. That choice stays in numDiasSeleccionado, categoria and
 * recompenzaActual, which the claim methods and the routines read later. The flag reclamarReward
 * lets an offer be paid only once, and two short routines finish the visuals after a claim.
 */
#include "progression/DailylogManager.h"

#include "ads/RewardedAdsManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "persistence/ContadorDiamantes.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"
#include "persistence/ManejadorDatos.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace qm {

namespace {

constexpr Color kTinteReclamado{0.9f, 0.7f, 0.7f, 1};
// Longer than kEsperaOcultar, so the buttons are gone before the sparkles and the new balance
// appear.
constexpr double kEsperaDestellos = 0.5;
constexpr double kEsperaOcultar = 0.3;

void Mostrar(const Handle<SceneObject>& objeto, bool visible) {
    if (SceneObject* o = objeto.get()) o->SetActive(visible);
}

// The button on `objeto` stops taking presses and its picture takes the claimed tint.
void Apagar(const Handle<SceneObject>& objeto) {
    SceneObject* o = objeto.get();
    if (!o) return;
    if (Image* imagen = o->GetComponent<Image>()) imagen->setColor(kTinteReclamado);
    if (Button* boton = o->GetComponent<Button>()) boton->setInteractable(false);
}

}  // namespace

void DailylogManager::Start() {
    // Prizes and coin names pair up by index: index 0 is 2000 gold, index 1 is 50 diamonds. Both
    // tables must be filled before the offer is chosen below.
    listaPremios = {2000, 50, 10000, 100, 15000, 300, 20000, 500};
    for (int i = 0; i < kDias; ++i) listaDias[i] = i % 2 == 0 ? "GoldenCatCoin" : "DiamondCatCoin";
    for (int i = 0; i < kDias; ++i) {
        SceneObject* dia = dias[i].get();
        SceneObject* cantidad = dia ? dia->FindChild("Amount Text") : nullptr;
        Text* texto = cantidad ? cantidad->GetComponent<Text>() : nullptr;
        if (texto) texto->setText(std::to_string(listaPremios[i]));
    }
    sePuedePedirRewardDiario();
    // Needs the index set by the call above. With index 3 on offer, stamps 0 to 2 show and the
    // prize is 100 diamonds.
    for (int i = 0; i < kDias; ++i) Mostrar(SelloImg[i], i < numDiasSeleccionado);
}

void DailylogManager::Update() {
    Text* texto = rewardText.get();
    if (!texto) return;
    // The countdown moves once a second: its text is made again only then, and written only
    // where the label does not already say it.
    const DateTime ahora = engine().clock().UtcNow();
    if (const int segundos = Helper::SegundosHastaMedianocheUtc(ahora);
        segundos != segundosMostrados) {
        segundosMostrados = segundos;
        textoCuentaAtras = Helper::TiempoHastaMedianocheUtc(ahora);
    }
    if (texto->text() != textoCuentaAtras) texto->setText(textoCuentaAtras);
}

void DailylogManager::sePuedePedirRewardDiario() {
    ManejadorDatos& datos = ManejadorDatos::Instance();
    const DateTime ultimo = datos.obtenerFechaDailyLog();
    const DateTime hoy = engine().clock().UtcNow().Date();
    int k = datos.obtenerDiaDailyLog();
    // An index of -1 brings an offer whatever the stored date. Otherwise a claim dated today
    // blocks it, since hoy is today's midnight and not later than that.
    if (k == -1 || hoy > ultimo) {
        // A finished cycle starts again; the first claim ever is day 1. So does any other
        // index outside the cycle (the preferences may come from an imported save).
        if (k > 7 || k < 0) k = 0;
        recompenzaActual = listaPremios[k];
        categoria = listaDias[k];
        numDiasSeleccionado = k;
        Mostrar(adButton, true);
        Mostrar(getRewardButton, true);
        reclamarReward = true;
        MostrarOferta();
        return;
    }
    // The index is not wrapped here: after the last step it is 8, so the stamps 0 to 7 all stay
    // visible for the rest of the day.
    numDiasSeleccionado = k;
    Mostrar(adButton, false);
    Mostrar(getRewardButton, false);
    Mostrar(dailyLogButton, false);
}

void DailylogManager::MostrarOferta() {
    if (Text* t = claimAmountText.get()) t->setText("+" + std::to_string(recompenzaActual));
    UIManager* ui = UIManager::Instance();
    if (!ui) ui = engine().FindComponent<UIManager>(true);
    // The amount is already written at this point; with fewer than two coin sprites only the
    // pictures are left alone.
    if (!ui || ui->monedasSprite.size() < 2) return;
    const Sprite& moneda = ui->monedasSprite[categoria == "DiamondCatCoin" ? 1 : 0];
    if (Image* i = claimCurrencyImage.get()) i->setSprite(moneda);
    if (Image* i = adCurrencyImage.get()) i->setSprite(moneda);
}

void DailylogManager::reclamarRewardDiaria() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoSello();
    // The stamp sound plays on every press, but nothing beyond this point happens without an open
    // offer.
    if (!reclamarReward) return;
    ManejadorDatos& datos = ManejadorDatos::Instance();
    datos.establecerFechaDailyLog();
    // Stores the next index: a claim at index 7 stores 8, which the next day's check turns back
    // into 0. numDiasSeleccionado itself stays on the claimed day, as the stamp and the routine
    // below need it.
    datos.establecerDiaDailyLog(numDiasSeleccionado + 1);
    DatabaseManager& db = DatabaseManager::Instance();
    // The balance is written as a total, not as an increment: 120 diamonds plus a prize of 50 are
    // stored as 170.
    db.ActualizarMonedasJugadorById(categoria,
                                    db.ObtenerMonedasJugadorById(categoria) + recompenzaActual);
    // Only diamonds are added to the counter by source; gold just changes the balance.
    if (categoria == "DiamondCatCoin")
        ContadorDiamantes::Sumar(FuenteDiamantes::RecompensaDiaria, recompenzaActual);
    if (SceneObject* sello = SelloImg[numDiasSeleccionado].get()) {
        sello->SetActive(true);
        if (Animator* animador = sello->GetComponent<Animator>()) animador->SetTrigger("isOpen");
    }
    StartRoutine(rutinaMostrarDestellos());
    StartRoutine(rutinaOcultarBotones());
    Apagar(adButton);
    Apagar(getRewardButton);
    reclamarReward = false;
    Mostrar(dailyLogButton, false);
}

void DailylogManager::reclamarRewardDiariaConAd() {
    // Only a claim that paid is paid again: a second press after today's claim asks for no ad.
    const bool pagaba = reclamarReward;
    // This call clears reclamarReward, so the flag had to be copied first; read afterwards it
    // would always be false.
    reclamarRewardDiaria();
    if (!pagaba) return;
    // The ordinary reward is stored by now, so it does not depend on how the ad ends.
    if (RewardedAdsManager* anuncios = RewardedAdsManager::Instance())
        anuncios->ShowRewardedAd(categoria, recompenzaActual);
}

Routine DailylogManager::rutinaMostrarDestellos() {
    // Taken before the wait, so a later change of the selected day cannot move the star to another
    // stamp.
    const int dia = numDiasSeleccionado;
    co_await Wait(kEsperaDestellos);
    if (AudioManager* audio = AudioManager::Instance()) audio->surprise();
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    if (SceneObject* sello = SelloImg[dia].get()) ui->mostrarEstrellaCompra(sello->position());
    // The balance was stored at the claim; the displayed number catches up only here, together
    // with the sparkles.
    if (categoria == "GoldenCatCoin")
        ui->ActualizarGoldenCatCoinText();
    else
        ui->ActualizarDiamondCatCoinText();
}

Routine DailylogManager::rutinaOcultarBotones() {
    // The short wait leaves the claimed tint visible before the buttons vanish.
    co_await Wait(kEsperaOcultar);
    Mostrar(getRewardButton, false);
    Mostrar(adButton, false);
}

}  // namespace qm
