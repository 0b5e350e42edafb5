#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

// A generation-checked reference. Once its target is destroyed (at the end of the frame Destroy was called
// in) it resolves to null, so holding one across frames is always safe.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null reference
    Ref(T* target) {        // NOLINT: references are made from plain pointers everywhere
        if (target) {
            slot_ = static_cast<const Object*>(target)->slot();
            generation_ = static_cast<const Object*>(target)->generation();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT: upcast

    T* Get() const { return static_cast<T*>(detail::ResolveSlot(slot_, generation_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the reference never pointed anywhere (as opposed to pointing at something now dead).
    bool IsUnset() const { return slot_ == 0; }
    void Reset() { slot_ = generation_ = 0; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
