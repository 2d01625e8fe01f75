#pragma once
// A scroll view: its own rectangle is the viewport (children are clipped to it); the content
// rectangle (a child, pivot at its top left) moves inside it when dragged. The normalised
// position is 0..1 on each axis: x 0 = left edge shown, y 1 = top shown.

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutController.h"

namespace qm {

class ScrollView : public Component, public LayoutController {
public:
    RectTransform* content() const { return content_.get(); }
    // Gives the content a top-left pivot.
    void setContent(RectTransform* content);
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void setDirections(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    Vec2 normalizedPosition() const { return normalized_; }
    // Applied at the next layout (content and viewport sizes known then).
    void setNormalizedPosition(Vec2 p);
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalized_.x, y}); }

    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEventData& event) override;
    void ArrangeChildren(RectTransform& self) override;
    bool AfterChildren(RectTransform& self) override;

private:
    Handle<RectTransform> content_;
    bool horizontal_ = false, vertical_ = true;
    Vec2 normalized_{0, 1};
    bool pending_ = true;
    Vec2 dragPending_{};
};

}  // namespace qm
