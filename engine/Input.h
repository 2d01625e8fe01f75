#pragma once
// Touches and keys of the current frame. The window (and play scripts, and tests) feed raw
// events in; they take effect at the start of the next frame. On the desktop the left mouse
// button is touch 0; real touch events keep their finger ids (from 1).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace qm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin top left, y down
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int id = 0;
    Vec2 position;
};

class Input final : public EngineSystem {
public:
    static Input* Of(Engine& engine);

    // --- feeding ---
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    void PointerCancel(int id);
    // Key names as SDL spells them ("Escape", "Return", "Backspace", "A").
    void KeyDown(std::string name);
    void TextInput(std::string utf8);
    // Where the mouse is when no button is down (for "is the pointer over the UI").
    void PointerHover(Vec2 position) { hover_ = position; }

    // --- this frame ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index` (0 .. touchCount()-1), in the order the fingers went down.
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKeyDown(std::string_view name) const;
    // Escape (or the phone's back button) was pressed this frame.
    bool escapePressed() const { return GetKeyDown("Escape"); }
    const std::string& textInput() const { return text_; }
    const std::vector<std::string>& keysDown() const { return keys_; }
    // The pointer events of this frame in the order they came.
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }
    Vec2 pointerPosition() const { return hover_; }

    void BeginFrame(Engine& engine) override;

private:
    std::vector<PointerEvent> queuedPointers_, events_;
    std::vector<std::string> queuedKeys_, keys_;
    std::string queuedText_, text_;
    std::vector<Touch> touches_;
    Vec2 hover_{};
};

}  // namespace qm
