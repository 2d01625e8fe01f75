#pragma once
// A falling coin, diamond or flame (its tag says which). It appears on a free column of the
// spawn line, falls at a fixed speed through its kinematic body on every fixed step, and goes
// back to the pool when it reaches the zone below the screen.

#include "engine/Component.h"

namespace qm {

class SceneObject;

class Item final : public Component {
public:
    // Falling speed, world units per second.
    float velocidad = 4;
    // Radius of the free-space test at the spawn point.
    float radio = 0.4f;
    // Columns tried before a spawn is given up: the line may be full of items.
    static constexpr int kIntentosMaximos = 16;

    // Puts the item on a random free column at the height of `spawnPosition`. Call it while
    // the item is inactive. Returns false, leaving the item where it was, when no free
    // column turned up within kIntentosMaximos draws.
    bool CalcularStartPosition(const SceneObject& spawnPosition);
    // Whether the item's position lies inside the bounds of a collider within `radio`.
    bool ExisteOverlapEntreItems() const;

    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace qm
