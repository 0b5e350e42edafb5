#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Overrides what its object asks of a layout group (values below 0 leave the other elements' say), or takes
// the object out of its parent's layout altogether (`ignoreLayout`).
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer, public ILayoutInputs {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;

    LayoutSizes layoutSizes(int axis) const override;
    int layoutPriority() const override { return priority; }
    bool ignoresLayout() const override { return ignoreLayout; }
    void AddLayoutInputs(LayoutInputs& in) const override {
        in.Add(ignoreLayout), in.Add(minWidth), in.Add(minHeight), in.Add(preferredWidth);
        in.Add(preferredHeight), in.Add(flexibleWidth), in.Add(flexibleHeight), in.Add(priority);
    }
    void Serialize(Archive& ar) override;
};

}  // namespace engine
