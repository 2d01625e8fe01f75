/*
 * Collects raw pointer, key and text events in queues and turns them into the state of one frame.
 * BeginFrame takes over the queues, then replays the pointer events in order over the touches left
 * from the frame before. Queries therefore give the same touches, keys and text until the next
 * BeginFrame; only the hover position changes as soon as an event arrives.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Text.h"

namespace qm {

Input* Input::Of(Engine& engine) {
    return engine.GetSystem<Input>();
}

void Input::PointerDown(int id, Vec2 p) {
    queuedPointers_.push_back({PointerEvent::Kind::Down, id, p});
    hover_ = p;
}
void Input::PointerMove(int id, Vec2 p) {
    queuedPointers_.push_back({PointerEvent::Kind::Move, id, p});
    hover_ = p;
}
void Input::PointerUp(int id, Vec2 p) {
    queuedPointers_.push_back({PointerEvent::Kind::Up, id, p});
    hover_ = p;
}
void Input::PointerCancel(int id) {
    queuedPointers_.push_back({PointerEvent::Kind::Cancel, id, {}});
}
void Input::KeyDown(std::string name) {
    queuedKeys_.push_back(std::move(name));
}
void Input::TextInput(std::string utf8) {
    queuedText_ += utf8;
}

bool Input::GetKeyDown(std::string_view name) const {
    for (const auto& k : keys_)
        if (EqualsIgnoreCase(k, name)) return true;
    return false;
}

void Input::BeginFrame(Engine& engine) {
    // Touches that ended last frame are gone; the others stand still until they move.
    std::erase_if(touches_, [](const Touch& t) {
        // An ended touch stays in the list for one whole frame, so readers get to see its last
        // phase.
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    events_ = std::move(queuedPointers_);
    // A moved-from container has unspecified contents, so each queue is cleared explicitly before
    // it collects for the next frame.
    queuedPointers_.clear();
    keys_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    for (auto& k : keys_)
        if (EqualsIgnoreCase(k, "AC Back")) k = "Escape";
    text_ = std::move(queuedText_);
    queuedText_.clear();
    for (const PointerEvent& e : events_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.id; });
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (it == touches_.end()) {
                    touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
                } else {
                    // A second Down for a finger already tracked reuses its entry, so an id occurs
                    // only once in the list.
                    it->position = e.position;
                    it->phase = TouchPhase::Began;
                }
                break;
            case PointerEvent::Kind::Move:
                if (it != touches_.end()) {
                    // Movement adds up over the frame: from x = 10, moves to 14 and then 20 leave
                    // a delta of 4 + 6 = 10.
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    // A touch that lands and moves in one frame still reports Began.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case PointerEvent::Kind::Up:
                if (it != touches_.end()) {
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    it->phase = TouchPhase::Ended;
                }
                break;
            case PointerEvent::Kind::Cancel:
                if (it != touches_.end()) it->phase = TouchPhase::Canceled;
                break;
        }
    }
}

}  // namespace qm
