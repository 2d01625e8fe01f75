/*
 * Start runs the layout, moves the walls onto their rectangles and only then wakes the spawner, so
 * bubbles do not appear among walls still at their scene positions. Walls and rectangles are
 * paired by object name alone.
 */
#include "minigames/BounceArea.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"

namespace qm {

void BounceArea::Start() {
    if (!_areaJuego) Log::Error("_areaJuego es NULL :: Asignar en el inspector");
    if (!_spawner) Log::Error("_spawner es NULL :: Asignar en el inspector");
    EscalarLimites();
    ActivarSpawner();
}

void BounceArea::EscalarLimites() {
    SceneObject* area = _areaJuego.get();
    if (!area) return;
    // The rectangles are where the layout puts them only once it has run.
    if (RenderSystem* render = RenderSystem::Of(engine())) render->Layout(engine());
    const Handle<SceneObject>* limites[] = {&_limiteArriba, &_limiteAbajo, &_limiteIzquierda,
                                            &_limiteDerecha};
    // A rectangle whose name matches no wall is ignored, and a wall without a rectangle stays
    // where it is. Only x and y come from the layout; z is set to 0.
    for (RectTransform* rect : area->GetComponentsInChildren<RectTransform>(true)) {
        const std::string& nombre = rect->object().name();
        if (nombre == "AreaJuego") continue;
        for (const Handle<SceneObject>* limite : limites) {
            SceneObject* pared = limite->get();
            if (!pared || pared->name() != nombre) continue;
            const Vec3 p = rect->object().position();
            pared->setPosition({p.x, p.y, 0});
        }
    }
}

void BounceArea::ActivarSpawner() {
    // An already active spawner is left as it is.
    if (SceneObject* spawner = _spawner.get(); spawner && !spawner->activeSelf())
        spawner->SetActive(true);
}

}  // namespace qm
