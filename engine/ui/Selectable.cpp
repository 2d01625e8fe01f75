/*
 * Keeps a pressed flag from pointer events and turns it, with the interactable flag, into a tint
 * on each Update.
 */
#include "engine/ui/Selectable.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace qm {

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return GetComponent<Image>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}
void Selectable::OnDisable() {
    // A release may not arrive while disabled, so the press and its tint are dropped here.
    pressed_ = false;
    if (Graphic* g = targetGraphic()) g->setTint(normal_);
}

void Selectable::Update() {
    if (Graphic* g = targetGraphic())
        g->setTint(!interactable_ ? disabled_ : pressed_ ? pressedColor_ : normal_);
}

}  // namespace qm
