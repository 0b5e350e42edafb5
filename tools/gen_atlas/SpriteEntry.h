#pragma once

#include <array>
#include <optional>
#include <string>

#include "Colour.h"

// One sprite to paint, as read from a sprite list (one line; a line with frames=N gives N specs).
struct SpriteEntry {
    std::string name;
    int width = 0;
    int height = 0;
    std::string shape;    // "circle", "icon", "monster", ... (the part before ':')
    std::string variant;  // the part after ':' ("icon:coin" -> "coin"), may be empty
    Colour colour;
    std::optional<Colour> accent;      // accent=#RRGGBB: second colour for shapes that use one
    std::optional<Colour> textColour;  // text=#RRGGBB
    std::string label;
    std::optional<std::array<int, 4>> border;  // left, bottom, right, top
    std::optional<std::array<float, 2>> pivot;
    int frame = 0;       // index of this frame in its sequence
    int frameCount = 1;  // frames of the sequence (1 for a single sprite)
    std::string where;   // "file:line", for messages
};
