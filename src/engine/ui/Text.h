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
// through style() are noticed by themselves.
class Text : public Graphic, public ILayoutElement {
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

    // The size the text wants: the unwrapped width, and the height at the rect's current width.
    float preferredWidth() const;
    float preferredHeight() const;
    const TextLayout& layout() const;

    LayoutSizes layoutSizes(int axis) const override;
    void Serialize(Archive& ar) override;

  protected:
    void DrawGraphic(DrawList& list, DrawSort sort, Color tint) override;

  private:
    std::string text_;
    TextStyle style_;
    mutable TextLayout layout_;
    mutable TextStyle layoutStyle_;
    mutable float layoutWidth_ = -1;
    mutable bool layoutValid_ = false;
    mutable TextStyle widthStyle_;
    mutable float preferredWidth_ = 0;
    mutable bool widthValid_ = false;
};

}  // namespace engine
