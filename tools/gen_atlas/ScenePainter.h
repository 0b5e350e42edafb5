#pragma once

#include <string>

#include "Painter.h"

// Battle-field backdrops: sky, far hills, a ground band with the walking lane, and themed props. Themes:
// meadow, desert, snow, lava, castle. A card is the same scene inside a rounded frame (chapter pictures).
class ScenePainter {
  public:
    // Throws std::runtime_error for an unknown theme.
    static void Draw(Painter& painter, const std::string& theme, const Colour& outline, bool card);
};
