#pragma once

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

}  // namespace engine
