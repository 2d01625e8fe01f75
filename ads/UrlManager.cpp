/*
 * Opens the store page and the privacy policy, with both addresses taken from the deployment
 * settings. Both routes pass through AbrirUrl, which lets EsWeb judge the address before the app's
 * URL service sees it. The buttons ignore the result, so a refusal shows only in the log.
 */
#include "ads/UrlManager.h"

#include <algorithm>
#include <cctype>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "persistence/ManejadorDatos.h"
#include "platform/DeploymentSettings.h"
#include "ui/AudioManager.h"

namespace qm {

namespace {

std::string Minusculas(std::string texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

}  // namespace

bool UrlManager::EsWeb(const std::string& url) {
    // Only the scheme test uses the lowered copy, so a scheme in capitals passes and the address
    // itself is opened unchanged.
    const std::string minusculas = Minusculas(url);
    for (const std::string esquema : {"https://", "http://"})
        if (minusculas.rfind(esquema, 0) == 0 && url.size() > esquema.size()) {
            // Control characters and blanks have no place in an address the system is given.
            return std::none_of(url.begin(), url.end(),
                                [](unsigned char c) { return c <= ' ' || c == 0x7f; });
        }
    return false;
}

bool UrlManager::AbrirUrl(Engine& engine, const std::string& url) {
    if (!EsWeb(url)) {
        Log::Warning("UrlManager: refused to open \"" + url + "\": only http and https links open");
        return false;
    }
    engine.app().OpenUrl(url);
    return true;
}

void UrlManager::AbrirTienda(Engine& engine) {
    const DeploymentSettings* ajustes = DeploymentSettings::Of(engine);
    // Without settings the address is empty, which AbrirUrl refuses and logs.
    AbrirUrl(engine, ajustes ? ajustes->storePageUrl() : std::string());
}

void UrlManager::abrirReview() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    // Saved before the store page opens, so the prompt stays off whether or not the address is
    // accepted.
    ManejadorDatos::Instance().NpMostrarEnviarReview();
    AbrirTienda(engine());
}

void UrlManager::abrirPrivacyPolicy() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    const DeploymentSettings* ajustes = DeploymentSettings::Of(engine());
    AbrirUrl(engine(), ajustes ? ajustes->privacyPolicyUrl() : std::string());
}

}  // namespace qm
