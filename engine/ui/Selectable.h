#pragma once
// Base of the widgets the player presses (Button, Slider, InputField, Dropdown): whether it
// is interactable, and the tint of its target graphic (by default the Image on its object) for
// the normal, pressed and disabled states. Pressing one makes it the event system's current
// selection.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace qm {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // The graphic tinted by state; nullptr: the Image on this object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { target_ = g; }
    void setColors(Color normal, Color pressed, Color disabled) {
        normal_ = normal;
        pressedColor_ = pressed;
        disabled_ = disabled;
    }
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void Update() override;
    void OnDisable() override;

private:
    Handle<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
    Color normal_ = Color::White();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace qm
