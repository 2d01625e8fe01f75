/*
 * Copies the stored upgrades into the panel and passes their levels on to spawning and shop
 * prices. The upgrade id ties everything together: it indexes the widget arrays and the language
 * texts alike. Panel references that are not set are skipped one by one, so a partly wired panel
 * still fills the rest.
 */
#include "game/UpgradeManager.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CatShopManager.h"
#include "game/CostoBaseGatosShop.h"
#include "persistence/DatabaseManager.h"
#include "ui/IdiomaController.h"

namespace qm {

namespace {
// The title follows the three descriptions, which take entries 0 to 2 of the same texts.
constexpr int kTitulo = 3;

// Entry `i` of the current language's upgrade texts; empty before the texts exist.
std::string TextoUpgrade(size_t i) {
    return IdiomaController::Texto(&IDIOMA::DATOS_UPGRADE, i);
}
}  // namespace

void UpgradeManager::colocarUpgrades() {
    for (const Upgrade& u : DatabaseManager::Instance().ObtenerUpgrades()) {
        // The widget arrays hold exactly three entries, so a row with another id must not reach
        // the indexing below.
        if (u.idObjeto < 0 || u.idObjeto >= kCantidadUpgrades) continue;
        const size_t k = static_cast<size_t>(u.idObjeto);
        if (Text* nivel = UpgradeBarraProgresoText[k].get())
            nivel->setText(std::to_string(u.progresoActual) + "/" +
                           std::to_string(u.progresoMaximo));
        if (Text* descripcion = DescriptionText[k].get()) descripcion->setText(TextoUpgrade(k));
        // Level 2 of 5 fills 0.4 of the bar; a maximum of 0 shows it empty instead of dividing by
        // zero.
        if (Image* barra = UpgradeBarraProgresoImage[k].get())
            barra->setFillAmount(u.progresoMaximo > 0 ? static_cast<float>(u.progresoActual) /
                                                            static_cast<float>(u.progresoMaximo)
                                                      : 0.0f);
        if (Image* icono = UpgradeImage[k].get())
            icono->setColor(u.desbloqueado ? colorDesbloqueado : colorBloqueado);
    }
    if (Text* titulo = titleText.get()) titulo->setText(TextoUpgrade(kTitulo));
}

int UpgradeManager::ObtenerNivelGatoSpawneado() {
    auto upgrade = DatabaseManager::Instance().ObtenerUpgradeById(SUBE_NIVEL_GATO_SPAWNER);
    return upgrade ? upgrade->progresoActual : 0;
}

void UpgradeManager::ActualizarCostoBaseGatosShop() {
    // Prices must be rewritten before the shop refreshes, or its entries would show the old ones.
    CostoBaseGatosShop::ActualizarCostoBaseGatosShop(
        DatabaseManager::Instance().ObtenerPorcentajeReduccionCostoGatosTienda());
    // The entries show the prices a purchase will charge.
    if (CatShopManager* tienda = CatShopManager::Instance()) tienda->ActualizarPrecios();
}

}  // namespace qm
