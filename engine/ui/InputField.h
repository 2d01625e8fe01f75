#pragma once
// A one-line text field. Pressing it selects it; while selected, typed text (keyboard text
// input on the desktop) is appended, Backspace deletes the last character and Return ends
// the edit. Its text shows in its text component, a placeholder when empty. Optionally the
// whole text is selected whenever the field is pressed, as a phone's field does: the first
// typed text then replaces it and Backspace clears it.

#include <string>

#include "engine/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace qm {

class InputField : public Selectable {
public:
    const std::string& text() const { return text_; }
    // Notifies onValueChanged when it changed.
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // 0: no limit (counted in characters).
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit) { limit_ = limit; }
    void setTextComponent(Text* t) { textComponent_ = t; }
    void setPlaceholder(Text* t) { placeholder_ = t; }
    UiEvent<std::string>& onValueChanged() { return onValueChanged_; }
    UiEvent<std::string>& onEndEdit() { return onEndEdit_; }
    // Whether it is the current selection (and so takes the keyboard).
    bool isFocused() const;
    void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
    // Whether the whole text is selected (pressed, nothing typed since).
    bool allSelected() const { return allSelected_; }
    // Shown only while the whole text is selected (a highlight behind the text); optional.
    void setSelectionGraphic(Graphic* g) { selection_ = g; }

    // Keyboard, from the event system while selected.
    void Type(const std::string& utf8);
    void Backspace();
    void Submit();

    void OnPointerDown(const PointerEventData& event) override;
    void Update() override;

private:
    // Notices the field gaining or losing the selection since the last look.
    void FollowFocus();

    std::string text_;
    int limit_ = 0;
    bool selectAllOnFocus_ = false;
    bool hadFocus_ = false;
    bool allSelected_ = false;
    Handle<Text> textComponent_, placeholder_;
    Handle<Graphic> selection_;
    UiEvent<std::string> onValueChanged_, onEndEdit_;
};

}  // namespace qm
