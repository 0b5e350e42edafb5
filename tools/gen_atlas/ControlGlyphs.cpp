/*
 * Draws the control and menu marks from signed distance functions, one function per mark or per
 * pair of related marks. Parts joined with Union inside one lambda form a single shape, while
 * separate calls stack parts from back to front, so a base such as RoundBase has to be drawn
 * before the mark on it. Variants share a helper that takes a flag or a direction, as with the
 * note, the lock and the arrows. Register ties the functions to the names by which the table's
 * users find them.
 */
#include "ControlGlyphs.h"

#include <cmath>
#include <numbers>

using sdf::Vec2;
using namespace glyph;

namespace {

void Check(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // Both strokes share the corner (-0.18, -0.46), so they join without a gap.
            return sdf::Union(sdf::Segment(p, g.P(-0.62f, 0.02f), g.P(-0.18f, -0.46f), g.L(0.15f)),
                              sdf::Segment(p, g.P(-0.18f, -0.46f), g.P(0.66f, 0.56f), g.L(0.15f)));
        },
        g.c, g.Gloss());
}

// Backs close, pause, speed and play, which put a white mark on it, and also stands alone in the
// table.
void RoundBase(GlyphPen& g) {
    g.pt.Shape([&](Vec2 p) { return sdf::Circle(p, g.P(0, 0), g.L(0.93f)); }, g.c, g.Gloss());
}

void Close(GlyphPen& g) {
    RoundBase(g);
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Segment(p, g.P(-0.38f, -0.38f), g.P(0.38f, 0.38f), g.L(0.12f)),
                              sdf::Segment(p, g.P(-0.38f, 0.38f), g.P(0.38f, -0.38f), g.L(0.12f)));
        },
        g.A(kWhite), g.Thin());
}

void Pause(GlyphPen& g) {
    RoundBase(g);
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::RoundBox(p, g.P(-0.22f, 0), g.L(0.1f), g.L(0.42f), g.L(0.05f)),
                              sdf::RoundBox(p, g.P(0.22f, 0), g.L(0.1f), g.L(0.42f), g.L(0.05f)));
        },
        g.A(kWhite), g.Thin());
}

void Speed(GlyphPen& g) {
    RoundBase(g);
    g.pt.Shape(
        [&](Vec2 p) {
            // The first tip at x 0 passes the second triangle's back edge at -0.02, so the two
            // merge into one outline.
            return sdf::Union(sdf::Polygon(p, {g.P(-0.52f, 0.4f), g.P(0.0f, 0), g.P(-0.52f, -0.4f)}),
                              sdf::Polygon(p, {g.P(-0.02f, 0.4f), g.P(0.5f, 0), g.P(-0.02f, -0.4f)})) -
                   g.L(0.03f);
        },
        g.A(kWhite), g.Thin());
}

void Play(GlyphPen& g) {
    RoundBase(g);
    g.pt.Shape(
        [&](Vec2 p) {
            // The corners average to x = (-0.28 + 0.5 - 0.28) / 3 = -0.02, which keeps the
            // triangle's weight on the disc's centre although its tip reaches further out than its
            // back.
            return sdf::Polygon(p, {g.P(-0.28f, 0.46f), g.P(0.5f, 0), g.P(-0.28f, -0.46f)}) - g.L(0.04f);
        },
        g.A(kWhite), g.Thin());
}

void Tv(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Segment(p, g.P(-0.3f, 0.9f), g.P(0, 0.5f), g.L(0.05f)),
                              sdf::Segment(p, g.P(0.3f, 0.9f), g.P(0, 0.5f), g.L(0.05f)));
        },
        kDark, g.Thin());
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, -0.08f), g.L(0.92f), g.L(0.62f), g.L(0.22f)); },
               g.c, g.Gloss());
}

