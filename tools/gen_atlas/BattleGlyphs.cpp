/*
 * Draws the battle marks from signed distance functions: each glyph passes lambdas that give the
 * distance from a point to an outline, together with a colour and often a line style. A glyph made
 * of several parts lists them from back to front, so the order of the calls matters. The
 * coordinates are centred on (0, 0), with y pointing up, and stay within -1..1. The lambdas
 * capture by reference and are meant for use during the call only. Register puts the functions
 * into a table by name, which is how code outside reaches them.
 */
#include "BattleGlyphs.h"

#include <cmath>
#include <numbers>

#include "IconPainter.h"

using sdf::Vec2;
using namespace glyph;

namespace {

void SkullBase(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Circle(p, g.P(0, 0.12f), g.L(0.66f)),
                              sdf::RoundBox(p, g.P(0, -0.5f), g.L(0.38f), g.L(0.28f), g.L(0.1f)));
        },
        g.c, g.Gloss());
    // A quarter of the skull's own colour, so eyes, nose and teeth darken along with whatever tint
    // the mark has.
    const Colour hole = g.c.Scaled(0.25f);
    g.pt.Flat(
        [&](Vec2 p) {
            float d = sdf::Circle(p, g.P(-0.27f, 0.05f), g.L(0.18f));
            d = sdf::Union(d, sdf::Circle(p, g.P(0.27f, 0.05f), g.L(0.18f)));
            return sdf::Union(d, sdf::Polygon(p, {g.P(0, -0.12f), g.P(0.09f, -0.3f), g.P(-0.09f, -0.3f)}));
        },
        hole);
    g.pt.Flat(
        [&](Vec2 p) {
            float d = sdf::Segment(p, g.P(-0.13f, -0.48f), g.P(-0.13f, -0.7f), g.L(0.03f));
            d = sdf::Union(d, sdf::Segment(p, g.P(0.0f, -0.48f), g.P(0.0f, -0.72f), g.L(0.03f)));
            return sdf::Union(d, sdf::Segment(p, g.P(0.13f, -0.48f), g.P(0.13f, -0.7f), g.L(0.03f)));
        },
        hole);
}

void Skull(GlyphPen& g) {
    SkullBase(g);
}

void SkullHorns(GlyphPen& g) {
    const Colour horn = g.A({0.95f, 0.9f, 0.8f, 1});
    // The horns come before the skull so that it covers their roots: the corner (-0.5, 0.45) is
    // about 0.6 from the head's centre (0, 0.12), within its radius of 0.66, while the tip lies
    // well outside.
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Polygon(p, {g.P(-0.5f, 0.45f), g.P(-0.92f, 0.95f), g.P(-0.2f, 0.62f)}),
                              sdf::Polygon(p, {g.P(0.5f, 0.45f), g.P(0.92f, 0.95f), g.P(0.2f, 0.62f)}));
        },
        horn, g.Line());
    SkullBase(g);
}

void SkullCrown(GlyphPen& g) {
    SkullBase(g);
    // The crown is an icon with a box of its own, laid over the finished skull. For a box size of
    // 100 it gets size 55 and is moved by 38.
    IconPainter::Draw(g.pt, "crown", {g.box.cx, g.box.cy + g.box.size * 0.38f, g.box.size * 0.55f},
                      g.A(kGold), kRed);
}

void Flame(GlyphPen& g) {
    auto tear = [&](float k, float dy) {
        // k and dy are parameters of tear and gone once it returns, so the inner lambda has to
        // copy them; g outlives both.
        return [&, k, dy](Vec2 p) {
            return sdf::Union(
                sdf::Circle(p, g.P(0, -0.32f * k + dy), g.L(0.56f * k)),
                sdf::Polygon(p, {g.P(-0.52f * k, -0.18f * k + dy), g.P(0.08f * k, 0.95f * k + dy),
                                 g.P(0.52f * k, -0.18f * k + dy)}));
        };
    };
    g.pt.Shape(tear(1.0f, 0), g.c, g.Gloss());
    // The inner flame is the same shape at 0.55, moved down by 0.3: it spans y -0.78 to 0.22 and
    // so stays inside the outer one, which spans -0.88 to 0.95.
    g.pt.Shape(tear(0.55f, -0.3f), g.A({1.0f, 0.92f, 0.35f, 1}), ShapeStyle{0});
}

void Snowflake(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            float d = 1e9f;
            for (int k = 0; k < 3; ++k) {
                // Turning the point instead of the shape lets one upright bar serve all
                // directions. Each bar crosses the centre, so three of them, 60 degrees apart,
                // make six arms.
                const Vec2 q = sdf::Rotate(p, g.P(0, 0), 60.0f * static_cast<float>(k));
                d = sdf::Union(d, sdf::Segment(q, g.P(0, -0.86f), g.P(0, 0.86f), g.L(0.08f)));
                for (float s : {-1.0f, 1.0f}) {
                    d = sdf::Union(d, sdf::Segment(q, g.P(0, 0.5f * s), g.P(0.22f, 0.72f * s), g.L(0.06f)));
                    d = sdf::Union(d, sdf::Segment(q, g.P(0, 0.5f * s), g.P(-0.22f, 0.72f * s), g.L(0.06f)));
                }
            }
            return d;
        },
        g.c, g.Line());
}

