#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A span of text with one style. `color` and `size` are unset where the label's own apply.
struct RichSpan {
    std::string text;  // may hold '\n' line breaks
    std::optional<Color> color;
    bool bold = false;
    std::optional<int> size;
    bool operator==(const RichSpan&) const = default;
};

// The rich-text tags labels use: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> ... </color>, <b> ... </b>,
// <size=N> ... </size> (1..512), and <br> (a line break, as is "\n"). Tags nest; a closing tag with nothing
// open and anything that is not one of these tags stay as literal text.
class RichText {
  public:
    static std::vector<RichSpan> Parse(std::string_view text);
    // red, green, blue, yellow, white, black, orange, grey/gray, cyan/aqua, magenta/fuchsia, brown, lime,
    // maroon, navy, olive, purple, silver, teal, darkblue, lightblue (any case); "#RGB", "#RGBA", "#RRGGBB",
    // "#RRGGBBAA".
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
