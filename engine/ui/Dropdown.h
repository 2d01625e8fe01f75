#pragma once
// A dropdown: a list of option texts and the chosen index. Pressing it opens the list on top
// of its canvas (with a blocker behind it that closes it); picking an option sets the value
// and notifies. SetValueWithoutNotify changes the value without calling the handlers. The open
// list is a root-canvas object named like the dropdown, its options "Option_0", "Option_1"...

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace qm {

class Dropdown : public Selectable {
public:
    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    int value() const { return value_; }
    // Clamped to the options; notifies when it changed.
    void setValue(int v);
    void SetValueWithoutNotify(int v);
    void setCaptionText(Text* t) { caption_ = t; }
    UiEvent<int>& onValueChanged() { return onValueChanged_; }

    bool expanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData& event) override;
    void Update() override;
    void OnDisable() override;

private:
    int Clamp(int v) const;
    std::vector<std::string> options_;
    int value_ = 0;
    Handle<Text> caption_;
    Handle<SceneObject> list_, blocker_;
    UiEvent<int> onValueChanged_;
};

}  // namespace qm
