/*
 * Draws weapon and wearable icons, each as a short stack of signed-distance shapes, and enters
 * them by name in a GlyphTable. Shapes are given in the pen's -1..1 box: P places points and L
 * scales lengths, so one description fits any icon size. Parts are painted back to front, and
 * later ones often hide the joints of earlier ones. The pen's main colour fills the main part,
 * while many details take the caller's accent or a fallback.
 */
#include "GearGlyphs.h"

#include <cmath>
#include <numbers>

using sdf::Vec2;
using namespace glyph;

namespace {

// Paints a sword turned and scaled about centre. The shapes stay upright in glyph space and each
// sample point is mapped back to them, so Sword and Swords can share them.
void SwordAt(GlyphPen& g, Vec2 centre, float turn, float scale) {
    auto local = [&](Vec2 p) {
        Vec2 q = sdf::Rotate(p, centre, -turn);
        // Undoes the scale: at 0.95, a point 19 pixels from the centre is looked up at 20. The
        // distances below are multiplied by scale to turn them back into real pixels, which keeps
        // outline widths right.
        return Vec2{g.box.cx + (q.x - centre.x) / scale, g.box.cy + (q.y - centre.y) / scale};
    };
    const Colour blade = g.c;
    const Colour guard = g.A(kGold);
    g.pt.Shape(
        [&](Vec2 p) {
            Vec2 q = local(p);
            return sdf::Segment(q, g.P(0, -0.9f), g.P(0, -0.48f), g.L(0.09f)) * scale;
        },
        kBrown, g.Line());
    g.pt.Shape(
        [&](Vec2 p) {
            Vec2 q = local(p);
            return sdf::Polygon(q, {g.P(-0.13f, -0.38f), g.P(0.13f, -0.38f), g.P(0.13f, 0.68f), g.P(0, 0.95f),
                                    g.P(-0.13f, 0.68f)}) *
                   scale;
        },
        blade, g.Gloss());
    // The guard goes last because it covers the joint: it spans v -0.49 to -0.35, where the grip
    // ends and the blade begins at -0.38.
    g.pt.Shape(
        [&](Vec2 p) {
            Vec2 q = local(p);
            return sdf::RoundBox(q, g.P(0, -0.42f), g.L(0.36f), g.L(0.07f), g.L(0.06f)) * scale;
        },
        guard, g.Line());
}

void Sword(GlyphPen& g) {
    SwordAt(g, g.P(0, 0), -45, 1.0f);
}

// Opposite turns make the pair cross; the second sword lies on top.
void Swords(GlyphPen& g) {
    SwordAt(g, g.P(0, 0), -40, 0.95f);
    SwordAt(g, g.P(0, 0), 40, 0.95f);
}

void Shield(GlyphPen& g) {
    auto outer = [&](Vec2 p) {
        return sdf::Polygon(p, {g.P(-0.78f, 0.74f), g.P(0.78f, 0.74f), g.P(0.78f, 0.05f), g.P(0, -0.92f),
                                g.P(-0.78f, 0.05f)}) -
               g.L(0.05f);
    };
    g.pt.Shape(outer, g.c, g.Gloss());
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::RoundBox(p, g.P(0, 0.05f), g.L(0.09f), g.L(0.5f), g.L(0.04f)),
                              sdf::RoundBox(p, g.P(0, 0.2f), g.L(0.4f), g.L(0.09f), g.L(0.04f)));
        },
        g.A(kWhite), g.Thin());
}

void Glove(GlyphPen& g) {
    // The thumb is painted first so that the palm hides its inner end; the cuff then overlaps the
    // bottom of the palm.
    g.pt.Shape([&](Vec2 p) { return sdf::Segment(p, g.P(-0.35f, 0.0f), g.P(-0.72f, 0.42f), g.L(0.2f)); }, g.c,
               g.Line());
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0.08f, 0.12f), g.L(0.5f), g.L(0.62f), g.L(0.4f)); },
               g.c, g.Gloss());
    g.pt.Shape(
        [&](Vec2 p) { return sdf::RoundBox(p, g.P(0.08f, -0.66f), g.L(0.52f), g.L(0.2f), g.L(0.08f)); },
        g.A(g.c.Scaled(0.7f)), g.Line());
}

