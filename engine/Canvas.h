#pragma once
// Marks a root object as a UI canvas: its rectangle is the portrait reference 1080 x 1920,
// scaled onto the camera's letterboxed viewport. The render system keeps the canvas object's
// transform on the camera's view (position = camera position, scale = world units per
// reference unit), so UI objects have world positions that line up with what is drawn.
// Canvases draw in order of sortOrder, then hierarchy order; later ones on top.

#include "engine/Component.h"

namespace qm {

class Canvas final : public Component {
public:
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

private:
    int sortOrder_ = 0;
};

template <>
struct ComponentKind<Canvas> {
    static constexpr uint32_t bit = kKindCanvas;
};

}  // namespace qm
