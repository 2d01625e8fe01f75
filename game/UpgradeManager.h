#pragma once
// The three permanent upgrades: their ids, the upgrade panel (level of maximum, description,
// bar and tint of each, and the title) and the effects of a level on spawning and shop prices.
// Levels are won only from the lucky machine, which writes them and then asks this manager to
// apply the price step and refresh the panel. Nothing is cached: every refresh reads the
// database.

#include <array>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "engine/Sprite.h"

namespace qm {

class Image;
class Text;

class UpgradeManager final : public Component, public SceneSingleton<UpgradeManager> {
public:
    // Level = number of the cat a free spawn produces.
    static constexpr int SUBE_NIVEL_GATO_SPAWNER = 0;
    // Each level multiplies every shop price by 1 - 0.1 x level.
    static constexpr int REDUCE_PRECIO_GATOS_TIENDA = 1;
    // Each level takes one second off the spawn period.
    static constexpr int REDUCE_SPAWN_TIME = 2;
    static constexpr int kCantidadUpgrades = 3;

    // The icon tint of an unlocked and of a locked upgrade.
    static constexpr Color colorDesbloqueado{255 / 255.0f, 220 / 255.0f, 253 / 255.0f, 1};
    static constexpr Color colorBloqueado{204 / 255.0f, 204 / 255.0f, 204 / 255.0f, 1};

    // Scene references, indexed by upgrade id.
    std::array<Handle<Text>, kCantidadUpgrades> UpgradeBarraProgresoText;
    std::array<Handle<Text>, kCantidadUpgrades> DescriptionText;
    std::array<Handle<Image>, kCantidadUpgrades> UpgradeBarraProgresoImage;
    std::array<Handle<Image>, kCantidadUpgrades> UpgradeImage;
    Handle<Text> titleText;
    // One picture per upgrade id; the lucky machine shows it when a level is won.
    std::vector<Sprite> upgradeSprite;
    const std::vector<Sprite>& UpgradeSprite() const { return upgradeSprite; }

    void Awake() override { ClaimInstance(); }
    void Start() override { colocarUpgrades(); }

    // Writes every upgrade's row into the panel, then the title, in the current language.
    void colocarUpgrades();
    // The level of upgrade 0; 0 when its row is missing.
    static int ObtenerNivelGatoSpawneado();
    // Applies one step of the price upgrade to every stored shop price (the steps compound)
    // and shows the new prices in the shop.
    void ActualizarCostoBaseGatosShop();
};

}  // namespace qm
