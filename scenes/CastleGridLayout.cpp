/*
 * Places the active children in rows of four, filled from the last slot backwards so that a
 * shortfall lands in the bottom row; CellOf picks the cell and ArrangeChildren turns it into a
 * position.
 */
#include "scenes/CastleGridLayout.h"

#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace qm {

void CastleGridLayout::CellOf(int index, int count, int& row, int& column) {
    // Counted from the end: the last four are the top row.
    const int fromEnd = count - 1 - index;
    // Rounded up. With 10 slots there are 3 rows: slot 9 gets row 2, column 3, and slot 0 gets row
    // 0, column 0, its rowStart of -2 counting as 0.
    const int rows = (count + kColumnas - 1) / kColumnas;
    const int rowFromTop = fromEnd / kColumnas;
    row = rows - 1 - rowFromTop;
    const int rowStart = count - (rowFromTop + 1) * kColumnas;  // may be negative: short row
    column = index - (rowStart < 0 ? 0 : rowStart);
}

void CastleGridLayout::ArrangeChildren(RectTransform& self) {
    std::vector<RectTransform*> cells;
    for (auto& child : object().children())
        if (child->activeSelf() && !child->destroyed())
            if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    const int n = static_cast<int>(cells.size());
    const float width = self.size().x;
    for (int i = 0; i < n; ++i) {
        int row = 0, column = 0;
        CellOf(i, n, row, column);
        // With 10 slots the bottom row holds 2 and, at the default sizes, is 504 wide.
        const int inRow = row == 0 && n % kColumnas != 0 ? n % kColumnas : kColumnas;
        const float rowWidth = inRow * cellSize.x + (inRow - 1) * spacing.x;
        const float left = (width - rowWidth) / 2;
        RectTransform* c = cells[i];
        const Vec2 pivot = c->pivot();
        c->SetAnchors({0, 0}, {0, 0});
        c->SetSizeDelta(cellSize);
        c->SetAnchoredPosition({left + column * (cellSize.x + spacing.x) + cellSize.x * pivot.x,
                                row * (cellSize.y + spacing.y) + cellSize.y * pivot.y});
    }
}

}  // namespace qm
