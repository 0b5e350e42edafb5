#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Texture;

// A sprite over the object's rect (a flat rectangle of `color` without one): stretched (Simple), nine-sliced
// (Sliced: borders kept at their pixel size, one canvas unit per sprite pixel), or drawn up to `fillAmount`
// (Filled: horizontal, vertical or radial; with `fillSliced` a bordered sprite fills while keeping its
// nine-slice borders). Optionally grey (the sprite's grey copy, and the tint's luma), and with a shine band.
// As a layout element its preferred size is the sprite's pixel size (the borders' sum when sliced).
class Image : public Graphic, public ILayoutElement, public ILayoutInputs {
  public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // `fillOrigin` by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner
    // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge 0 bottom, 1 left, 2 top,
    // 3 right. Radial360: the start 0 bottom, 1 right, 2 top, 3 left.
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool fillSliced = false;
    bool preserveAspect = false;
    bool greyscale = false;
    // Shine: an additive band across the rect, at `shineFactor` (0: just before the left edge, 1: just past
    // the right one; tweened by code), or sweeping by itself every `shinePeriod` unscaled seconds when that
    // is positive.
    bool shine = false;
    float shineFactor = 0;
    float shinePeriod = 0;
    float shineWidth = 0.25f;  // share of the rect's width
    Color shineColor{1, 1, 1, 0.35f};

    void SetSprite(const Sprite* s) { sprite = s; }
    void SetFillAmount(float f) { fillAmount = Clamp01(f); }
    void SetGreyscale(bool on) { greyscale = on; }
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    LayoutSizes layoutSizes(int axis) const override;
    void AddLayoutInputs(LayoutInputs& in) const override;
    void Serialize(Archive& ar) override;

  protected:
    void DrawGraphic(DrawList& list, DrawSort sort, Color tint) override;

  private:
    Rect DrawRect() const;
    void DrawRadial(DrawList& list, DrawSort sort, Rect r, Color c, const Affine2& m, const Texture* tex);
    void DrawShine(DrawList& list, DrawSort sort, Rect r, const Affine2& m, float alpha);
};

}  // namespace engine
