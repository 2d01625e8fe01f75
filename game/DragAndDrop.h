#pragma once
// On every placed cat: while it is dragged it follows the finger.

#include "engine/Component.h"

namespace qm {

class DragAndDrop final : public Component {
public:
    // The depth of the dragged cat in front of the camera.
    static constexpr float kProfundidad = 100;

    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEventData& event) override;
};

}  // namespace qm
