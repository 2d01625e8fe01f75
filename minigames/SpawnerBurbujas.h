#pragma once
// Deals the bubbles of the bubble minigame: each deal clears what is left of the last one,
// chooses up to three kinds anew and makes one bubble of each kind per cycle, inside the walls,
// at points no other collider covers. Deals grow by one cycle each time, up to eleven.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Templates.h"

namespace qm {

class SpawnerBurbujas final : public Component {
public:
    // The walls: their positions bound the points where bubbles appear.
    Handle<SceneObject> _limiteArriba;
    Handle<SceneObject> _limiteAbajo;
    Handle<SceneObject> _limiteIzquierda;
    Handle<SceneObject> _limiteDerecha;
    // One template per bubble kind; its first child carries the kind's picture.
    std::vector<const Template*> _burbujasSpawnPool;
    // The bubbles of the current deal, in the order they were made.
    std::vector<Handle<SceneObject>> _burbujasSpawneadas;
    int _ciclosSpawn = 0;
    int _cantidadMaximaObjetivos = 11;
    int _cantidadObjetivosActuales = 0;
    // Radius of the free-space test for a new bubble.
    float _radio = 3;
    // Kinds in one deal, and points drawn for one bubble before it takes the last one drawn:
    // a crowded area must not stall the deal.
    static constexpr int kTiposPorCiclo = 3;
    static constexpr int kIntentosMaximos = 40;

    int CantidadObjetivosActuales() const { return _cantidadObjetivosActuales; }
    void setCantidadObjetivosActuales(int n) { _cantidadObjetivosActuales = n; }

    // A new deal, one cycle larger than the last (up to eleven).
    void IniciarCicloSpawn();
    // Makes the deal: `_ciclosSpawn` bubbles of each chosen kind.
    void SpawnearBurbujas();
    // Whether (x, y) lies outside the bounds of every collider within `_radio`.
    bool SePuedeSpawnear(float x, float y) const;
    // Destroys every bubble of the last deal.
    void DestruirBurbujasRestantes();
    void EstablecerBurbujasSpawnPool(std::vector<const Template*> pool) {
        _burbujasSpawnPool = std::move(pool);
    }
    const std::vector<Handle<SceneObject>>& ObtenerBurbujasSpawneadas() const {
        return _burbujasSpawneadas;
    }

private:
    Vec2 PuntoLibre() const;
};

}  // namespace qm
