#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/PointerEventData.h"
#include "engine/SceneObject.h"

namespace qm {

void ScrollView::setContent(RectTransform* content) {
    content_ = content;
    if (content) content->SetPivot({0, 1});
    pending_ = true;
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    normalized_ = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
    pending_ = true;
}

void ScrollView::OnDrag(const PointerEventData& e) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Screen pixels to the viewport's units; screen y grows down.
    const Vec2 d = rt->localToScreen().Inverse().ApplyVector(e.delta);
    dragPending_ += Vec2{horizontal_ ? d.x : 0, vertical_ ? d.y : 0};
}

void ScrollView::ArrangeChildren(RectTransform& self) {
    self.setClipChildren(true);
}

bool ScrollView::AfterChildren(RectTransform& self) {
    RectTransform* c = content_.get();
    if (!c || !c->laidOut()) return false;
    // The content's top-left corner relative to the viewport's top-left corner.
    const Vec2 view = self.size(), size = c->size();
    const float rangeX = std::max(0.0f, size.x - view.x), rangeY = std::max(0.0f, size.y - view.y);
    const Vec2 viewTopLeft{self.rectMin().x, self.rectMin().y + view.y};
    const Vec3 local = c->object().localPosition();  // the content's pivot = its top left
    Vec2 offset{local.x - viewTopLeft.x, local.y - viewTopLeft.y};
    if (pending_) {
        offset = {-rangeX * normalized_.x, rangeY * (1 - normalized_.y)};
        pending_ = false;
    }
    offset += dragPending_;
    dragPending_ = {};
    offset.x = std::clamp(offset.x, -rangeX, 0.0f);
    offset.y = std::clamp(offset.y, 0.0f, rangeY);
    normalized_ = {rangeX > 0 ? -offset.x / rangeX : 0, rangeY > 0 ? 1 - offset.y / rangeY : 1};
    const Vec2 target{viewTopLeft.x + offset.x, viewTopLeft.y + offset.y};
    if (std::fabs(target.x - local.x) < 1e-3f && std::fabs(target.y - local.y) < 1e-3f)
        return false;
    // Move by the difference through the anchored position (anchors stay as the scene set).
    c->SetAnchoredPosition(c->anchoredPosition() + (target - local.xy()));
    return true;
}

}  // namespace qm
