#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {
const bool registered = TypeRegistry::Register<Text>("Text");
}

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    dirty_ = true;
}

void Text::SetFontSize(int size) {
    if (style_.size == size) return;
    style_.size = size;
    dirty_ = true;
}

void Text::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    style_.horizontal = h;
    style_.vertical = v;
    dirty_ = true;
}

void Text::SetOutline(float width, Color c, OutlineStyle s) {
    style_.outlineWidth = width;
    style_.outlineColor = c;
    style_.outlineStyle = s;
    dirty_ = true;
}

const TextLayout& Text::layout() const {
    float w = const_cast<Text*>(this)->transform().rect().width;
    if (dirty_ || w != layoutWidth_) {
        layout_ = TextRenderer::Layout(text_, style_, style_.wrap ? w : 0);
        layoutWidth_ = w;
        dirty_ = false;
    }
    return layout_;
}

float Text::preferredWidth() const { return TextRenderer::Measure(text_, style_, 0).x; }

float Text::preferredHeight() const { return layout().height; }

void Text::DrawGraphic(DrawList& list, DrawSort sort) {
    if (text_.empty() || color.a <= 0) return;
    Transform& t = transform();
    TextRenderer::Draw(list, layout(), style_, t.LocalToWorld(), t.rect(), color, sort);
}

void Text::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    Field(ar, "text", text_);
    Field(ar, "font", style_.font);
    Field(ar, "fontSize", style_.size);
    Field(ar, "bold", style_.bold);
    Field(ar, "richText", style_.richText);
    Field(ar, "wrap", style_.wrap);
    Field(ar, "alignH", style_.horizontal);
    Field(ar, "alignV", style_.vertical);
    Field(ar, "lineSpacing", style_.lineSpacing);
    Field(ar, "outlineWidth", style_.outlineWidth);
    Field(ar, "outlineColor", style_.outlineColor);
    Field(ar, "outlineStyle", style_.outlineStyle);
    if (ar.IsReading()) dirty_ = true;
}

}  // namespace engine
