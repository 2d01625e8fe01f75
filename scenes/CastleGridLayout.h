#pragma once
// Lays the castle slots out as a castle: rows of four from the bottom up, with the last four
// slots always forming the top row, because those are the ones that carry the castle
// ornaments. A short row (when the slot count is not a multiple of four) sits at the bottom,
// centred.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/LayoutController.h"

namespace qm {

class CastleGridLayout final : public Component, public LayoutController {
public:
    static constexpr int kColumnas = 4;

    Vec2 cellSize{246, 280};
    Vec2 spacing{12, 12};

    // The row (0 = bottom) and column of slot `index` among `count` slots.
    static void CellOf(int index, int count, int& row, int& column);

    void ArrangeChildren(RectTransform& self) override;
};

}  // namespace qm