void Note(GlyphPen& g, bool off) {
    g.pt.Shape(
        [&](Vec2 p) {
            // Ellipse is given no angle, so p is turned about the note head's centre first to tilt
            // it; stem and flag use the unturned p.
            float d = sdf::Ellipse(sdf::Rotate(p, g.P(-0.3f, -0.5f), -20), g.P(-0.3f, -0.5f), g.L(0.32f),
                                   g.L(0.24f));
            d = sdf::Union(d, sdf::Segment(p, g.P(-0.02f, -0.45f), g.P(-0.02f, 0.72f), g.L(0.08f)));
            return sdf::Union(d, sdf::Polygon(p, {g.P(-0.08f, 0.8f), g.P(0.55f, 0.48f), g.P(0.55f, 0.22f),
                                                  g.P(-0.08f, 0.46f)}));
        },
        g.c, g.Gloss());
    // A call of its own after the note, so the red bar lies over it instead of merging with it.
    if (off)
        g.pt.Shape([&](Vec2 p) { return sdf::Segment(p, g.P(-0.78f, 0.78f), g.P(0.78f, -0.78f), g.L(0.1f)); },
                   g.A(kRed), g.Thin());
}

void Music(GlyphPen& g) {
    Note(g, false);
}

void MusicOff(GlyphPen& g) {
    Note(g, true);
}

void Speaker(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The outline ends at x -0.02 before it grows by 0.04, which leaves the right half
            // free for the waves or the cross.
            return sdf::Polygon(p, {g.P(-0.85f, -0.28f), g.P(-0.45f, -0.28f), g.P(-0.02f, -0.7f),
                                    g.P(-0.02f, 0.7f), g.P(-0.45f, 0.28f), g.P(-0.85f, 0.28f)}) -
                   g.L(0.04f);
        },
        g.c, g.Gloss());
}

void VolumeOn(GlyphPen& g) {
    Speaker(g);
    g.pt.Shape(
        [&](Vec2 p) {
            // Both arcs share the centre (0, 0) and sweep 100 degrees around the +x direction, so
            // they bulge away from the speaker.
            return sdf::Union(GlyphPen::Arc(p, g.P(0, 0), g.L(0.38f), g.L(0.07f), -50, 50),
                              GlyphPen::Arc(p, g.P(0, 0), g.L(0.72f), g.L(0.07f), -50, 50));
        },
        g.c, g.Thin());
}

void VolumeOff(GlyphPen& g) {
    Speaker(g);
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Segment(p, g.P(0.25f, 0.3f), g.P(0.8f, -0.3f), g.L(0.08f)),
                              sdf::Segment(p, g.P(0.25f, -0.3f), g.P(0.8f, 0.3f), g.L(0.08f)));
        },
        g.A(kRed), g.Thin());
}

// dir mirrors the arrow in x: 1 puts the tip at -0.8, pointing left, and -1 puts it at 0.8. The
// corners at x 0 are the same either way.
void ArrowShape(GlyphPen& g, float dir) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(
                       p, {g.P(-0.8f * dir, 0), g.P(0.0f, 0.7f * 1), g.P(0.0f, 0.3f), g.P(0.8f * dir, 0.3f),
                           g.P(0.8f * dir, -0.3f), g.P(0.0f, -0.3f), g.P(0.0f, -0.7f)}) -
                   g.L(0.04f);
        },
        g.c, g.Gloss());
}

void ArrowLeft(GlyphPen& g) {
    ArrowShape(g, 1.0f);
}

void ArrowRight(GlyphPen& g) {
    ArrowShape(g, -1.0f);
}

void Refresh(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The ring runs from 40 to 330 degrees, which leaves a gap of 70. Its 40 degree end
            // lies near (0.42, 0.35) on radius 0.55, inside the triangle, so ring and arrowhead
            // join.
            const float ring = GlyphPen::Arc(p, g.P(0, 0), g.L(0.55f), g.L(0.14f), 40, 330);
            return sdf::Union(ring,
                              sdf::Polygon(p, {g.P(0.18f, 0.5f), g.P(0.82f, 0.72f), g.P(0.62f, 0.05f)}));
        },
        g.c, g.Gloss());
}

