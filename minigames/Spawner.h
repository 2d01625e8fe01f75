#pragma once
// Drops coins, flames and diamonds from the spawn line: three timed sequences that take an
// item from the pool, place it on a free column and let it fall. Coins and flames come faster
// during the game, diamonds slower, each sequence with a random wait around its base period.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace qm {

class ObjectPool;

class Spawner final : public Component {
public:
    // The base period of each sequence, in seconds; they change during the game.
    float coinSpawnTime = 2;
    float flameSpawnTime = 2;
    float diamondSpawnTime = 2.5f;
    // While false, a sequence ends at its next step.
    bool spawn = true;
    // The objects tagged "SpawnPosition" (the height items appear at) and "DespawnPosition"
    // (the trigger zone below the screen), found when the spawner is created.
    Handle<SceneObject> spawnPosition;
    Handle<SceneObject> despawnPosition;

    bool Spawn() const { return spawn; }

    void Awake() override;

    // Starts the three sequences.
    void EmpezarSpawn();
    // Stops them and sends every item back to the pool.
    void DetenerSpawn();

private:
    // One kind's sequence: after `primera` seconds, a step each period. A step drops an item
    // taken by `tomar`, moves the base period `periodo` by `cambio` while it has not yet
    // reached `limite`, and waits between the base period and `extra` seconds more.
    using Tomar = SceneObject* (ObjectPool::*)() const;
    Routine Rutina(double primera, Tomar tomar, float& periodo, float cambio, float limite,
                   float extra);
    // Places a pooled item on a free column and lets it fall; an empty pool or no free column
    // skips this spawn.
    void Soltar(SceneObject* item);

    RoutineId monedas_{}, llamas_{}, diamantes_{};
};

}  // namespace qm
