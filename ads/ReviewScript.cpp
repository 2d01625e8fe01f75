/*
 * Shows the review panel when the saved data says it is due, and records the player's answer
 * there. Start decides once and connects the buttons only if the prompt is due; each answer hides
 * the panel and updates ManejadorDatos, which Start consults next time.
 */
#include "ads/ReviewScript.h"

#include "ads/UrlManager.h"
#include "engine/Log.h"
#include "persistence/ManejadorDatos.h"
#include "ui/AudioManager.h"

namespace qm {

void ReviewScript::Awake() {
    // These checks only log; the later uses test each handle again, so a missing piece doesn't
    // stop the rest.
    if (!reviewPanel) Log::Error("reviewPanel es NULL :: Asignar en el inspector");
    if (!btnAceptar) Log::Error("btnAceptar es NULL :: Asignar en el inspector");
    if (!btnCerrar) Log::Error("btnCerrar es NULL :: Asignar en el inspector");
}

void ReviewScript::Start() {
    needReview = ManejadorDatos::Instance().mostrarParaEnviarReview();
    if (!needReview) return;
    if (reviewPanel) reviewPanel->SetActive(true);
    if (btnCerrar) btnCerrar->onClick().AddListener([this] { preguntarDenuevo20(); });
    if (btnAceptar) btnAceptar->onClick().AddListener([this] { PedirReview(); });
    Log::Info(std::string("can i ask for review ") + (needReview ? "true" : "false"));
}

void ReviewScript::preguntarDenuevo20() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoCerrar();
    if (reviewPanel) reviewPanel->SetActive(false);
    if (btnCerrar) btnCerrar->onClick().RemoveAllListeners();
    ManejadorDatos::Instance().aumentarcontadorReview();
}

void ReviewScript::PedirReview() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    // Recorded before the store opens, so the answer stands even if UrlManager refuses the
    // address.
    ManejadorDatos::Instance().NpMostrarEnviarReview();
    UrlManager::AbrirTienda(engine());
    if (reviewPanel) reviewPanel->SetActive(false);
}

}  // namespace qm
