#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Archive.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Space kept free inside a group's rect, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Where children sit in the space left over: rows top / middle / bottom, columns left / centre / right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Base of the layout groups: places the object's laid-out children (active, with a rect, not ignoring
// layout), in sibling order, inside its rect less `padding`. A placed child is anchored at the parent's
// top-left corner. As a layout element it asks for the space its children need. Switching a group off and
// on again (or enabling it) lays its subtree out at once.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController, public ILayoutInputs {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    LayoutSizes layoutSizes(int axis) const override { return totals_[axis]; }
    void OnEnable() override;
    void AddLayoutInputs(LayoutInputs& in) const override {
        in.Add(padding.left), in.Add(padding.right), in.Add(padding.top), in.Add(padding.bottom);
        in.Add(childAlignment);
    }

  protected:
    std::vector<GameObject*> RectChildren() const;
    void SetTotals(int axis, float min, float preferred, float flexible);
    float totalMin(int axis) const { return totals_[axis].min; }
    float totalPreferred(int axis) const { return totals_[axis].preferred; }
    float totalFlexible(int axis) const { return totals_[axis].flexible; }
    // 0, 0.5 or 1 along the axis (x: left to right; y: top to bottom).
    float AlignmentOnAxis(int axis) const;
    // The offset from the top-left (inside the padding) that aligns `requiredSpace` of children.
    float StartOffset(int axis, float requiredSpace) const;
    // Puts a child at `pos` from the parent's left (x) or top (y) edge, `size` long along the axis.
    static void SetChildAlongAxis(GameObject* child, int axis, float pos, float size);
    // The same, keeping the child's current size.
    static void SetChildAlongAxis(GameObject* child, int axis, float pos);
    Vec2 rectSize() const;
    void SerializeGroup(Archive& ar);

  private:
    LayoutSizes totals_[2] = {{0, 0, 0}, {0, 0, 0}};
};

template <>
struct FieldCodec<RectOffset> {
    // [left, right, top, bottom]
    static bool Read(Archive&, std::string_view, const nlohmann::json& j, RectOffset& v);
    static nlohmann::json Write(Archive&, const RectOffset& v);
};

}  // namespace engine
