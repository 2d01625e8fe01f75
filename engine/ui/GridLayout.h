#pragma once
// Places the active children of its object in a grid from the top left: cells of a fixed
// size with spacing and padding, row by row. The number of columns is as many as fit, or a
// fixed count that can be changed at run time. Optionally the object grows to the height of
// its rows or to the width of its columns (a scroll view's content).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/LayoutController.h"

namespace qm {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public Component, public LayoutController {
public:
    Vec2 cellSize() const { return cell_; }
    void setCellSize(Vec2 s) { cell_ = s; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) { spacing_ = s; }
    const Padding& padding() const { return padding_; }
    void setPadding(Padding p) { padding_ = p; }
    // 0: as many columns as fit the width.
    int fixedColumnCount() const { return columns_; }
    void setFixedColumnCount(int n) { columns_ = n < 0 ? 0 : n; }
    // Centre the grid horizontally instead of starting at the left.
    void setCentered(bool c) { centered_ = c; }
    void setFitHeight(bool fit) { fitHeight_ = fit; }
    // Grows the object to the width of the columns its cells fill (a horizontal strip).
    void setFitWidth(bool fit) { fitWidth_ = fit; }

    // Columns the last layout used, and the local cell position of child number `index`.
    int columnCount() const { return usedColumns_; }

    void ArrangeChildren(RectTransform& self) override;

private:
    Vec2 cell_{100, 100}, spacing_{0, 0};
    Padding padding_;
    int columns_ = 0;
    bool centered_ = false;
    bool fitHeight_ = false;
    bool fitWidth_ = false;
    int usedColumns_ = 1;
};

}  // namespace qm
