#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine {

// What a layout element wants along one axis (0 = width, 1 = height). A negative value has no say.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;
};

// A component that tells layout groups and fitters how big its object wants to be (texts, images, layout
// groups, layout elements). The rebuild calls the Calculate steps bottom-up (children first) before it
// reads the sizes: horizontal for the whole tree, then vertical, so a height may depend on the width set in
// between (wrapped text).
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual LayoutSizes layoutSizes(int axis) const = 0;
    // Among elements on one object, the highest priority with a say wins; equal priorities take the larger.
    virtual int layoutPriority() const { return 0; }
};

// A component that sets rects: the rebuild calls it top-down, horizontal for the whole tree first, then
// vertical. Self controllers (fitters, which size their own object) run before the other controllers of
// the same object (groups, which place its children).
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool controlsSelf() const { return false; }
};

// Lets an object opt out of its parent group's layout.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoresLayout() const = 0;
};

// The settings a layout component reads of itself, folded into one number. Settings are plain fields that
// anyone may set, so the UI system compares this number from frame to frame to tell whether a laid-out
// subtree must be laid out again.
class LayoutInputs {
  public:
    void Add(uint64_t v) { hash_ = (hash_ ^ v) * 1099511628211ull; }
    void Add(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Add(uint64_t{bits});
    }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(std::string_view s) {
        for (char c : s) Add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
        Add(uint64_t{s.size()});
    }
    template <class E>
        requires std::is_enum_v<E> || std::is_same_v<E, bool> || std::is_same_v<E, int>
    void Add(E v) {
        Add(static_cast<uint64_t>(static_cast<int64_t>(v)));
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 1469598103934665603ull;
};

// A layout component whose own settings change what the layout does (see LayoutInputs).
class ILayoutInputs {
  public:
    virtual ~ILayoutInputs() = default;
    virtual void AddLayoutInputs(LayoutInputs& in) const = 0;
};

}  // namespace engine
