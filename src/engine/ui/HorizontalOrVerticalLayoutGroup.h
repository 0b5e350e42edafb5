#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row (horizontal) or one column (vertical), `spacing` apart. With `childControlWidth` /
// `childControlHeight` the group sets the children's sizes along that axis from their layout sizes (minimum,
// preferred, then a share of the surplus by flexible size); otherwise each keeps its own size.
// `childForceExpand*` gives every child a flexible size of at least 1, so the surplus spreads out over them
// (as space between them when the group does not control their size). Without any flexible child the
// row sits where `childAlignment` puts it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Serialize(Archive& ar) override;
    void AddLayoutInputs(LayoutInputs& in) const override {
        LayoutGroup::AddLayoutInputs(in);
        in.Add(spacing), in.Add(childControlWidth), in.Add(childControlHeight);
        in.Add(childForceExpandWidth), in.Add(childForceExpandHeight);
    }

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void ChildSizes(GameObject* child, int axis, float& min, float& preferred, float& flexible) const;
};

}  // namespace engine
