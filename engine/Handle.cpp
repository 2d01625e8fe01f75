/*
 * Gives each engine object a registry slot and a generation number on construction and takes the
 * slot back on destruction, so that a handle resolves only while its own object still occupies the
 * slot.
 */
#include "engine/Handle.h"

#include <vector>

namespace qm {

namespace {
struct Slot {
    uint32_t generation = 0;
    EngineObject* object = nullptr;
};
// Single-threaded by design: objects are made and freed on the main thread only.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<uint32_t> freeList;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

EngineObject::EngineObject() {
    Registry& r = TheRegistry();
    if (!r.freeList.empty()) {
        index_ = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index_ = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    Slot& slot = r.slots[index_];
    generation_ = ++slot.generation;
    slot.object = this;
}

EngineObject::~EngineObject() {
    Registry& r = TheRegistry();
    Slot& slot = r.slots[index_];
    slot.object = nullptr;
    // Odd while occupied, even while free: a slot's first object gets 1, its destruction makes 2,
    // the next object gets 3.
    ++slot.generation;
    r.freeList.push_back(index_);
}

EngineObject* detail::ResolveHandle(uint32_t index, uint32_t generation) {
    Registry& r = TheRegistry();
    if (index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace qm
