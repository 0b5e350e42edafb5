#pragma once

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label over the object's rect: wrapping, alignment, outline and the rich-text tags (colour spans, bold,
// size, line breaks). The layout is kept until the text, the style or the width change.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }
    int fontSize() const { return style_.size; }
    void SetFontSize(int size);
    void SetAlignment(HorizontalAlign h, VerticalAlign v);
    void SetOutline(float width, Color c, OutlineStyle s = OutlineStyle::Circular);
    // Forces a new layout on the next draw (after editing style() directly).
    void MarkDirty() { dirty_ = true; }

    // The size the text wants: the unwrapped width, and the height at the rect's current width.
    float preferredWidth() const;
    float preferredHeight() const;
    const TextLayout& layout() const;

    void Serialize(Archive& ar) override;

protected:
    void DrawGraphic(DrawList& list, DrawSort sort) override;

private:
    std::string text_;
    TextStyle style_;
    mutable TextLayout layout_;
    mutable float layoutWidth_ = -1;
    mutable bool dirty_ = true;
};

}  // namespace engine
