#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Painter.h"

// Named pictograms (coin, gem, lock, sword, flame, ...) drawn into a square box of a canvas. Used full size
// for icons and small as emblems on balls, badges and relic stones.
class IconPainter {
  public:
    struct Box {
        float cx = 0;
        float cy = 0;
        float size = 0;  // side of the square the glyph fills
    };

    // Throws std::runtime_error for an unknown glyph. `accent` overrides the glyph's own second colour.
    static void Draw(Painter& painter, const std::string& glyph, Box box, const Colour& main,
                     const std::optional<Colour>& accent);
};
