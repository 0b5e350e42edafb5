#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class OutlineStyle {
    Circular,        // the font's own stroke around every glyph
    EightDirection,  // the glyphs repeated at eight offsets
};

// How a label is set. Sizes and widths are in the label's own units (canvas units: reference pixels).
struct TextStyle {
    std::string font;  // empty: Font::defaultPath()
    int size = 32;
    bool bold = false;
    bool richText = true;
    bool wrap = true;  // break lines to fit the width (words; CJK at any character)
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float lineSpacing = 1;  // times the font's line height
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    OutlineStyle outlineStyle = OutlineStyle::Circular;
};

}  // namespace engine
