#pragma once
// The mystery box that drifts across the castle now and then. RewardedAdsManager shows it,
// launches it from one of four sides and hides it again; the box only flies and notices a tap
// on itself, which it reports to RewardedAdsManager (which pays and hides it).
//
// The box takes its tables and its rigid body when it is created, so the first launch finds
// them ready; its first activation launches nothing by itself.

#include <array>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace qm {

class MisteryBox final : public Component {
public:
    static constexpr float kProfundidad = 100;  // of a screen point turned into the world

    // Start point and velocity (world units per second) of each side: 0 upper left, 1 lower
    // left, 2 upper right, 3 lower right.
    std::array<Vec3, 4> posiciones{};
    std::array<Vec2, 4> velocidad{};
    Handle<Rigidbody2D> _rigidbody2D;

    void Awake() override;
    // A first touch that begins on the box pays it.
    void Update() override;

    // Puts the box at the start point of side `ladoSeleccionado` (0..3) and sets it moving.
    void EstablecerPosicionVeloidad(int ladoSeleccionado);
    // A 2D ray cast; a zero direction tests the point.
    RaycastHit2D DetectarObjetoGolpeado(Vec2 origen, Vec2 direccion);
};

}  // namespace qm