void Necklace(GlyphPen& g) {
    // The lower and upper arcs have different centres and radii, but their ends come within about
    // 0.07 of each other. That is less than their summed half-thickness of 0.11, so the chain
    // looks closed.
    g.pt.Shape([&](Vec2 p) { return GlyphPen::Arc(p, g.P(0, 0.25f), g.L(0.62f), g.L(0.06f), 200, 340); },
               g.A(kGold), g.Thin());
    g.pt.Shape([&](Vec2 p) { return GlyphPen::Arc(p, g.P(0, -0.05f), g.L(0.66f), g.L(0.05f), 10, 170); },
               g.A(kGold), g.Thin());
    g.pt.Shape([&](Vec2 p) { return sdf::Diamond(p, g.P(0, -0.5f), g.L(0.3f), g.L(0.42f)); }, g.c, g.Gloss());
}

void Helmet(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The second term is negative above v = -0.25, so the intersection keeps only the
            // dome. The brim painted next spans -0.5 to -0.22 and hides the flat cut.
            return sdf::Intersect(sdf::Ellipse(p, g.P(0, -0.2f), g.L(0.8f), g.L(0.95f)),
                                  g.P(0, -0.25f).y - p.y);
        },
        g.c, g.Gloss());
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, -0.36f), g.L(0.95f), g.L(0.14f), g.L(0.1f)); },
               g.A(g.c.Scaled(0.75f)), g.Line());
}

void Armor(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The point at (0, 0.55) between the shoulders at 0.8 forms the neckline.
            return sdf::Polygon(p, {g.P(-0.9f, 0.55f), g.P(-0.35f, 0.8f), g.P(0, 0.55f), g.P(0.35f, 0.8f),
                                    g.P(0.9f, 0.55f), g.P(0.7f, 0.1f), g.P(0.55f, 0.1f), g.P(0.55f, -0.85f),
                                    g.P(-0.55f, -0.85f), g.P(-0.55f, 0.1f), g.P(-0.7f, 0.1f)}) -
                   g.L(0.04f);
        },
        g.c, g.Gloss());
    g.pt.Flat([&](Vec2 p) { return sdf::Segment(p, g.P(0, 0.45f), g.P(0, -0.75f), g.L(0.04f)); },
              g.c.Scaled(0.6f));
}

void Boot(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(p, {g.P(-0.55f, 0.85f), g.P(0.12f, 0.85f), g.P(0.12f, -0.2f),
                                    g.P(0.8f, -0.38f), g.P(0.85f, -0.8f), g.P(-0.55f, -0.8f)}) -
                   g.L(0.06f);
        },
        g.c, g.Gloss());
    // The sole runs from u -0.61 to 0.91, exactly the width of the boot after its 0.06 growth, and
    // covers its lower edge.
    g.pt.Shape(
        [&](Vec2 p) { return sdf::RoundBox(p, g.P(0.15f, -0.78f), g.L(0.76f), g.L(0.1f), g.L(0.05f)); },
        g.A(g.c.Scaled(0.6f)), g.Line());
}

void Spear(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The shaft and the head must use the same rotation or they come apart. It matches the
            // one Sword gets from its turn of -45.
            const Vec2 q = sdf::Rotate(p, g.P(0, 0), 45);
            return sdf::Segment(q, g.P(0, -0.9f), g.P(0, 0.3f), g.L(0.07f));
        },
        kBrown, g.Thin());
    g.pt.Shape(
        [&](Vec2 p) {
            const Vec2 q = sdf::Rotate(p, g.P(0, 0), 45);
            return sdf::Polygon(q, {g.P(-0.22f, 0.28f), g.P(0, 0.95f), g.P(0.22f, 0.28f)});
        },
        g.c, g.Gloss());
}

