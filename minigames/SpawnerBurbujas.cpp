/*
 * Builds a deal of bubbles as children of the spawner's object. IniciarCicloSpawn raises the cycle
 * count, destroys the old children and then deals, in that order, so the new bubbles are not swept
 * away with the old. For each bubble PuntoLibre draws points and SePuedeSpawnear accepts or
 * refuses them.
 */
#include "minigames/SpawnerBurbujas.h"

#include <string>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"

namespace qm {

void SpawnerBurbujas::IniciarCicloSpawn() {
    // The count rises before the deal, so from 0 the first deal has one cycle; at the maximum it
    // stays there.
    if (_ciclosSpawn < _cantidadMaximaObjetivos) ++_ciclosSpawn;
    DestruirBurbujasRestantes();
    SpawnearBurbujas();
}

void SpawnerBurbujas::DestruirBurbujasRestantes() {
    // Walks the children, not the stored handles; a child with the spawner's own name is left
    // alone.
    for (const auto& hijo : object().children())
        if (hijo->name() != object().name() && !hijo->destroyed()) engine().Destroy(hijo.get());
}

void SpawnerBurbujas::SpawnearBurbujas() {
    // The kinds are drawn from a copy: the pool itself stays whole for the deals to come.
    std::vector<const Template*> restantes = _burbujasSpawnPool;
    std::vector<const Template*> elegidas;
    // A drawn kind leaves the copy, so no pool entry is picked twice; a pool of two gives two
    // kinds.
    while (static_cast<int>(elegidas.size()) < kTiposPorCiclo && !restantes.empty()) {
        const int i = engine().random().Range(0, static_cast<int>(restantes.size()));
        elegidas.push_back(restantes[i]);
        restantes.erase(restantes.begin() + i);
    }
    std::vector<Handle<SceneObject>> trato;
    for (int ciclo = 0; ciclo < _ciclosSpawn; ++ciclo) {
        for (const Template* plantilla : elegidas) {
            if (!plantilla) continue;
            const Vec2 p = PuntoLibre();
            SceneObject* burbuja = engine().Instantiate(*plantilla, &object(), Vec3{p.x, p.y, 0});
            if (!burbuja) continue;
            burbuja->setLocalRotation(0);
            // "Bubble_fish_2": the kind and the cycle, so scripts can tap a right or wrong one.
            burbuja->setName(plantilla->name + "_" + std::to_string(ciclo));
            trato.push_back(burbuja);
        }
        // One target per cycle, not per bubble: three cycles of three kinds make nine bubbles but
        // add 3.
        ++_cantidadObjetivosActuales;
    }
    _burbujasSpawneadas = std::move(trato);
}

Vec2 SpawnerBurbujas::PuntoLibre() const {
    const SceneObject* izquierda = _limiteIzquierda.get();
    const SceneObject* derecha = _limiteDerecha.get();
    const SceneObject* abajo = _limiteAbajo.get();
    const SceneObject* arriba = _limiteArriba.get();
    // A missing wall counts as 0 on its axis.
    const float x0 = izquierda ? izquierda->position().x : 0;
    const float x1 = derecha ? derecha->position().x : 0;
    const float y0 = abajo ? abajo->position().y : 0;
    const float y1 = arriba ? arriba->position().y : 0;
    Random& azar = engine().random();
    Vec2 p;
    for (int intento = 0; intento < kIntentosMaximos; ++intento) {
        p = {azar.Range(x0, x1), azar.Range(y0, y1)};
        if (SePuedeSpawnear(p.x, p.y)) break;
    }
    return p;
}

bool SpawnerBurbujas::SePuedeSpawnear(float x, float y) const {
    Physics2D* fisica = Physics2D::Of(engine());
    if (!fisica) return true;
    // The circle only gathers candidates; one of them refuses the point only if its bounds contain
    // it.
    for (const Collider2D* c : fisica->OverlapCircleAll({x, y}, _radio))
        if (c->bounds().Contains({x, y})) return false;
    return true;
}

}  // namespace qm
