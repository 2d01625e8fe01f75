/*
 * Runs click handlers through the engine's GuardCall, and only while the button is interactable,
 * active and enabled.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"

namespace qm {

void Button::Click() {
    if (!interactable() || !isActiveAndEnabled()) return;
    onClick_.Invoke([this](auto&& call) { engine().GuardCall(this, "onClick", call); });
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

}  // namespace qm
