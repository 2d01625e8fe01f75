#pragma once
// Turns watched rewarded ads into rewards and runs the mystery box's appearances. It offers a
// reward in the ad panel, asks AdsControl for an ad when the player accepts, keeps the ad
// allowance (15 ads, then a 24-hour lock on the local clock) and pays the pending reward half a
// second after a watched ad closed: the offline earnings once more, diamonds, an extra slot, or
// a daily login reward once more. The mystery box pays three coin prizes, then offers diamonds
// for an ad, and so on.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm {

class RewardedAdsManager final : public Component, public SceneSingleton<RewardedAdsManager> {
public:
    // Kinds of pending reward.
    static constexpr const char* kDuplicarMonedas = "duplicarMonedas";
    static constexpr const char* kObtenerDiamantes = "obtenerDiamantes";
    static constexpr const char* kObtenerDiamantesTienda = "obtenerDiamantesTienda";
    static constexpr const char* kObtenerCasa = "ObtenerCasa";

    // --- the ad panel's pieces (set in the scene) ---
    Handle<Image> regaloPorAdImg;
    Handle<Text> tituloPorAdText;
    Handle<Text> textoPorAdText;
    Handle<Text> cantidadPorAdText;
    Handle<Button> premioPorAdButton;
    Handle<Text> premioPorAdButtonText;
    // "Loading AD", shown on the open panel while no ad is ready yet.
    Handle<SceneObject> loadingAdText;

    // --- pictures ---
    std::optional<Sprite> casaSprite;
    std::optional<Sprite> coinsSprite;
    std::optional<Sprite> diamondSprite;

    std::string tipoCoin = "GoldenCatCoin";
    std::string tipoDiamond = "DiamondCatCoin";

    Handle<SceneObject> misteryButton;  // the mystery box
    // Puts the box at the start of side `lado` (0..3) and sets it moving. Set by the scene,
    // which knows the box's component.
    std::function<void(SceneObject& caja, int lado)> launchBox;
    // Adds one castle slot through the slot layout; true when a slot was added (a full castle
    // takes none). Set by the scene: ads/ sits below the board and does not call into game/.
    std::function<bool()> addSlot;

    // --- the mystery box's prizes and sides (start over with each scene load) ---
    int limiteMaximo = 3;
    int contadorActual = 0;
    std::array<int, 5> valoresRecompenza{100, 200, 100, 300, 100};
    std::array<int, 10> valoresRecompenzaDiamantes{40, 30, 15, 20, 20, 20, 20, 10, 20, 20};
    int contadorLado = 1;

    // Seconds: the box on screen, between boxes, from a watched ad to its payment.
    double shortWait = 15;
    double longWait = 300;
    double WaitForAd = 0.5;

    // The allowance: `limite` ads, then a lock of `msToWait` milliseconds.
    static inline int limite = 15;
    float msToWait = 86400000;
    // When the lock started, in ticks of the local clock; 0 when no lock was ever started.
    uint64_t ultimoAnuncioVisto = 0;

    // The pending reward, overwritten by every request.
    std::string tipoAd;
    double cantidadRecompenza = 0;

    void Awake() override { ClaimInstance(); }
    void Start() override;
    // Shows "Loading AD" while the ad panel is open and the ad still loads.
    void Update() override;

    // Offers the offline earnings `cantidad` once more for watching an ad; no offer for 0.
    void duplicarGananciaPorAd(double cantidad);
    // Offers an extra castle slot for watching an ad.
    void AgregarCasaExtraPorAd();
    // Asks for an ad that pays a reward of kind `tipo` (15 for the diamond shop's, else 0).
    void ShowRewardedAd(const std::string& tipo);
    void ShowRewardedAd(const std::string& tipo, double cantidad);
    // A watched ad closed: pays the pending reward after WaitForAd.
    void VideoADFinihsed();
    // The mystery box was tapped.
    void getRecompenza();
    // Whether the lock is over (always, when none was ever started).
    bool isRewardedAdReady();

private:
    void obtenerPremioRandom(int cantidad, const std::string& tipo);
    void showTimeLeft(uint64_t ultimo);
    void mostrarCasa();
    void mostrarDiamantes();
    void mostrarMonedas();
    Routine RutinaEsperar();
    Routine RutinaApagarCaja();
    // Fills the ad panel and makes its accept button ask for an ad of kind `tipo`.
    void LlenarPanel(const std::optional<Sprite>& regalo, const std::string& titulo,
                     const std::string& texto, const std::string& cantidad,
                     const std::string& boton, std::string tipo, double cantidadAd);
    uint64_t TicksLocales();
};

}  // namespace qm
