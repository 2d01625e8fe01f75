#pragma once
// A bubble of the bubble minigame: a dynamic body that gets a random push when it first
// becomes active and again whenever it has all but stopped; the walls and the physics
// materials keep it bouncing. Its first child carries the picture of its kind.

#include "engine/Component.h"

namespace qm {

class Burbuja final : public Component {
public:
    // Bounds of each component of a push.
    float fuerzaMinima = -5;
    float fuerzaMaxima = 5;
    // Slower than this, the bubble is pushed again.
    static constexpr float kVelocidadMinima = 0.1f;

    void Start() override;
    void Update() override;

    // A push of (a, b), each drawn uniformly between fuerzaMinima and fuerzaMaxima.
    void Rebotar();
};

}  // namespace qm
