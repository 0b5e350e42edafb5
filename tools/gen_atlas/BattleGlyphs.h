#pragma once

#include "GlyphPen.h"

// Battle marks: skulls, flame, snowflake, eye_slash, drop, trap, plus, bolt, bomb, rock, copy, exclaim.
class BattleGlyphs {
  public:
    static void Register(GlyphTable& table);
};