void Gear(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            float d = sdf::Circle(p, g.P(0, 0), g.L(0.62f));
            for (int k = 0; k < 8; ++k) {
                // Turning the point by 45 degrees a step lets one tooth at the top stand for all
                // eight.
                const Vec2 q = sdf::Rotate(p, g.P(0, 0), 45.0f * static_cast<float>(k));
                d = sdf::Union(d, sdf::RoundBox(q, g.P(0, 0.72f), g.L(0.16f), g.L(0.2f), g.L(0.04f)));
            }
            // The hole is cut from the finished union of disc and teeth.
            return sdf::Subtract(d, sdf::Circle(p, g.P(0, 0), g.L(0.26f)));
        },
        g.c, g.Gloss());
}

void Trash(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(
                       p, {g.P(-0.62f, 0.42f), g.P(0.62f, 0.42f), g.P(0.5f, -0.9f), g.P(-0.5f, -0.9f)}) -
                   g.L(0.04f);
        },
        g.c, g.Gloss());
    g.pt.Flat(
        [&](Vec2 p) {
            float d = 1e9f;
            // The grooves lean inward with the bin: one starting at x 0.26 ends at 0.26 * 0.85 =
            // 0.221, while the bin's side goes from 0.62 to 0.5.
            for (float x : {-0.26f, 0.0f, 0.26f})
                d = sdf::Union(d, sdf::Segment(p, g.P(x, 0.2f), g.P(x * 0.85f, -0.7f), g.L(0.05f)));
            return d;
        },
        g.c.Scaled(0.6f));
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::RoundBox(p, g.P(0, 0.58f), g.L(0.82f), g.L(0.1f), g.L(0.05f)),
                              sdf::RoundBox(p, g.P(0, 0.72f), g.L(0.22f), g.L(0.1f), g.L(0.05f)));
        },
        g.c, g.Line());
}

void LockBody(GlyphPen& g, bool open) {
    // Opening raises the whole shackle by 0.28, so its arc centre goes from y 0.3 to 0.58.
    const float lift = open ? 0.28f : 0.0f;
    auto shackle = [&](Vec2 p) {
        const Vec2 top = g.P(0, 0.3f + lift);
        float d = GlyphPen::Arc(p, top, g.L(0.4f), g.L(0.1f), 0, 180);
        d = sdf::Union(d, sdf::Segment(p, g.P(-0.4f, 0.3f + lift), g.P(-0.4f, 0.05f + lift), g.L(0.1f)));
        // An open lock has no right leg, so that end of the arc hangs free. The points need no
        // lift here because it is 0 when closed.
        if (!open) d = sdf::Union(d, sdf::Segment(p, g.P(0.4f, 0.3f), g.P(0.4f, 0.05f), g.L(0.1f)));
        return d;
    };
    g.pt.Shape(shackle, g.A({0.78f, 0.8f, 0.84f, 1}), g.Line());
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, -0.34f), g.L(0.72f), g.L(0.56f), g.L(0.16f)); },
               g.c, g.Gloss());
    g.pt.Flat(
        [&](Vec2 p) {
            return sdf::Union(sdf::Circle(p, g.P(0, -0.24f), g.L(0.13f)),
                              sdf::Polygon(p, {g.P(-0.07f, -0.26f), g.P(0.07f, -0.26f), g.P(0.1f, -0.6f),
                                               g.P(-0.1f, -0.6f)}));
        },
        g.c.Scaled(0.35f));
}

void Lock(GlyphPen& g) {
    LockBody(g, false);
}

void Unlock(GlyphPen& g) {
    LockBody(g, true);
}

void Bag(GlyphPen& g) {
    // The handle is the upper half of a circle, 0 to 180 degrees, drawn first so that the bag lies
    // over its ends.
    g.pt.Shape([&](Vec2 p) { return GlyphPen::Arc(p, g.P(0, 0.45f), g.L(0.3f), g.L(0.08f), 0, 180); },
               g.c.Scaled(0.7f), g.Line());
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, -0.22f), g.L(0.76f), g.L(0.66f), g.L(0.3f)); },
               g.c, g.Gloss());
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, -0.1f), g.L(0.2f), g.L(0.14f), g.L(0.05f)); },
               g.A(kGold), g.Thin());
}

