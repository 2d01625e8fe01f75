#pragma once
// The three permanent upgrades. For now: their ids and the level of the spawned cat (the
// upgrade panel comes with its own screen).

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace qm {

class UpgradeManager final : public Component, public SceneSingleton<UpgradeManager> {
public:
    // Level = number of the cat a free spawn produces.
    static constexpr int SUBE_NIVEL_GATO_SPAWNER = 0;
    // Each level multiplies every shop price by 1 - 0.1 x level.
    static constexpr int REDUCE_PRECIO_GATOS_TIENDA = 1;
    // Each level takes one second off the spawn period.
    static constexpr int REDUCE_SPAWN_TIME = 2;

    void Awake() override { ClaimInstance(); }

    // The level of upgrade 0; 0 when its row is missing.
    static int ObtenerNivelGatoSpawneado();
};

}  // namespace qm
