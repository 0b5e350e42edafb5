#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes its own object to what its layout elements ask for (a layout group's children, a text's lines),
// along each axis where the fit is not Unconstrained. The rect grows or shrinks about its pivot.
class ContentSizeFitter : public Component, public ILayoutController, public ILayoutInputs {
  public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }
    void AddLayoutInputs(LayoutInputs& in) const override { in.Add(horizontalFit), in.Add(verticalFit); }
    void Serialize(Archive& ar) override;

  private:
    void Fit(int axis);
};

}  // namespace engine
