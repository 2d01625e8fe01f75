#pragma once
// The game's one contact with the ads service. It initialises the service once per run, keeps
// one rewarded ad loading or loaded, shows it when the player chooses to watch one, and tells
// RewardedAdsManager when an ad was watched to its end and closed. It lives on the object
// "Adscontroller", which survives scene loads, so one instance serves every scene.

#include <memory>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "platform/RewardedAds.h"

namespace qm {

class AdsControl final : public Component, public SceneSingleton<AdsControl> {
public:
    static constexpr const char* kObjectName = "Adscontroller";

    // The live instance; when none has claimed it, the AdsControl of "Adscontroller".
    static AdsControl* Instance();

    // The ad held now (none before the first request).
    std::shared_ptr<RewardedAd> rewardedAd;
    // The service reported the reward of the ad now showing.
    bool userWatcFullhAd = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the loaded ad, or tells the player none is available.
    void UserChoseToWatchAd();
    // Whether an ad is loaded; when not, requests a new one and says "Failed to load ad".
    bool isRewardedAdLoad();
    // Replaces the held ad with a new one for the rewarded ad unit and starts loading it.
    void RequestRewarded();

private:
    void HandleRewardedAdClosed();
    // Runs `fn` as a game callback of this component, whatever the service's caller is.
    void Guarded(const char* callback, void (AdsControl::*fn)());
};

}  // namespace qm
