#pragma once
// Weak handles. Every scene object and component has a slot in one registry (an index and a
// generation). A Handle reads as empty once its target has been freed, so a field that names a
// destroyed object is a null reference, never a dangling pointer.

#include <cstdint>

namespace qm {

class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    uint32_t handleIndex() const { return index_; }
    uint32_t handleGeneration() const { return generation_; }

private:
    uint32_t index_;
    uint32_t generation_;
};

namespace detail {
// The live object in a slot, or nullptr when the slot was freed or reused.
EngineObject* ResolveHandle(uint32_t index, uint32_t generation);
}  // namespace detail

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) {  // implicit on purpose: a handle is a weak pointer
        if (target) {
            index_ = target->handleIndex();
            generation_ = target->handleGeneration();
        }
    }
    // The target, or nullptr once it is gone.
    T* get() const {
        if (index_ == 0) return nullptr;
        return static_cast<T*>(detail::ResolveHandle(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { index_ = generation_ = 0; }
    friend bool operator==(const Handle& a, const Handle& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace qm
