#pragma once
// Puts the bubble minigame's four walls where the screen layout says the play area ends, so
// the walls follow the layout on any screen, then wakes the spawner, which stays inactive
// until the walls stand.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace qm {

class BounceArea final : public Component {
public:
    // The walls, set in the scene.
    Handle<SceneObject> _limiteArriba;
    Handle<SceneObject> _limiteAbajo;
    Handle<SceneObject> _limiteIzquierda;
    Handle<SceneObject> _limiteDerecha;
    // The layout whose child rectangles, named after the walls, mark where the walls belong;
    // its own rectangle is named "AreaJuego".
    Handle<SceneObject> _areaJuego;
    Handle<SceneObject> _spawner;

    void Start() override;

    // Moves each wall to the world position of the rectangle of its name.
    void EscalarLimites();
    void ActivarSpawner();
};

}  // namespace qm
