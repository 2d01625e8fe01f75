#pragma once
// A component that places its object's children (a grid) or its content (a scroll view)
// during layout. The render system calls ArrangeChildren after the object's own rectangle is
// known and before its children are laid out, and AfterChildren once they are; returning true
// from AfterChildren lays the children out again.

#include "engine/Component.h"

namespace qm {

class RectTransform;

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ArrangeChildren(RectTransform& self) {}
    virtual bool AfterChildren(RectTransform& self) { return false; }
};

template <>
struct ComponentKind<LayoutController> {
    static constexpr uint32_t bit = kKindLayoutController;
};

}  // namespace qm