void EyeSlash(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The overlap of two circles gives the almond: it reaches y = 0.95 - 0.55 = 0.4 up and
            // down, and its corners lie at x = about 0.77 on either side.
            return sdf::Intersect(sdf::Circle(p, g.P(0, -0.55f), g.L(0.95f)),
                                  sdf::Circle(p, g.P(0, 0.55f), g.L(0.95f)));
        },
        kWhite, g.Line());
    g.pt.Shape([&](Vec2 p) { return sdf::Circle(p, g.P(0, 0), g.L(0.3f)); }, g.c, g.Thin());
    g.pt.Flat([&](Vec2 p) { return sdf::Circle(p, g.P(0, 0), g.L(0.12f)); }, kDark);
    g.pt.Shape([&](Vec2 p) { return sdf::Segment(p, g.P(-0.7f, -0.7f), g.P(0.7f, 0.7f), g.L(0.09f)); },
               g.A(kDark), g.Thin());
}

void Drop(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Circle(p, g.P(0, -0.3f), g.L(0.58f)),
                              sdf::Polygon(p, {g.P(-0.5f, -0.08f), g.P(0, 0.95f), g.P(0.5f, -0.08f)}));
        },
        g.c, g.Gloss());
}

void Trap(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            float d = sdf::RoundBox(p, g.P(0, -0.62f), g.L(0.9f), g.L(0.18f), g.L(0.08f));
            for (int k = 0; k < 4; ++k) {
                // The teeth stand at x -0.66, -0.22, 0.22 and 0.66, each 0.36 wide at the base,
                // which leaves gaps of 0.08.
                const float x = -0.66f + 0.44f * static_cast<float>(k);
                d = sdf::Union(d,
                               sdf::Polygon(p, {g.P(x - 0.18f, -0.5f), g.P(x, 0.7f), g.P(x + 0.18f, -0.5f)}));
            }
            return d;
        },
        g.c, g.Gloss());
}

void Plus(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::RoundBox(p, g.P(0, 0), g.L(0.26f), g.L(0.82f), g.L(0.08f)),
                              sdf::RoundBox(p, g.P(0, 0), g.L(0.82f), g.L(0.26f), g.L(0.08f)));
        },
        g.c, g.Gloss());
}

void Bolt(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // Corners are listed in order around the outline. Taking 0.03 off the distance moves
            // the edge outward by that much and rounds the corners.
            return sdf::Polygon(p, {g.P(0.15f, 0.95f), g.P(-0.55f, -0.05f), g.P(-0.02f, -0.05f),
                                    g.P(-0.2f, -0.95f), g.P(0.55f, 0.12f), g.P(0.05f, 0.12f)}) -
                   g.L(0.03f);
        },
        g.c, g.Gloss());
}

void Bomb(GlyphPen& g) {
    // Fuse and collar come before the body so that it covers their lower ends: the fuse starts
    // about 0.70 from the body's centre, inside its radius of 0.74.
    g.pt.Shape([&](Vec2 p) { return sdf::Segment(p, g.P(0.3f, 0.45f), g.P(0.55f, 0.78f), g.L(0.07f)); },
               kBrown, g.Thin());
    g.pt.Shape(
        [&](Vec2 p) { return sdf::RoundBox(p, g.P(0.26f, 0.42f), g.L(0.16f), g.L(0.12f), g.L(0.03f)); },
        g.c.Lightened(0.3f), g.Thin());
    g.pt.Shape([&](Vec2 p) { return sdf::Circle(p, g.P(-0.08f, -0.14f), g.L(0.74f)); }, g.c, g.Gloss());
    g.pt.Shape([&](Vec2 p) { return sdf::Star(p, g.P(0.62f, 0.82f), g.L(0.28f), g.L(0.12f), 6, 0); },
               g.A({1.0f, 0.75f, 0.15f, 1}), ShapeStyle{0});
}

void Rock(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(p, {g.P(-0.85f, -0.2f), g.P(-0.5f, 0.6f), g.P(0.1f, 0.85f), g.P(0.75f, 0.45f),
                                    g.P(0.88f, -0.3f), g.P(0.35f, -0.82f), g.P(-0.45f, -0.75f)}) -
                   g.L(0.05f);
        },
        g.c, g.Gloss());
    g.pt.Flat(
        [&](Vec2 p) {
            return sdf::Union(sdf::Circle(p, g.P(-0.25f, 0.1f), g.L(0.16f)),
                              sdf::Circle(p, g.P(0.35f, -0.3f), g.L(0.12f)));
        },
        g.c.Scaled(0.7f));
}

void Copy(GlyphPen& g) {
    // The rear disc is darkened to 0.8 so that the two stay distinct where they overlap.
    g.pt.Shape([&](Vec2 p) { return sdf::Circle(p, g.P(-0.3f, -0.25f), g.L(0.55f)); }, g.c.Scaled(0.8f),
               g.Line());
    g.pt.Shape([&](Vec2 p) { return sdf::Circle(p, g.P(0.3f, 0.25f), g.L(0.55f)); }, g.c, g.Gloss());
}

void Exclaim(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The bar ends at y -0.3 and the dot's top is at -0.53; growing both by 0.03 leaves a
            // gap of 0.17.
            return sdf::Union(sdf::Polygon(p, {g.P(-0.22f, 0.9f), g.P(0.22f, 0.9f), g.P(0.1f, -0.3f),
                                               g.P(-0.1f, -0.3f)}),
                              sdf::Circle(p, g.P(0, -0.7f), g.L(0.17f))) -
                   g.L(0.03f);
        },
        g.c, g.Gloss());
}

}  // namespace

void BattleGlyphs::Register(GlyphTable& table) {
    table["bolt"] = Bolt;
    table["bomb"] = Bomb;
    table["copy"] = Copy;
    table["drop"] = Drop;
    table["exclaim"] = Exclaim;
    table["eye_slash"] = EyeSlash;
    table["flame"] = Flame;
    table["plus"] = Plus;
    table["rock"] = Rock;
    table["skull"] = Skull;
    table["skull_crown"] = SkullCrown;
    table["skull_horns"] = SkullHorns;
    table["snowflake"] = Snowflake;
    table["trap"] = Trap;
}
