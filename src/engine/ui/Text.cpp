/*
 * Lays out and draws a label from two caches filled on demand: the layout for the current rect and
 * the unwrapped width. layout() compares its cached width, height and style with the current ones,
 * so edits made through style() need no flag; a new string or freshly read data clears the flags
 * instead. Heights, overflow, the shown size and drawing all go through layout(), which itself
 * asks preferredWidth() whether the text needs wrapping.
 */
#include "engine/ui/Text.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Everything of a style that changes the layout (colours of the outline do not).
bool SameLayoutStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.size == b.size && a.bold == b.bold && a.richText == b.richText &&
           a.wrap == b.wrap && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.lineSpacing == b.lineSpacing;
}

// Half a unit of slack for the rounding of glyph widths.
bool Fits(const TextLayout& l, const Rect& r) {
    constexpr float kSlack = 0.5f;
    return l.width <= r.width + kSlack && l.height <= r.height + kSlack;
}

}  // namespace

void RegisterText() {
    TypeRegistry::Register<Text>("Text");
}

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    // Neither cache compares the string itself, so without clearing both flags the old text would
    // stay on screen.
    layoutValid_ = widthValid_ = false;
}

void Text::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    // No flag to clear: SameLayoutStyle sees the new alignment at the next layout().
    style_.horizontal = h;
    style_.vertical = v;
}

void Text::SetOutline(float width, Color c, OutlineStyle s) {
    // The outline is not part of SameLayoutStyle, so the layout is kept and drawing takes the new
    // values from style_.
    style_.outlineWidth = width;
    style_.outlineColor = c;
    style_.outlineStyle = s;
}

const TextLayout& Text::layout() const {
    const Rect rect = transform().rect();
    // Width 0 asks for unwrapped lines.
    float w = style_.wrap ? rect.width : 0;
    // A label as wide as its unwrapped text (a fitted one) keeps one line, whatever the line breaker's
    // rounding of the separate words.
    if (w > 0 && w >= preferredWidth()) w = 0;
    // The height counts only for best fit; the constant -1 keeps a change of height from
    // rebuilding an ordinary label.
    const float h = bestFit_ ? rect.height : -1;
    if (!layoutValid_ || w != layoutWidth_ || h != layoutHeight_ || !SameLayoutStyle(style_, layoutStyle_)) {
        layout_ = TextRenderer::Layout(text_, style_, w);
        shownSize_ = style_.size;
        if (bestFit_ && !Fits(layout_, rect)) {
            // Smaller sizes wrap at the rect's own width.
            TextStyle smaller = style_;
            // Goes down one size at a time: from 30 with a minimum of 10 it tries 29, 28 and so
            // on, ending at the first that fits or at 10 even if that still spills. style_ keeps
            // its own size, so a larger rect can bring the full size back.
            while (smaller.size > minFontSize_ && !Fits(layout_, rect)) {
                --smaller.size;
                layout_ = TextRenderer::Layout(text_, smaller, style_.wrap ? rect.width : 0);
            }
            shownSize_ = smaller.size;
        }
        layoutWidth_ = w;
        layoutHeight_ = h;
        layoutStyle_ = style_;
        layoutValid_ = true;
    }
    return layout_;
}

bool Text::overflows() const {
    return !Fits(layout(), transform().rect());
}

int Text::shownFontSize() const {
    // Called for its side effect: it brings shownSize_ up to date.
    layout();
    return shownSize_;
}

float Text::preferredWidth() const {
    if (!widthValid_ || !SameLayoutStyle(style_, widthStyle_)) {
        // Measured at the style's own size, before any shrinking by best fit.
        preferredWidth_ = TextRenderer::Layout(text_, style_, 0).width;
        widthStyle_ = style_;
        widthValid_ = true;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    return layout().height;
}

void Text::AddLayoutInputs(LayoutInputs& in) const {
    // These are the values the reported sizes are computed from. A new style field that affects
    // the layout has to be added both here and in SameLayoutStyle.
    in.Add(std::string_view(text_));
    in.Add(std::string_view(style_.font));
    in.Add(style_.size), in.Add(style_.bold), in.Add(style_.richText), in.Add(style_.wrap);
    in.Add(style_.horizontal), in.Add(style_.vertical), in.Add(style_.lineSpacing);
    in.Add(bestFit_), in.Add(minFontSize_);
}

LayoutSizes Text::layoutSizes(int axis) const {
    // The height is that of the lines at the rect's present width, so the width has to be settled
    // before axis 1 is asked.
    return {0, axis == 0 ? preferredWidth() : preferredHeight(), -1};
}

void Text::DrawGraphic(DrawList& list, DrawSort sort, Color tint) {
    if (text_.empty() || tint.a <= 0) return;
    Transform& t = transform();
    TextRenderer::Draw(list, layout(), style_, t.LocalToWorld(), t.rect(), tint, sort);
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
    Field(ar, "bestFit", bestFit_);
    Field(ar, "minFontSize", minFontSize_);
    // Reading writes the fields directly, past SetText, so the caches are dropped here.
    if (ar.IsReading()) layoutValid_ = widthValid_ = false;
}

}  // namespace engine
