#pragma once
// A one-line text field. Pressing it selects it; while selected, typed text (keyboard text
// input on the desktop) is appended, Backspace deletes the last character and Return ends
// the edit. Its text shows in its text component, a placeholder when empty.

#include <string>

#include "engine/Handle.h"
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

    // Keyboard, from the event system while selected.
    void Type(const std::string& utf8);
    void Backspace();
    void Submit();

    void Update() override;

private:
    std::string text_;
    int limit_ = 0;
    Handle<Text> textComponent_, placeholder_;
    UiEvent<std::string> onValueChanged_, onEndEdit_;
};

}  // namespace qm
