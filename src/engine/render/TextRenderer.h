#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextStyle.h"

namespace engine {

// One piece of a laid-out line: text of one style at a place in the layout (x right, y DOWN from the
// layout's top-left, in label units).
struct TextRun {
    std::string text;
    int size = 0;
    bool bold = false;
    std::optional<Color> color;  // unset: the label's colour
    float x = 0, y = 0, width = 0, height = 0;
    int line = 0;
};

// A label broken into lines. `width` is the widest line, `height` the lines' total height.
struct TextLayout {
    std::vector<TextRun> runs;
    float width = 0, height = 0;
    int lineCount = 0;
};

// Text drawing over SDL_ttf. Layout is work: widgets keep the layout until their text, style or width
// change. Glyph textures are rendered white once per (run text, font, size, bold, outline) and tinted when
// drawn; unused ones are dropped after a while.
class TextRenderer {
  public:
    // Lines within `maxWidth` (<= 0 or !style.wrap: breaks only at line breaks). Words wrap at spaces (Korean
    // too); kana and ideographs may break anywhere; a word wider than the line breaks between characters. An
    // empty layout when the font is missing.
    static TextLayout Layout(std::string_view text, const TextStyle& style, float maxWidth = 0);
    // The preferred size: the unwrapped width, and the height of the layout at `maxWidth`.
    static Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0);
    // Draws `layout` aligned inside `rect` (local units, lower-left corner and size) placed by `toWorld`.
    // Runs without a colour of their own take `color`; an outline is drawn behind in style.outlineColor
    // (with `color`'s alpha).
    static void Draw(DrawList& list, const TextLayout& layout, const TextStyle& style, const Affine2& toWorld,
                     Rect rect, Color color, DrawSort sort, DrawList::Space space = DrawList::Space::World);

    // Drops glyph textures unused for a while (the renderer calls it once per frame).
    static void Trim();
    // Drops every cached texture (tests).
    static void ClearCache();
    static size_t cachedTextureCount();
};

}  // namespace engine
