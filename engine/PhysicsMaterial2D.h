#pragma once
// Surface response of a collider: friction and bounciness. Where two colliders meet, the
// friction is the geometric mean of theirs and the bounciness the larger of the two, so one
// frictionless, fully bouncy ball keeps its speed against any wall.

namespace qm {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0 keeps nothing of the speed into a wall, 1 keeps all of it
    constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace qm
