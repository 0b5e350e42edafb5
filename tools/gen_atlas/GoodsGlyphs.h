#pragma once

#include "GlyphPen.h"

// Goods and treasure: coin, gem, meat, star, heart, key, scroll, chests, crown, sticker, potion, clover,
// hourglass, magnet.
class GoodsGlyphs {
  public:
    static void Register(GlyphTable& table);
};
