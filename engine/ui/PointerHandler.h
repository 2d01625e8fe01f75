#pragma once
// Press, release and click of a pointer, for components that take them (buttons, sliders,
// input fields, game components). The event system sends them to the nearest object, from
// the topmost raycast target up through its ancestors, that has an enabled PointerHandler.

#include "engine/PointerEventData.h"

namespace qm {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) {}
    virtual void OnPointerUp(const PointerEventData& event) {}
    // Press and release on the same handler, without a drag in between.
    virtual void OnPointerClick(const PointerEventData& event) {}
};

}  // namespace qm
