#pragma once

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// A label over the object's rect: wrapping, alignment, outline and the rich-text tags (colour spans, bold,
// size, line breaks). The layout is kept until the text, the style or the width change. As a layout element
// it asks for its unwrapped width and for the height of its lines at the rect's current width. Changes made
// through style() are noticed by themselves. With best fit, a text too big for the rect is set smaller, down
// to the minimum size, so longer translations stay inside their box.
class Text : public Graphic, public ILayoutElement, public ILayoutInputs {
  public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }
    int fontSize() const { return style_.size; }
    void SetFontSize(int size) { style_.size = size; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v);
    void SetOutline(float width, Color c, OutlineStyle s = OutlineStyle::Circular);
    bool bestFit() const { return bestFit_; }
    int minFontSize() const { return minFontSize_; }
    void SetBestFit(bool on, int minSize) { bestFit_ = on, minFontSize_ = minSize, layoutValid_ = false; }

    // The size the text wants: the unwrapped width, and the height at the rect's current width.
    float preferredWidth() const;
    float preferredHeight() const;
    const TextLayout& layout() const;
    // Whether the laid-out text is wider or taller than the rect (at the smallest size best fit allows):
    // drawn, it spills out of it.
    bool overflows() const;
    // The size the text is set in: the style's, or smaller where best fit shrank it.
    int shownFontSize() const;

    LayoutSizes layoutSizes(int axis) const override;
    void AddLayoutInputs(LayoutInputs& in) const override;
    void Serialize(Archive& ar) override;

  protected:
    void DrawGraphic(DrawList& list, DrawSort sort, Color tint) override;

  private:
    std::string text_;
    TextStyle style_;
    mutable TextLayout layout_;
    mutable TextStyle layoutStyle_;
    bool bestFit_ = false;
    int minFontSize_ = 10;
    mutable float layoutWidth_ = -1;
    mutable float layoutHeight_ = -1;
    mutable int shownSize_ = 0;
    mutable bool layoutValid_ = false;
    mutable TextStyle widthStyle_;
    mutable float preferredWidth_ = 0;
    mutable bool widthValid_ = false;
};

}  // namespace engine
