#pragma once
// The target of the bubble minigame: the picture of the kind the player pops, chosen from the
// bubbles of each new deal.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace qm {

class Image;

class ObjetivoJuego final : public Component {
public:
    Handle<Image> _objetivo;                     // shows the target picture; set in the scene
    std::vector<Handle<SceneObject>> _burbujas;  // the bubbles of the current deal

    // Takes a new deal and picks its target.
    void CambiarObjetivo(const std::vector<Handle<SceneObject>>& burbujasSpawneadas);
    // A bubble of the deal at random: the picture of its first child becomes the target.
    void EstablecerObjetivo();
};

}  // namespace qm
