#pragma once
// The floating-cat scene's items, made once when the pool first becomes active and reused:
// an item is in use while it is active. The pools must hold enough copies for the items on
// screen at once; a pool whose copies are all in use gives none.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Templates.h"

namespace qm {

class ObjectPool final : public Component, public SceneSingleton<ObjectPool> {
public:
    // One template per item kind and how many copies of each; set in the scene.
    const Template* flamePrefab = nullptr;
    const Template* coinPrefab = nullptr;
    const Template* diamondPrefab = nullptr;
    int flamePoolAmount = 0;
    int coinPoolAmount = 0;
    int diamondPoolAmount = 0;
    Handle<SceneObject> parent;  // the copies are made under it

    std::vector<Handle<SceneObject>> flamePool;
    std::vector<Handle<SceneObject>> coinPool;
    std::vector<Handle<SceneObject>> diamondPool;

    void Awake() override { ClaimInstance(); }
    // Makes the flames, then the coins, then the diamonds, each deactivated at once.
    void Start() override;

    // The first inactive copy of its pool, in pool order, or nullptr when all are in use.
    SceneObject* GetFlameFromPool() const { return Libre(flamePool); }
    SceneObject* GetCoinFromPool() const { return Libre(coinPool); }
    SceneObject* GetDiamondFromPool() const { return Libre(diamondPool); }
    // Deactivates every copy of the three pools.
    void desactivarItems();

private:
    void Llenar(std::vector<Handle<SceneObject>>& pool, const Template* plantilla, int cantidad);
    static SceneObject* Libre(const std::vector<Handle<SceneObject>>& pool);
};

}  // namespace qm
