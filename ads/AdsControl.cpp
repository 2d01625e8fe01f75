/*
 * Requests a rewarded ad at start and requests another when one closes, fails to show, or is asked
 * for before it has loaded. The service's events are tied together by userWatcFullhAd: the reward
 * event sets it and the close event consumes it, so a reward is paid only if it was reported
 * before the close.
 */
#include "ads/AdsControl.h"

#include "ads/RewardedAdsManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "platform/DeploymentSettings.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
constexpr int kFalloCarga = 7;  // DATOS_DE_REWARDED_AD: "Failed to load ad"
}  // namespace

AdsControl* AdsControl::Instance() {
    // The lookup by name serves callers that run before Awake has claimed the instance; it yields
    // null when there is no engine or no such object.
    if (AdsControl* live = SceneSingleton<AdsControl>::Instance()) return live;
    Engine* engine = Engine::Current();
    SceneObject* objeto = engine ? engine->Find(kObjectName) : nullptr;
    return objeto ? objeto->GetComponent<AdsControl>() : nullptr;
}

void AdsControl::Awake() {
    // An instance that fails to claim must not be made persistent, or copies would pile up across
    // scene loads.
    if (!ClaimInstance()) return;
    engine().DontDestroyOnLoad(object());
}

void AdsControl::Start() {
    if (RewardedAdsService* servicio = RewardedAdsService::Of(engine()))
        servicio->Initialize(nullptr);
    else
        Log::Warning("AdsControl: no ads service in this build; no ad will show");
    RequestRewarded();
}

void AdsControl::OnDestroy() {
    // The ad goes before the service that made it.
    rewardedAd.reset();
}

void AdsControl::Guarded(const char* callback, void (AdsControl::*fn)()) {
    if (destroyed()) return;
    engine().GuardCall(this, callback, [this, fn] { (this->*fn)(); });
}

void AdsControl::RequestRewarded() {
    RewardedAdsService* servicio = RewardedAdsService::Of(engine());
    if (!servicio) return;
    const DeploymentSettings* ajustes = DeploymentSettings::Of(engine());
    rewardedAd = servicio->CreateRewardedAd(ajustes ? ajustes->rewardedAdUnitId() : "");
    // The ad is shared and its events may come late, so the callbacks hold a handle and check it
    // before touching the component.
    Handle<AdsControl> self = this;
    rewardedAd->onLoaded = [] { Log::Info("HandleRewardedAdLoaded event received"); };
    rewardedAd->onOpening = [] { Log::Info("HandleRewardedAdOpening event received"); };
    rewardedAd->onFailedToShow = [self](const std::string&) {
        if (AdsControl* c = self.get())
            c->Guarded("HandleRewardedAdFailedToShow", &AdsControl::RequestRewarded);
    };
    rewardedAd->onRewardEarned = [self] {
        if (AdsControl* c = self.get()) c->userWatcFullhAd = true;
    };
    rewardedAd->onClosed = [self] {
        if (AdsControl* c = self.get())
            c->Guarded("HandleRewardedAdClosed", &AdsControl::HandleRewardedAdClosed);
    };
    // Loading starts last so that an event raised at once finds its callback in place.
    rewardedAd->LoadAd();
}

void AdsControl::HandleRewardedAdClosed() {
    RequestRewarded();
    // An ad closed early leaves the flag false: the next ad is already requested, but nothing is
    // paid.
    if (!userWatcFullhAd) return;
    userWatcFullhAd = false;
    RewardedAdsManager* recompensas = RewardedAdsManager::Instance();
    if (!recompensas) {
        // The minigame scenes offer no reward of their own.
        Log::Warning(
            "AdsControl: an ad was watched where no RewardedAdsManager pays it; "
            "the reward is dropped");
        return;
    }
    recompensas->VideoADFinihsed();
}

bool AdsControl::isRewardedAdLoad() {
    if (rewardedAd && rewardedAd->IsLoaded()) return true;
    RequestRewarded();
    if (UIManager* ui = UIManager::Instance()) {
        if (IdiomaController* idioma = IdiomaController::Instance())
            ui->AbrirConfirmacionPanel(idioma->idiomaActual.DATOS_DE_REWARDED_AD.at(kFalloCarga));
    }
    return false;
}

void AdsControl::UserChoseToWatchAd() {
    if (!isRewardedAdLoad()) return;
    // Cleared before showing, so a reward left over from an earlier ad can't pay for this one.
    userWatcFullhAd = false;
    rewardedAd->Show();
}

}  // namespace qm
