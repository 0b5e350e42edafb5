#pragma once

#include <string>

#include "Painter.h"

// Weapon attachment sprites, pointing straight up with the grip low in the sprite. Kinds: stick, sword, axe,
// spear, hammer, greatsword.
class WeaponPainter {
  public:
    static bool Has(const std::string& kind);
    // Throws std::runtime_error for an unknown kind. `accent` colours the guard or head fittings.
    static void Draw(Painter& painter, const std::string& kind, const Colour& colour, const Colour& accent);
    // Grip centre height as a fraction of the sprite height (the natural pivot).
    static float GripLevel();
};
