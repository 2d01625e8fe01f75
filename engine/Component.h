#pragma once
// Behaviour attached to a scene object. Every hook is optional; the engine calls them on the
// main thread, each wrapped so that an exception is logged and ends only that callback.
//
// Order of hooks: Awake (when the object is first active), OnEnable, Start (before the first
// Update), then Update every frame and FixedUpdate every fixed step of 0.02 s, OnDisable when
// the component or its object stops being active, OnDestroy at the end of the frame in which
// it was destroyed. Use the times given by time(); never read the system clock.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

namespace qm {

class Engine;
class SceneObject;
class Collider2D;
struct PointerEventData;
// The kinds with a bit below (their headers say so with a ComponentKind specialisation).
class RectTransform;
class Graphic;
class Image;
class Text;
class SpriteRenderer;
class Canvas;
class Animator;
class LayoutController;
class Rigidbody2D;
struct Time;

// The kinds of component that per-frame engine paths look up. A component's bits are read from
// its class when it is added to its object (Component::KindsOf), so finding one of these on an
// object is a flag test instead of a dynamic_cast; a subclass has the bits of its bases.
enum ComponentKindBit : uint32_t {
    kKindRectTransform = 1u << 0,
    kKindGraphic = 1u << 1,
    kKindImage = 1u << 2,
    kKindText = 1u << 3,
    kKindSpriteRenderer = 1u << 4,
    kKindCanvas = 1u << 5,
    kKindAnimator = 1u << 6,
    kKindLayoutController = 1u << 7,
    kKindRigidbody2D = 1u << 8,  // every fixed step finds each collider's body
};
// The bit of T itself (0: T has none and is found by dynamic_cast). Specialised beside each
// class that has one; a subclass without its own specialisation has none, never its base's.
template <class T>
struct ComponentKind {
    static constexpr uint32_t bit = 0;
};

// The per-frame hooks a component's class overrides. They are read from the class when the
// component is added (SceneObject::AddComponent), so the engine's per-frame lists hold only
// the components that do something in that hook, not every component of every active object.
enum ComponentHookBit : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
};

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    // Turning a component off calls OnDisable and stops its Update and FixedUpdate.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // The type name as written in the code ("GameManager"), for logs.
    std::string typeName() const;

    template <class T>
    T* GetComponent() const;

    // Timed sequences owned by this component (see Routine.h). StartRoutine on an inactive
    // object logs a warning and returns the empty id.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    // Delayed calls and repeating timers on the main thread. They keep running while the object
    // is inactive and end when the component is destroyed or cancelled.
    TimerId Invoke(std::function<void()> fn, double delaySeconds);
    TimerId InvokeRepeating(std::function<void()> fn, double firstSeconds, double periodSeconds);
    void CancelInvoke();
    void CancelInvoke(TimerId id);
    bool IsInvoking() const;

    // --- hooks ---
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // true when the app goes to the background (and before it quits), false when it returns.
    virtual void OnApplicationPause(bool paused) {}
    // Trigger contacts, delivered after the physics step.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    // Drags of this object (or a child without drag hooks of its own).
    virtual void OnBeginDrag(const PointerEventData& event) {}
    virtual void OnDrag(const PointerEventData& event) {}
    virtual void OnEndDrag(const PointerEventData& event) {}
    // Whether this component takes drags; the event system asks before it starts one.
    virtual bool HandlesDrag() const { return false; }

    // The ComponentKindBit bits of this component's class and its bases.
    uint32_t kinds() const { return kinds_; }
    // The ComponentHookBit bits of the hooks this component's class (or a base between it and
    // Component) overrides.
    uint32_t hooks() const { return hooks_; }
    template <class T>
    static constexpr uint32_t HooksOf() {
        // Naming a hook through T gives a member of the nearest class that declares it; the
        // hook is overridden unless that class is Component itself.
        uint32_t bits = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            bits |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            bits |= kHookFixedUpdate;
        return bits;
    }
    // `c` as a T, or nullptr: a flag test for a kind with a bit; for a final component class
    // (most of the game's), a comparison of `c`'s class with T, since nothing derives from
    // it; a dynamic_cast otherwise.
    template <class T>
    static T* As(Component* c) {
        constexpr uint32_t bit = ComponentKind<std::remove_const_t<T>>::bit;
        if constexpr (bit != 0) {
            if (!(c->kinds_ & bit)) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>)
                return static_cast<T*>(c);
            else
                return dynamic_cast<T*>(c);
        } else if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    int order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool queuedForStart_ = false;
    uint32_t kinds_ = 0;
    uint32_t hooks_ = 0;

    // The ComponentKindBit bits of T and its bases, at compile time: AddComponent makes a T,
    // so its class is the component's own. (A class that is not a base of T may be incomplete
    // here.)
    template <class T>
    static constexpr uint32_t KindsOf() {
        uint32_t bits = 0;
        if constexpr (std::is_base_of_v<RectTransform, T>) bits |= kKindRectTransform;
        if constexpr (std::is_base_of_v<Graphic, T>) bits |= kKindGraphic;
        if constexpr (std::is_base_of_v<Image, T>) bits |= kKindImage;
        if constexpr (std::is_base_of_v<Text, T>) bits |= kKindText;
        if constexpr (std::is_base_of_v<SpriteRenderer, T>) bits |= kKindSpriteRenderer;
        if constexpr (std::is_base_of_v<Canvas, T>) bits |= kKindCanvas;
        if constexpr (std::is_base_of_v<Animator, T>) bits |= kKindAnimator;
        if constexpr (std::is_base_of_v<LayoutController, T>) bits |= kKindLayoutController;
        if constexpr (std::is_base_of_v<Rigidbody2D, T>) bits |= kKindRigidbody2D;
        return bits;
    }
};

}  // namespace qm
