/*
 * Edits a string at its end and shows it through other components. Type and Backspace go through
 * setText, which trims to the limit and notifies; Update then copies the result to the text,
 * highlight and placeholder. FollowFocus polls the event system for focus and compares it with the
 * last look.
 */
#include "engine/ui/InputField.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/FontLibrary.h"
#include "engine/SceneObject.h"

namespace qm {

bool InputField::isFocused() const {
    EventSystem* es = EventSystem::Of(engine());
    return es && es->currentSelectedObject() == &object();
}

void InputField::SetTextWithoutNotify(std::string text) {
    if (limit_ > 0) {
        // Counts and cuts by code point, so a multi-byte character is not split.
        auto cps = DecodeUtf8(text);
        if (static_cast<int>(cps.size()) > limit_) {
            std::string cut;
            for (int i = 0; i < limit_; ++i) AppendUtf8(cut, cps[i]);
            text = cut;
        }
    }
    text_ = std::move(text);
}

void InputField::setText(std::string text) {
    const std::string old = text_;
    SetTextWithoutNotify(std::move(text));
    // Compared after trimming: at a limit of 3, adding d to abc leaves abc and notifies nobody.
    if (text_ != old)
        onValueChanged_.Invoke(
            [this](auto&& call) { engine().GuardCall(this, "onValueChanged", call); }, text_);
}

void InputField::FollowFocus() {
    const bool focused = isFocused();
    // Selects only on the step from unfocused to focused, so a selection that typing cleared
    // doesn't come back on the next look.
    if (focused && !hadFocus_) allSelected_ = selectAllOnFocus_ && !text_.empty();
    if (!focused) allSelected_ = false;
    hadFocus_ = focused;
}

void InputField::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // Pressed again while it already has the keyboard, it selects its text again.
    if (selectAllOnFocus_ && interactable()) {
        allSelected_ = !text_.empty();
        hadFocus_ = true;
    }
}

void InputField::Type(const std::string& utf8) {
    if (!interactable() || utf8.empty()) return;
    // If text arrives before Update has seen the new focus, this look makes it replace the
    // selected text instead of being appended.
    FollowFocus();
    if (allSelected_) {
        allSelected_ = false;
        setText(utf8);
        return;
    }
    setText(text_ + utf8);
}

void InputField::Backspace() {
    if (!interactable()) return;
    FollowFocus();
    if (allSelected_) {
        allSelected_ = false;
        setText("");
        return;
    }
    if (text_.empty()) return;
    auto cps = DecodeUtf8(text_);
    cps.pop_back();
    std::string s;
    for (uint32_t cp : cps) AppendUtf8(s, cp);
    setText(s);
}

void InputField::Submit() {
    // Handlers run before the field gives up its focus; focus is read again after them, so a
    // selection they moved elsewhere stays.
    onEndEdit_.Invoke([this](auto&& call) { engine().GuardCall(this, "onEndEdit", call); }, text_);
    if (EventSystem* es = EventSystem::Of(engine()); es && isFocused()) es->SetSelected(nullptr);
}

void InputField::Update() {
    Selectable::Update();
    FollowFocus();
    const bool focused = isFocused();
    if (Graphic* g = selection_.get()) g->setEnabled(allSelected_);
    // The cursor bar is only displayed and doesn't enter text_.
    if (Text* t = textComponent_.get()) t->setText(focused ? text_ + "|" : text_);
    if (Text* p = placeholder_.get()) p->setEnabled(text_.empty() && !focused);
}

}  // namespace qm