void Shop(GlyphPen& g) {
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, -0.45f), g.L(0.78f), g.L(0.42f), g.L(0.08f)); },
               g.A({0.85f, 0.62f, 0.38f, 1}), g.Line());
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(p,
                                {g.P(-0.95f, 0.0f), g.P(-0.7f, 0.75f), g.P(0.7f, 0.75f), g.P(0.95f, 0.0f)});
        },
        g.c, g.Gloss());
    g.pt.Flat(
        [&](Vec2 p) {
            float d = 1e9f;
            for (int k = 0; k < 2; ++k) {
                // The stripes sit at x -0.26 and 0.26. Each is 0.3 wide at the bottom and 0.2 at
                // the top, narrowing like the awning, which goes from 1.9 to 1.4.
                const float x = -0.26f + 0.52f * static_cast<float>(k);
                d = sdf::Union(d, sdf::Polygon(p, {g.P(x - 0.15f, 0.02f), g.P(x - 0.1f, 0.7f),
                                                   g.P(x + 0.1f, 0.7f), g.P(x + 0.15f, 0.02f)}));
            }
            return d;
        },
        kWhite.WithAlpha(0.85f));
}

void Book(GlyphPen& g) {
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0.05f, 0), g.L(0.72f), g.L(0.88f), g.L(0.12f)); },
               g.c, g.Gloss());
    g.pt.Flat([&](Vec2 p) { return sdf::RoundBox(p, g.P(-0.55f, 0), g.L(0.08f), g.L(0.84f), g.L(0.03f)); },
              g.c.Scaled(0.6f));
    g.pt.Shape([&](Vec2 p) { return sdf::Star(p, g.P(0.1f, 0.02f), g.L(0.42f), g.L(0.2f), 5, 0); },
               g.A(kGold), g.Thin());
}

}  // namespace

// A hand pointing up with its index finger (the tutorial's pointer).
void Hand(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // Palm, index finger, three folded fingers and thumb are joined into one distance, so
            // the hand is painted as a single shape without lines between its parts.
            float d = sdf::RoundBox(p, g.P(0.1f, -0.42f), g.L(0.46f), g.L(0.36f), g.L(0.16f));
            d = sdf::Union(d, sdf::Segment(p, g.P(-0.2f, -0.2f), g.P(-0.2f, 0.72f), g.L(0.15f)));
            d = sdf::Union(d, sdf::Circle(p, g.P(0.06f, -0.12f), g.L(0.14f)));
            d = sdf::Union(d, sdf::Circle(p, g.P(0.3f, -0.14f), g.L(0.13f)));
            d = sdf::Union(d, sdf::Circle(p, g.P(0.5f, -0.2f), g.L(0.11f)));
            return sdf::Union(d, sdf::Segment(p, g.P(-0.3f, -0.5f), g.P(-0.56f, -0.2f), g.L(0.13f)));
        },
        g.c, g.Gloss());
}

void ControlGlyphs::Register(GlyphTable& table) {
    table["arrow_left"] = ArrowLeft;
    table["arrow_right"] = ArrowRight;
    table["bag"] = Bag;
    table["book"] = Book;
    table["check"] = Check;
    table["close"] = Close;
    table["gear"] = Gear;
    table["hand"] = Hand;
    table["lock"] = Lock;
    table["music"] = Music;
    table["music_off"] = MusicOff;
    table["pause"] = Pause;
    table["play"] = Play;
    // "question" and "round" both give the bare disc; no question mark is drawn on it here.
    table["question"] = RoundBase;
    table["refresh"] = Refresh;
    table["round"] = RoundBase;
    table["shop"] = Shop;
    table["speed"] = Speed;
    table["trash"] = Trash;
    table["tv"] = Tv;
    table["unlock"] = Unlock;
    table["volume_off"] = VolumeOff;
    table["volume_on"] = VolumeOn;
}
