/*
 * Start and Update both go through Rebotar, which does nothing for an object without a rigid body.
 */
#include "minigames/Burbuja.h"

#include "engine/Engine.h"
#include "engine/Rigidbody2D.h"

namespace qm {

void Burbuja::Start() {
    Rebotar();
}

void Burbuja::Update() {
    const Rigidbody2D* cuerpo = GetComponent<Rigidbody2D>();
    // A body out of the simulation is left alone, since a push could not get it moving.
    if (cuerpo && cuerpo->simulated() && cuerpo->velocity().Length() < kVelocidadMinima) Rebotar();
}

void Burbuja::Rebotar() {
    Rigidbody2D* cuerpo = GetComponent<Rigidbody2D>();
    if (!cuerpo) return;
    Random& azar = engine().random();
    const float a = azar.Range(fuerzaMinima, fuerzaMaxima);
    const float b = azar.Range(fuerzaMinima, fuerzaMaxima);
    cuerpo->AddForce({a, b}, ForceMode2D::Impulse);
}

}  // namespace qm
