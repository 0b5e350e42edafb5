#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Base of everything a generation-checked `Ref` can point at (objects and components). Each live instance
// owns a slot in a registry; the slot's generation changes when the instance dies, so stale references
// resolve to null.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // True once Destroy was asked for; the instance stays usable (and active) until the end of the frame.
    bool isDestroying() const { return destroyQueued_ || destroying_; }
    void MarkDestroyQueued() { destroyQueued_ = true; }

  protected:
    bool destroying_ = false;  // torn down: never active again
    bool destroyQueued_ = false;

  private:
    uint32_t slot_;
    uint32_t generation_;
};

namespace detail {
Object* ResolveSlot(uint32_t slot, uint32_t generation);
size_t LiveObjectCount();
}  // namespace detail

}  // namespace engine
