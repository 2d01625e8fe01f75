#pragma once
// A horizontal slider: a value between min and max (optionally whole numbers), set by pressing
// or dragging along it. It sizes its fill rectangle and places its handle to match the value.

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qm {

class Slider : public Selectable, public LayoutController {
public:
    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); notifies when it changed.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on) { whole_ = on; }
    // 0..1 along the slider.
    float normalizedValue() const;
    void setFillRect(RectTransform* r) { fill_ = r; }
    void setHandleRect(RectTransform* r) { handle_ = r; }
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void ArrangeChildren(RectTransform& self) override;

private:
    float Clean(float v) const;
    void SetFromScreen(Vec2 screen);
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
    Handle<RectTransform> fill_, handle_;
    UiEvent<float> onValueChanged_;
};

}  // namespace qm
