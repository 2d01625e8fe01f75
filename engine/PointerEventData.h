#pragma once
// What the UI event system tells a component about a pointer (a touch or the mouse).

#include "engine/Handle.h"
#include "engine/Math.h"

namespace qm {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin top left, y down
    Vec2 delta;          // since the previous event of this pointer
    Vec2 pressPosition;  // where the pointer went down
    // The object pressed (topmost raycast target) and the one being dragged, if any.
    SceneObject* pressedObject = nullptr;
    SceneObject* dragObject = nullptr;
};

}  // namespace qm
