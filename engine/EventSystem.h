#pragma once
// Turns the frame's pointer and key events into UI events. A press goes to the topmost raycast
// target under the pointer (ray cast from the top of the draw order); press, release and click
// go to the nearest object from there up that has a PointerHandler (a Button, ...). A click is
// a press and release on the same handler without a drag. Moving further than the drag
// threshold starts a drag on the nearest object from the pressed one up with a component that
// HandlesDrag(): every component of that object gets OnBeginDrag, OnDrag for each move and
// OnEndDrag. One drag at a time: while one pointer drags, another pointer's moves start none,
// and only the dragging pointer moves or ends its drag. Pressing a selectable makes it the current
// selection (pressing anything else clears it); the selected input field takes typed text.

#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/PointerEventData.h"

namespace qm {

class Component;
class Graphic;

class EventSystem final : public EngineSystem {
public:
    // A drag starts once the pointer moved this far, in reference units (scaled to the screen).
    static constexpr float kDragThreshold = 12;

    static EventSystem* Of(Engine& engine);

    SceneObject* currentSelectedObject() const { return selected_.get(); }
    void SetSelected(SceneObject* object) { selected_ = object; }
    // Whether a pointer (a given one, or any; else the mouse) is over a raycast target.
    bool IsPointerOverUI(int pointerId = -1) const;
    // The topmost raycast target's object under a screen point, or nullptr.
    SceneObject* RaycastTop(Vec2 screen) const;
    // The object being dragged by a pointer, if any.
    SceneObject* dragObject(int pointerId = 0) const;

    void BeginFrame(Engine& engine) override;

private:
    struct Pointer {
        int id = 0;
        Vec2 press, last;
        Handle<SceneObject> pressed;
        Handle<Component> handler;
        Handle<SceneObject> dragCandidate, dragging;
    };
    Pointer* Find(int id);
    void Down(Engine& e, const PointerEvent& ev);
    void Move(Engine& e, const PointerEvent& ev);
    void Up(Engine& e, const PointerEvent& ev, bool cancelled);
    void SendDrag(Engine& e, SceneObject& target, int kind, const PointerEventData& data);
    PointerEventData Data(const Pointer& p, Vec2 position, Vec2 delta) const;

    Engine* engine_ = nullptr;
    std::vector<Pointer> pointers_;
    Handle<SceneObject> selected_;
};

}  // namespace qm
