#pragma once
// A marker that jumps to each new touch and plays its "TapAnimation" state from the start.
// Only the first finger counts, and only in the frame it goes down: a second finger does not
// move the marker, and a finger held down does not replay it.

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class TapAnimation final : public Component {
public:
    static constexpr const char* kEstado = "TapAnimation";

    Handle<Animator> animator;  // the object's own, taken at the first activation
    // Set in the scene: place the marker at the touch's world point (depth 1) instead of on
    // the screen plane.
    bool esDressup = false;

    void Start() override;
    void Update() override;
};

}  // namespace qm
