#include "ads/RewardedAdsManager.h"

#include <string>

#include "engine/Log.h"
#include "persistence/Helper.h"

namespace qm {

void RewardedAdsManager::duplicarGananciaPorAd(double cantidad) {
    Log::Info("Oferta de anuncio sin conectar: duplicar " +
              Helper::BigNumberAbbreviation(cantidad, 2));
}

void RewardedAdsManager::AgregarCasaExtraPorAd() {
    Log::Info("Oferta de anuncio sin conectar: espacio extra");
}

}  // namespace qm
