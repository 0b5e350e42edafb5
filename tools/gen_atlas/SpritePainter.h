#pragma once

#include "LabelRenderer.h"
#include "LabelSpot.h"
#include "PaintedSprite.h"
#include "SpriteEntry.h"

// Turns one sprite-list entry into pixels. Shapes:
//   solid, rect, round-rect, circle, diamond, ring, bar, bar:fill, frame9, frame9:inset, button, shadow,
//   icon:<glyph>, badge:<glyph>, tile:<glyph>, ball:<glyph|none>, relic:<glyph>,
//   monster:<kind>, hero:<pose>, weapon:<kind>, effect:<kind>, field:<theme>, card:<theme>.
// frame9, button and bar get a nine-slice border of their own unless the entry gives one.
class SpritePainter {
  public:
    explicit SpritePainter(LabelRenderer& labels);

    // Throws std::runtime_error (naming the entry's file and line) for an unknown shape or variant.
    PaintedSprite Paint(const SpriteEntry& spec);

  private:
    // Draws the shape; may set a default border or pivot. Returns where the label goes.
    LabelSpot DrawShape(const SpriteEntry& spec, PaintedSprite& out);
    void DrawLabel(const SpriteEntry& spec, Canvas& canvas, const LabelSpot& spot);

    LabelRenderer& labels_;
};
