#pragma once
// What watched rewarded ads pay. Not wired to the ad service yet: the offers only log what
// they would offer, so the callers are in place.

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace qm {

class RewardedAdsManager final : public Component, public SceneSingleton<RewardedAdsManager> {
public:
    void Awake() override { ClaimInstance(); }

    // Offers the offline earnings `cantidad` once more for watching an ad.
    void duplicarGananciaPorAd(double cantidad);
    // Offers an extra castle slot for watching an ad.
    void AgregarCasaExtraPorAd();
};

}  // namespace qm
