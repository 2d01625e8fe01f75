/*
 * Lays cells out by writing each child's anchors, size and anchored position, then may resize the
 * object itself. The column count comes first, since the cell places and both fitted sizes rest on
 * it. Inactive or destroyed children take no cell, so later ones move up.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace qm {

void GridLayout::ArrangeChildren(RectTransform& self) {
    std::vector<RectTransform*> cells;
    for (auto& child : object().children())
        if (child->activeSelf() && !child->destroyed())
            if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    const Vec2 size = self.size();
    int cols = columns_;
    // n columns need only n - 1 gaps, so one spacing is added to the width: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small addend keeps float rounding from losing a
    // column.
    if (cols <= 0) {
        const float inner = size.x - padding_.left - padding_.right + spacing_.x;
        cols = std::max(1, static_cast<int>(std::floor(inner / (cell_.x + spacing_.x) + 1e-4f)));
    }
    usedColumns_ = cols;
    const int n = static_cast<int>(cells.size());
    const int usedCols = std::min(cols, std::max(1, n));
    float left = padding_.left;
    if (centered_) {
        const float width = usedCols * cell_.x + (usedCols - 1) * spacing_.x;
        left = (size.x - width) / 2;
    }
    for (int i = 0; i < n; ++i) {
        RectTransform* c = cells[i];
        const int col = i % cols, row = i / cols;
        const Vec2 pivot = c->pivot();
        c->SetAnchors({0, 1}, {0, 1});
        c->SetSizeDelta(cell_);
        // The anchors sit at the top left and y grows up, hence the minus; the pivot terms put the
        // cell's corner, not its pivot, on the grid.
        c->SetAnchoredPosition(
            {left + col * (cell_.x + spacing_.x) + cell_.x * pivot.x,
             -(padding_.top + row * (cell_.y + spacing_.y) + cell_.y * (1 - pivot.y))});
    }
    if (fitHeight_) {
        // Rounds up: 7 cells in 3 columns make 3 rows.
        const int rows = (n + cols - 1) / cols;
        const float height =
            padding_.top + padding_.bottom + rows * cell_.y + std::max(0, rows - 1) * spacing_.y;
        const float span = size.y - self.sizeDelta().y;  // part of the height from the anchors
        self.SetSizeDelta({self.sizeDelta().x, height - span});
    }
    if (fitWidth_) {
        // Only the columns that hold a cell count, so a large fixed count leaves no gap.
        const int filled = std::min(cols, n);
        const float width = padding_.left + padding_.right + filled * cell_.x +
                            std::max(0, filled - 1) * spacing_.x;
        const float span = size.x - self.sizeDelta().x;
        self.SetSizeDelta({width - span, self.sizeDelta().y});
    }
}

}  // namespace qm
