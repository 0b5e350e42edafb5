#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite over the object's rect: stretched (Simple), nine-sliced (Sliced, borders kept at native size), or
// drawn up to a fraction (Filled: horizontal, vertical or radial; a sliced sprite fills sliced along an
// axis). Optionally grey, and with a moving shine band.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: corners 0 bottom-left, 1 top-left,
    // 2 top-right, 3 bottom-right. Radial180 / 360: 0 bottom, 1 left, 2 top, 3 right.
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // With Filled and a sliced sprite: the fill keeps the nine-slice borders.
    bool fillSliced = false;
    bool preserveAspect = false;
    bool greyscale = false;
    // Shine: a bright diagonal band sweeping across every `shinePeriod` seconds (unscaled), when on.
    bool shine = false;
    float shinePeriod = 2;
    float shineWidth = 0.25f;  // share of the rect's width

    void SetSprite(const Sprite* s) { sprite = s; }
    void SetFillAmount(float f) { fillAmount = Clamp01(f); }
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    void Serialize(Archive& ar) override;

protected:
    void DrawGraphic(DrawList& list, DrawSort sort) override;

private:
    void DrawRadial(DrawList& list, DrawSort sort, Rect r, Color c, const Affine2& m);
    void DrawShine(DrawList& list, DrawSort sort, Rect r, const Affine2& m);
};

}  // namespace engine
