#pragma once
// The daily login reward: an eight-day cycle of rewards that alternates coins and diamonds and
// grows along the cycle, one claim per UTC day. A day without a claim neither resets nor skips
// anything; the next claim pays the next reward. Beside the plain claim the panel offers the
// claim with an ad, which pays the day's reward and then asks for an ad that pays it once
// more. The next reward and the date of the last claim live in the preferences.

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm {

class DailylogManager final : public Component, public SceneSingleton<DailylogManager> {
public:
    static constexpr int kDias = 8;

    // --- scene references ---
    std::array<Handle<SceneObject>, kDias> dias;      // the day tiles, each with "Amount Text"
    std::array<Handle<SceneObject>, kDias> SelloImg;  // their stamps, each with an animator
    Handle<SceneObject> adButton;
    Handle<SceneObject> getRewardButton;
    Handle<SceneObject> dailyLogButton;  // the main screen's shortcut to the panel
    Handle<Text> rewardText;             // the countdown to the next UTC day
    // What the claim buttons show of the reward on offer: its amount and its currency.
    Handle<Text> claimAmountText;
    Handle<Image> claimCurrencyImage;
    Handle<Image> adCurrencyImage;

    // --- the cycle ---
    std::array<int, kDias> listaPremios{};
    std::array<std::string, kDias> listaDias;

    // The reward on offer (or, once today's is taken, the claims made in this cycle).
    int numDiasSeleccionado = 0;
    int recompenzaActual = 0;
    std::string categoria = "GoldenCatCoin";
    bool reclamarReward = false;

    void Awake() override { ClaimInstance(); }
    void Start() override;
    // The countdown, every frame.
    void Update() override;

    // The plain claim.
    void reclamarRewardDiaria();
    // The claim, then an ad that pays the same reward once more.
    void reclamarRewardDiariaConAd();
    // Decides whether a reward is on offer; run when the scene starts.
    void sePuedePedirRewardDiario();

private:
    int segundosMostrados = -1;  // the countdown's seconds when its text was last made
    std::string textoCuentaAtras;
    Routine rutinaMostrarDestellos();
    Routine rutinaOcultarBotones();
    void MostrarOferta();
};

}  // namespace qm