void Shuriken(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The subtraction cuts a real hole, so the background shows through the middle.
            return sdf::Subtract(sdf::Star(p, g.P(0, 0), g.L(0.95f), g.L(0.3f), 4, 20),
                                 sdf::Circle(p, g.P(0, 0), g.L(0.12f)));
        },
        g.c, g.Gloss());
}

void Fist(GlyphPen& g) {
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, 0), g.L(0.72f), g.L(0.6f), g.L(0.3f)); }, g.c,
               g.Gloss());
    g.pt.Flat(
        [&](Vec2 p) {
            // Starts far outside so that the first union simply takes the first groove. Three
            // grooves mark off four fingers.
            float d = 1e9f;
            for (int k = 0; k < 3; ++k) {
                const float x = -0.28f + 0.28f * static_cast<float>(k);
                d = sdf::Union(d, sdf::Segment(p, g.P(x, 0.5f), g.P(x, 0.1f), g.L(0.03f)));
            }
            return d;
        },
        g.c.Scaled(0.6f));
}

void Wing(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // Each feather turns about its own centre. Joining them before painting gives one
            // silhouette with a single outline rather than three overlapping ones.
            float d =
                sdf::Ellipse(sdf::Rotate(p, g.P(0.1f, 0.2f), 35), g.P(0.1f, 0.2f), g.L(0.35f), g.L(0.8f));
            d = sdf::Union(d, sdf::Ellipse(sdf::Rotate(p, g.P(-0.2f, -0.1f), 55), g.P(-0.2f, -0.1f),
                                           g.L(0.3f), g.L(0.7f)));
            return sdf::Union(d, sdf::Ellipse(sdf::Rotate(p, g.P(-0.45f, -0.4f), 75), g.P(-0.45f, -0.4f),
                                              g.L(0.22f), g.L(0.5f)));
        },
        g.c, g.Gloss());
}

void Hexagon(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            std::vector<Vec2> v;
            for (int k = 0; k < 6; ++k) {
                // Starting at 30 degrees puts a corner at the top: k = 1 gives 90 degrees, the
                // point (0, 0.92). The growth below takes it to 0.97, still inside the box.
                const float a = (30.0f + 60.0f * static_cast<float>(k)) * std::numbers::pi_v<float> / 180.0f;
                v.push_back(g.P(0.92f * std::cos(a), 0.92f * std::sin(a)));
            }
            return sdf::Polygon(p, v) - g.L(0.05f);
        },
        g.c, g.Gloss());
}

void Target(GlyphPen& g) {
    g.pt.Shape([&](Vec2 p) { return sdf::Circle(p, g.P(0, 0), g.L(0.9f)); }, g.c, g.Gloss());
    // A white ring from 0.44 to 0.66; ring and bullseye ignore the accent.
    g.pt.Flat([&](Vec2 p) { return std::fabs(sdf::Circle(p, g.P(0, 0), g.L(0.55f))) - g.L(0.11f); }, kWhite);
    g.pt.Flat([&](Vec2 p) { return sdf::Circle(p, g.P(0, 0), g.L(0.18f)); }, kWhite);
}

}  // namespace

// Assignment replaces an entry that already has the same name. A new glyph can be found only once
// it has a row here.
void GearGlyphs::Register(GlyphTable& table) {
    table["armor"] = Armor;
    table["boot"] = Boot;
    table["fist"] = Fist;
    table["glove"] = Glove;
    table["helmet"] = Helmet;
    table["hexagon"] = Hexagon;
    table["necklace"] = Necklace;
    table["shield"] = Shield;
    table["shuriken"] = Shuriken;
    table["spear"] = Spear;
    table["sword"] = Sword;
    table["swords"] = Swords;
    table["target"] = Target;
    table["wing"] = Wing;
}
