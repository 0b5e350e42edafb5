/*
 * Keeps the registry that tells whether a remembered slot and generation still name a live Object.
 * Construction reuses a freed slot or appends one, destruction empties it and raises its
 * generation, and ResolveSlot answers only when the generations match.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null reference
    std::vector<uint32_t> free;
    size_t live = 0;
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    Registry& r = Reg();
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[slot_].object = this;
    generation_ = r.slots[slot_].generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = Reg();
    r.slots[slot_].object = nullptr;
    // A Ref to slot 5, generation 1 stops matching here; the next object in slot 5 gets generation
    // 2.
    ++r.slots[slot_].generation;
    r.free.push_back(slot_);
    --r.live;
}

namespace detail {

Object* ResolveSlot(uint32_t slot, uint32_t generation) {
    Registry& r = Reg();
    if (slot == 0 || slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t LiveObjectCount() {
    return Reg().live;
}

}  // namespace detail
}  // namespace engine
