#pragma once

#include "GlyphPen.h"

// Interface controls: check, close, pause, speed, play, tv, music, volume, arrows, refresh, gear, trash,
// locks, bag, shop, book, round.
class ControlGlyphs {
  public:
    static void Register(GlyphTable& table);
};
