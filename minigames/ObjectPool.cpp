/*
 * Fills three pools with deactivated copies and finds the next free one by its active flag alone.
 * Libre marks nothing, so a caller must activate the copy before asking again or it gets the same
 * one.
 */
#include "minigames/ObjectPool.h"

#include "engine/Engine.h"

namespace qm {

void ObjectPool::Start() {
    Llenar(flamePool, flamePrefab, flamePoolAmount);
    Llenar(coinPool, coinPrefab, coinPoolAmount);
    Llenar(diamondPool, diamondPrefab, diamondPoolAmount);
}

void ObjectPool::Llenar(std::vector<Handle<SceneObject>>& pool, const Template* plantilla,
                        int cantidad) {
    if (!plantilla) return;
    for (int i = 0; i < cantidad; ++i) {
        SceneObject* copia = engine().Instantiate(*plantilla, parent.get());
        if (!copia) continue;
        copia->SetActive(false);
        pool.push_back(copia);
    }
}

SceneObject* ObjectPool::Libre(const std::vector<Handle<SceneObject>>& pool) {
    // activeSelf ignores the parent, so an item under a hidden parent still counts as in use.
    for (const Handle<SceneObject>& h : pool)
        if (SceneObject* o = h.get(); o && !o->activeSelf()) return o;
    return nullptr;
}

void ObjectPool::desactivarItems() {
    for (auto* pool : {&flamePool, &coinPool, &diamondPool})
        for (const Handle<SceneObject>& h : *pool)
            if (SceneObject* o = h.get()) o->SetActive(false);
}

}  // namespace qm
