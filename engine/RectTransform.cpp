#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace qm {

// A setter always takes effect at the next layout (it wins over a move of the transform made
// in the same frame), so after such a move it marks the object even when the value is the
// same.
void RectTransform::Changed() {
    explicitPosition_ = true;
    explicitLocal_ = object().localPosition();
    object().MarkLayoutDirty();
}

// Nothing moved the object or gave it a new parent since its last layout: a setter that keeps
// its value has no move to win over and changes nothing (so a layout helper placing its cells
// where they are, every layout, leaves them unmarked).
bool RectTransform::Unmoved() const {
    const SceneObject& o = object();
    return laidOut_ && o.localPosition() == written_ && o.parent() == writtenParent_;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_ && Unmoved()) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot == pivot_ && Unmoved()) return;
    pivot_ = pivot;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vec2 position) {
    if (position == anchoredPosition_ && Unmoved()) return;
    anchoredPosition_ = position;
    Changed();
}
void RectTransform::SetSizeDelta(Vec2 size) {
    if (size == sizeDelta_) return;
    sizeDelta_ = size;
    object().MarkLayoutDirty();
}

void RectTransform::setClipChildren(bool clip) {
    if (clip == clipChildren_) return;
    clipChildren_ = clip;
    object().MarkLayoutDirty();  // the clip of every item below changes
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({-2 * inset, -2 * inset});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    SetAnchors(anchor, anchor);
    SetPivot(anchor);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

void RectTransform::Layout(Vec2 parentMin, Vec2 parentSize, const Affine& parentToScreen) {
    SceneObject& o = object();
    inMin_ = parentMin;
    inSize_ = parentSize;
    inToScreen_ = parentToScreen;
    const Vec2 aMin{parentMin.x + parentSize.x * anchorMin_.x,
                    parentMin.y + parentSize.y * anchorMin_.y};
    const Vec2 aMax{parentMin.x + parentSize.x * anchorMax_.x,
                    parentMin.y + parentSize.y * anchorMax_.y};
    size_ = {aMax.x - aMin.x + sizeDelta_.x, aMax.y - aMin.y + sizeDelta_.y};
    const Vec2 reference{aMin.x + (aMax.x - aMin.x) * pivot_.x,
                         aMin.y + (aMax.y - aMin.y) * pivot_.y};
    Vec3 local = o.localPosition();
    // Someone moved the object (or gave it a new parent) since the last layout and since the
    // rectangle was last set in code: keep the move. (An object built inactive and moved before
    // its first layout keeps that move too.)
    const bool moved = !Unmoved();
    if (moved && (!explicitPosition_ || local != explicitLocal_)) {
        if (laidOut_ || local != Vec3{}) anchoredPosition_ = local.xy() - reference;
    }
    explicitPosition_ = false;
    const Vec2 p = reference + anchoredPosition_;
    local = {p.x, p.y, local.z};
    o.setLocalPosition(local);
    written_ = local;
    writtenParent_ = o.parent();
    laidOut_ = true;
    const Vec3 s = o.localScale();
    toScreen_ = parentToScreen * Affine::Translate(p) * Affine::Rotate(o.localRotation()) *
                Affine::Scale({s.x, s.y});
}

void RectTransform::SetCanvasRect(Vec2 size, const Affine& toScreen) {
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {};
    sizeDelta_ = size_ = size;
    toScreen_ = toScreen;
    laidOut_ = true;
}

ScreenRect RectTransform::screenRect() const {
    const Vec2 m = rectMin();
    const Vec2 corners[4] = {toScreen_.Apply(m), toScreen_.Apply({m.x + size_.x, m.y}),
                             toScreen_.Apply({m.x, m.y + size_.y}),
                             toScreen_.Apply({m.x + size_.x, m.y + size_.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    if (toScreen_.Determinant() == 0) return false;
    const Vec2 l = ScreenToLocal(screen);
    const Vec2 m = rectMin();
    return l.x >= m.x && l.y >= m.y && l.x < m.x + size_.x && l.y < m.y + size_.y;
}

}  // namespace qm
