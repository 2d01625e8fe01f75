/*
 * Maps a pointer position to a value and the value back to anchors. Values pass through Clean
 * before they are stored; presses and drags go through setValue, so a change notifies, while
 * setRange and SetValueWithoutNotify stay silent.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace qm {

float Slider::Clean(float v) const {
    if (v != v) v = min_;
    // The limits are sorted because std::clamp needs low <= high and a range may run backwards,
    // such as 10 to 0.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
}

void Slider::setValue(float v) {
    const float old = value_;
    value_ = Clean(v);
    if (value_ != old)
        onValueChanged_.Invoke(
            [this](auto&& call) { engine().GuardCall(this, "onValueChanged", call); }, value_);
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    value_ = Clean(value_);
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0 : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetFromScreen(Vec2 screen) {
    if (!interactable()) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt || rt->size().x <= 0) return;
    const Vec2 l = rt->ScreenToLocal(screen);
    // A point 50 into a width of 200 gives t = 0.25, which is 2.5 in a range of 0..10, or 3 with
    // whole_ set.
    const float t = std::clamp((l.x - rt->rectMin().x) / rt->size().x, 0.0f, 1.0f);
    setValue(min_ + (max_ - min_) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromScreen(e.position);
}
void Slider::OnDrag(const PointerEventData& e) {
    SetFromScreen(e.position);
}

void Slider::ArrangeChildren(RectTransform&) {
    const float t = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        // The fill's right anchor follows the value; with a zero size delta the anchors alone set
        // its size.
        f->SetAnchors({0, 0}, {t, 1});
        f->SetAnchoredPosition({0, 0});
        f->SetSizeDelta({0, 0});
    }
    if (RectTransform* h = handle_.get()) {
        h->SetAnchors({t, 0.5f}, {t, 0.5f});
        h->SetPivot({0.5f, 0.5f});
        h->SetAnchoredPosition({0, 0});
    }
}

}  // namespace qm
