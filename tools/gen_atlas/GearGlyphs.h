#pragma once

#include "GlyphPen.h"

// Weapons and wearables: sword(s), shield, glove, necklace, helmet, armor, boot, spear, shuriken, fist, wing,
// hexagon, target.
class GearGlyphs {
  public:
    static void Register(GlyphTable& table);
};
