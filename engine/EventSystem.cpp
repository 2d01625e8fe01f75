/*
 * Routes each frame's pointer events to UI components and then its keys to the selected input
 * field. BeginFrame goes through the events in order: Down raycasts once and records the pressed
 * object, its handler and its drag candidate, and Move and Up work from that record in pointers_
 * until Up removes it. Records hold handles rather than raw pointers, because the callbacks run
 * through GuardCall may destroy objects. The const queries need the engine_ that BeginFrame
 * stores, so before the first frame they find nothing.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/RenderSystem.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace qm {

namespace {

// Within one object the first enabled handler in component order wins, and parents are tried after
// that. A null start, from a press that hit nothing, gives nullptr.
Component* HandlerFrom(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (!c->destroyed() && c->enabled() && dynamic_cast<PointerHandler*>(c.get()))
                return c.get();
    return nullptr;
}

SceneObject* DragTargetFrom(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (!c->destroyed() && c->enabled() && c->HandlesDrag()) return o;
    return nullptr;
}

// A disabled Selectable is passed over in favour of one higher up, but a non-interactable one ends
// the search, and Down then clears the selection.
Selectable* SelectableFrom(SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled()) return s;
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::Of(Engine& engine) {
    return engine.GetSystem<EventSystem>();
}

SceneObject* EventSystem::RaycastTop(Vec2 screen) const {
    if (!engine_) return nullptr;
    RenderSystem* rs = RenderSystem::Of(*engine_);
    if (!rs) return nullptr;
    auto hits = rs->RaycastAll(screen);
    return hits.empty() ? nullptr : &hits.front()->object();
}

// A negative id matches every held pointer. Pointers are tracked from press to release, so
// hovering is answered from the input's pointer position, for negative ids and id 0; an untracked
// id 3 gives false.
bool EventSystem::IsPointerOverUI(int pointerId) const {
    for (const Pointer& p : pointers_)
        if ((pointerId < 0 || p.id == pointerId) && RaycastTop(p.last)) return true;
    if (pointerId >= 0 && pointerId != 0) return false;
    if (!engine_) return false;
    Input* in = Input::Of(*engine_);
    return in && RaycastTop(in->pointerPosition());
}

SceneObject* EventSystem::dragObject(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.dragging.get();
    return nullptr;
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerEventData EventSystem::Data(const Pointer& p, Vec2 position, Vec2 delta) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = position;
    d.delta = delta;
    d.pressPosition = p.press;
    d.pressedObject = p.pressed.get();
    d.dragObject = p.dragging.get();
    return d;
}

void EventSystem::SendDrag(Engine& e, SceneObject& target, int kind, const PointerEventData& data) {
    // The handles are collected first, since a callback may add or remove components and so upset
    // a loop over the live list.
    std::vector<Handle<Component>> components;
    for (auto& c : target.components()) components.push_back(c.get());
    static const char* kNames[] = {"OnBeginDrag", "OnDrag", "OnEndDrag"};
    for (auto& h : components) {
        Component* c = h.get();
        if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
        e.GuardCall(c, kNames[kind], [&] {
            if (kind == 0)
                c->OnBeginDrag(data);
            else if (kind == 1)
                c->OnDrag(data);
            else
                c->OnEndDrag(data);
        });
    }
}

void EventSystem::Down(Engine& e, const PointerEvent& ev) {
    // A second press with an id still held first cancels the old one, so its handler or drag
    // target gets its ending and pointers_ keeps one record per id.
    if (Pointer* old = Find(ev.id)) Up(e, {PointerEvent::Kind::Cancel, ev.id, old->last}, true);
    Pointer p;
    p.id = ev.id;
    p.press = p.last = ev.position;
    SceneObject* top = RaycastTop(ev.position);
    p.pressed = top;
    p.handler = HandlerFrom(top);
    p.dragCandidate = DragTargetFrom(top);
    Selectable* sel = SelectableFrom(top);
    selected_ = sel && sel->interactable() ? &sel->object() : nullptr;
    pointers_.push_back(p);
    if (Component* h = p.handler.get()) {
        const PointerEventData d = Data(p, ev.position, {});
        e.GuardCall(h, "OnPointerDown",
                    [&] { dynamic_cast<PointerHandler*>(h)->OnPointerDown(d); });
    }
}

void EventSystem::Move(Engine& e, const PointerEvent& ev) {
    Pointer* p = Find(ev.id);
    if (!p) return;
    const Vec2 delta = ev.position - p->last;
    p->last = ev.position;
    if (!p->dragging) {
        SceneObject* candidate = p->dragCandidate.get();
        RenderSystem* rs = RenderSystem::Of(e);
        const float threshold = kDragThreshold * (rs ? rs->camera().canvasScale() : 1);
        // Distance is taken from the press point, not the last position. At scale 1, a press at x
        // = 100 moved to 108 stays a press (8 < 12); moved on to 115 it sends OnBeginDrag with
        // delta 15, then OnDrag with delta 7.
        if (!candidate || (ev.position - p->press).Length() < threshold) return;
        // One drag at a time: a second finger never starts a drag while another one drags
        // (of the same object or of another); it can still press and tap.
        for (const Pointer& other : pointers_)
            if (other.id != p->id && other.dragging) return;
        p->dragging = candidate;
        // A drag is not a click: the pressed handler sees the release but no click.
        if (Component* h = p->handler.get()) {
            const PointerEventData d = Data(*p, ev.position, delta);
            e.GuardCall(h, "OnPointerUp",
                        [&] { dynamic_cast<PointerHandler*>(h)->OnPointerUp(d); });
        }
        // Up falls through to the handler when the dragged object no longer exists; the empty
        // handle then prevents a second release or a click.
        p->handler.reset();
        Handle<SceneObject> target = candidate;
        SendDrag(e, *candidate, 0, Data(*p, ev.position, ev.position - p->press));
        // The callbacks may have changed pointers_, so the record is looked up again before use.
        p = Find(ev.id);
        if (!p || !target) return;
    }
    if (SceneObject* d = p->dragging.get()) SendDrag(e, *d, 1, Data(*p, ev.position, delta));
}

void EventSystem::Up(Engine& e, const PointerEvent& ev, bool cancelled) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.id == ev.id; });
    if (it == pointers_.end()) return;
    // Copied and erased before any callback, so a handler that queries this system no longer sees
    // the pointer as held.
    Pointer p = *it;
    pointers_.erase(it);
    const Vec2 pos = cancelled ? p.last : ev.position;
    const PointerEventData d = Data(p, pos, pos - p.last);
    if (SceneObject* dragged = p.dragging.get()) {
        SendDrag(e, *dragged, 2, d);
        return;
    }
    Component* h = p.handler.get();
    if (!h) return;
    e.GuardCall(h, "OnPointerUp", [&] { dynamic_cast<PointerHandler*>(h)->OnPointerUp(d); });
    if (cancelled) return;
    // Read again because OnPointerUp may have destroyed the handler. The click also needs the
    // release point to lead to the same handler, though a different child beneath it will do.
    h = p.handler.get();
    if (h && HandlerFrom(RaycastTop(pos)) == h && h->isActiveAndEnabled())
        e.GuardCall(h, "OnPointerClick",
                    [&] { dynamic_cast<PointerHandler*>(h)->OnPointerClick(d); });
}

void EventSystem::BeginFrame(Engine& e) {
    engine_ = &e;
    Input* in = Input::Of(e);
    if (!in) return;
    RenderSystem* rs = RenderSystem::Of(e);
    // Presses are raycast against the scene, so it has to be laid out before the first event is
    // handled.
    if (rs && !rs->laidOut() && !in->pointerEvents().empty()) rs->Layout(e);
    for (const PointerEvent& ev : in->pointerEvents()) {
        switch (ev.kind) {
            case PointerEvent::Kind::Down:
                Down(e, ev);
                break;
            case PointerEvent::Kind::Move:
                Move(e, ev);
                break;
            case PointerEvent::Kind::Up:
                Up(e, ev, false);
                break;
            case PointerEvent::Kind::Cancel:
                Up(e, ev, true);
                break;
        }
    }
    // The keyboard goes to the selected input field.
    SceneObject* sel = selected_.get();
    // Read after the pointer events, so a field tapped in this frame already gets this frame's
    // typing.
    InputField* field = sel ? sel->GetComponent<InputField>() : nullptr;
    if (field && field->isActiveAndEnabled()) {
        e.GuardCall(field, "keyboard", [&] {
            // Backspaces go first, then the text, then submit, so a submitted field includes what
            // was typed in the same frame.
            for (const std::string& k : in->keysDown()) {
                if (EqualsIgnoreCase(k, "Backspace")) field->Backspace();
            }
            if (!in->textInput().empty()) field->Type(in->textInput());
            for (const std::string& k : in->keysDown())
                if (EqualsIgnoreCase(k, "Return") || EqualsIgnoreCase(k, "Enter") ||
                    EqualsIgnoreCase(k, "Keypad Enter"))
                    field->Submit();
        });
    }
}

}  // namespace qm
