#pragma once

#include <optional>
#include <string>

#include "Painter.h"

// Frames of battle effects. Kinds: burst (explosion), heal, meteor (flies right), guide (target marker),
// thunder (vertical bolt), fireball (flies right), firehit, spark (horizontal bolt), sparkring, icedrop,
// freeze (overlay on a frozen monster), hit.
class EffectPainter {
  public:
    // Throws std::runtime_error for an unknown kind. Frame `frame` of `count` (count >= 1).
    static void Draw(Painter& painter, const std::string& kind, int frame, int count, const Colour& colour,
                     const std::optional<Colour>& accent);
};
