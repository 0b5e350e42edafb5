#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opened fonts, cached by (path, pixel size, bold). The font path is a setting; a font that cannot be
// opened logs once and gives null (text then draws nothing). Outlines of one size and weight share its font:
// a font from `Get` draws with the outline asked for until the next `Get` of that size and weight.
class Font {
  public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    static void SetDefaultPath(std::string path);
    static const std::string& defaultPath();

    // `path` empty: the default path. `outline` in pixels (0: none).
    static TTF_Font* Get(const std::string& path, int size, bool bold = false, int outline = 0);
    // Closes every font (tests; shutdown).
    static void CloseAll();
};

}  // namespace engine
