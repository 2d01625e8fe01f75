#pragma once
// A button: a click (press and release on it, no drag in between) calls its click handlers
// when it is interactable. Handlers can be added, removed and all removed at run time.
//
//   button->onClick().AddListener([this] { AbrirPanel(); });

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qm {

class Button : public Selectable {
public:
    UiEvent<>& onClick() { return onClick_; }
    // Calls the click handlers as a click does (scripts and tests press buttons this way too).
    void Click();
    void OnPointerClick(const PointerEventData& event) override;

private:
    UiEvent<> onClick_;
};

}  // namespace qm
