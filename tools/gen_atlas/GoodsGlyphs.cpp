/*
 * Paints goods and treasure pictograms by handing distance functions to the pen's painter, layer
 * by layer, with later layers lying over earlier ones. Each glyph function places its parts at
 * coordinates within about 1 of (0, 0) and builds outlines by joining, cutting or intersecting
 * simple fields, where negative means inside. Register stores the functions under string keys, and
 * IconPainter::Draw finds one by key and calls it with a pen. The functions keep no state between
 * calls, so what matters in each is the order of its layers.
 */
#include "GoodsGlyphs.h"

#include <cmath>
#include <numbers>

using sdf::Vec2;
using namespace glyph;

namespace {

void Coin(GlyphPen& g) {
    g.pt.Shape([&](Vec2 p) { return sdf::Circle(p, g.P(0, 0), g.L(0.92f)); }, g.c, g.Gloss());
    // The absolute distance to a circle of 0.66, less 0.05, is negative only between 0.61 and
    // 0.71, which gives a ring instead of a disc.
    g.pt.Flat([&](Vec2 p) { return std::fabs(sdf::Circle(p, g.P(0, 0), g.L(0.66f))) - g.L(0.05f); },
              g.c.Scaled(0.78f));
}

void Gem(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(
                p, {g.P(-0.5f, 0.6f), g.P(0.5f, 0.6f), g.P(0.92f, 0.12f), g.P(0, -0.9f), g.P(-0.92f, 0.12f)});
        },
        g.c, g.Gloss());
    // The white facets have low alpha, so the gem's colour shows through. One ends at 0.16 and the
    // other starts at 0.12, leaving a strip of base colour as the edge between them.
    g.pt.Flat(
        [&](Vec2 p) {
            return sdf::Polygon(
                p, {g.P(-0.42f, 0.52f), g.P(0.42f, 0.52f), g.P(0.22f, 0.16f), g.P(-0.22f, 0.16f)});
        },
        kWhite.WithAlpha(0.35f));
    g.pt.Flat(
        [&](Vec2 p) {
            return sdf::Polygon(p, {g.P(-0.22f, 0.12f), g.P(0.22f, 0.12f), g.P(0, -0.72f)});
        },
        kWhite.WithAlpha(0.18f));
}

void Meat(GlyphPen& g) {
    const Colour bone = g.A({0.96f, 0.93f, 0.84f, 1});
    // The bone is painted first so that the meat covers its inner end.
    auto boneField = [&](Vec2 p) {
        float d = sdf::Segment(p, g.P(0.1f, -0.1f), g.P(0.62f, -0.62f), g.L(0.12f));
        d = sdf::Union(d, sdf::Circle(p, g.P(0.58f, -0.82f), g.L(0.15f)));
        return sdf::Union(d, sdf::Circle(p, g.P(0.82f, -0.58f), g.L(0.15f)));
    };
    g.pt.Shape(boneField, bone, g.Line());
    g.pt.Shape(
        [&](Vec2 p) {
            // Turning the sample point about the ellipse's own centre turns the ellipse in place,
            // in the opposite sense to the angle given.
            return sdf::Ellipse(sdf::Rotate(p, g.P(-0.18f, 0.18f), 45), g.P(-0.18f, 0.18f), g.L(0.56f),
                                g.L(0.74f));
        },
        g.c, g.Gloss());
}

void StarGlyph(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) { return sdf::Star(p, g.P(0, -0.04f), g.L(0.96f), g.L(0.46f), 5, 0) - g.L(0.04f); }, g.c,
        g.Gloss());
}

void Heart(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            float d = sdf::Circle(p, g.P(-0.42f, 0.28f), g.L(0.48f));
            d = sdf::Union(d, sdf::Circle(p, g.P(0.42f, 0.28f), g.L(0.48f)));
            // The triangle's top edge at 0.12 has to stay above about 0.05, where the two circles
            // stop overlapping on the centre line, or a hole opens between lobes and tip.
            return sdf::Union(d, sdf::Polygon(p, {g.P(-0.86f, 0.12f), g.P(0.86f, 0.12f), g.P(0, -0.88f)}));
        },
        g.c, g.Gloss());
}

void Key(GlyphPen& g) {
    const Vec2 c = g.P(0, 0);
    auto field = [&](Vec2 p) {
        // The key is laid out upright and tilted as a whole by rotating the sample point once, so
        // all parts below must measure from q, not p.
        Vec2 q = sdf::Rotate(p, c, 35);
        float head = sdf::Subtract(sdf::Circle(q, g.P(0, 0.52f), g.L(0.38f)),
                                   sdf::Circle(q, g.P(0, 0.55f), g.L(0.15f)));
        // The shaft's round cap ends at 0.16 + 0.1 = 0.26, inside the head's rim but below the
        // hole, which starts at 0.40, so the hole stays open.
        float d = sdf::Union(head, sdf::Segment(q, g.P(0, 0.16f), g.P(0, -0.86f), g.L(0.1f)));
        d = sdf::Union(d, sdf::RoundBox(q, g.P(0.18f, -0.6f), g.L(0.14f), g.L(0.07f), g.L(0.03f)));
        return sdf::Union(d, sdf::RoundBox(q, g.P(0.16f, -0.82f), g.L(0.12f), g.L(0.07f), g.L(0.03f)));
    };
    g.pt.Shape(field, g.c, g.Gloss());
}

void Scroll(GlyphPen& g) {
    const Colour paper{0.96f, 0.90f, 0.74f, 1};
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, 0), g.L(0.56f), g.L(0.7f), g.L(0.06f)); }, paper,
               g.Line());
    g.pt.Flat(
        [&](Vec2 p) {
            float d = sdf::Segment(p, g.P(-0.32f, 0.3f), g.P(0.32f, 0.3f), g.L(0.04f));
            d = sdf::Union(d, sdf::Segment(p, g.P(-0.32f, 0.05f), g.P(0.32f, 0.05f), g.L(0.04f)));
            return sdf::Union(d, sdf::Segment(p, g.P(-0.32f, -0.2f), g.P(0.2f, -0.2f), g.L(0.04f)));
        },
        paper.Scaled(0.7f));
    // Corner radius equals half height, so the rolls have fully round ends. They span 0.60 to 0.88
    // at top and bottom and must follow the paper to hide its edges at 0.7.
    auto rolls = [&](Vec2 p) {
        return sdf::Union(sdf::RoundBox(p, g.P(0, 0.74f), g.L(0.72f), g.L(0.14f), g.L(0.14f)),
                          sdf::RoundBox(p, g.P(0, -0.74f), g.L(0.72f), g.L(0.14f), g.L(0.14f)));
    };
    g.pt.Shape(rolls, g.c, g.Gloss());
}

void Chest(GlyphPen& g) {
    const Colour band = g.A(kGold);
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, -0.32f), g.L(0.88f), g.L(0.5f), g.L(0.1f)); },
               g.c, g.Line());
    g.pt.Shape(
        [&](Vec2 p) {
            // The second operand is negative above 0.18, so only the upper half of the ellipse
            // remains. Its flat side meets the top of the box, -0.32 + 0.5 = 0.18.
            return sdf::Intersect(sdf::Ellipse(p, g.P(0, 0.18f), g.L(0.88f), g.L(0.6f)),
                                  g.P(0, 0.18f).y - p.y);
        },
        g.c.Scaled(1.12f), g.Gloss());
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::RoundBox(p, g.P(-0.5f, -0.1f), g.L(0.1f), g.L(0.74f), g.L(0.03f)),
                              sdf::RoundBox(p, g.P(0.5f, -0.1f), g.L(0.1f), g.L(0.74f), g.L(0.03f)));
        },
        band, g.Thin());
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, 0.06f), g.L(0.16f), g.L(0.2f), g.L(0.05f)); },
               band, g.Thin());
}

void ChestOpen(GlyphPen& g) {
    const Colour band = g.A(kGold);
    // The glow comes first so that lid and box cover most of it. It stays visible in the gap
    // between the box top at 0.18 and the lid's lower edge at 0.32.
    g.pt.Glow([&](Vec2 p) { return sdf::Ellipse(p, g.P(0, 0.2f), g.L(0.6f), g.L(0.3f)); },
              {1, 0.95f, 0.6f, 0.8f}, g.L(0.5f));
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(p,
                                {g.P(-0.9f, 0.32f), g.P(0.9f, 0.32f), g.P(0.7f, 0.95f), g.P(-0.7f, 0.95f)});
        },
        g.c.Scaled(1.1f), g.Line());
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, -0.32f), g.L(0.88f), g.L(0.5f), g.L(0.1f)); },
               g.c, g.Gloss());
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::RoundBox(p, g.P(-0.5f, -0.32f), g.L(0.1f), g.L(0.5f), g.L(0.03f)),
                              sdf::RoundBox(p, g.P(0.5f, -0.32f), g.L(0.1f), g.L(0.5f), g.L(0.03f)));
        },
        band, g.Thin());
}

void Crown(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The corners run round the outline in order, alternating spikes and valleys.
            // Subtracting 0.03 grows the shape slightly and softens its points.
            return sdf::Polygon(p, {g.P(-0.85f, -0.55f), g.P(0.85f, -0.55f), g.P(0.9f, 0.55f),
                                    g.P(0.45f, 0.05f), g.P(0, 0.7f), g.P(-0.45f, 0.05f), g.P(-0.9f, 0.55f)}) -
                   g.L(0.03f);
        },
        g.c, g.Gloss());
    g.pt.Shape([&](Vec2 p) { return sdf::Circle(p, g.P(0, -0.25f), g.L(0.14f)); }, g.A(kRed), g.Thin());
}

void Sticker(GlyphPen& g) {
    g.pt.Shape([&](Vec2 p) { return sdf::Star(p, g.P(0, 0), g.L(0.96f), g.L(0.8f), 14, 0); }, g.c, g.Gloss());
}

void Potion(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Circle(p, g.P(0, -0.32f), g.L(0.6f)),
                              sdf::RoundBox(p, g.P(0, 0.42f), g.L(0.2f), g.L(0.3f), g.L(0.05f)));
        },
        g.A({0.85f, 0.92f, 0.98f, 1}), g.Line());
    g.pt.Shape(
        [&](Vec2 p) {
            // Keeps the part of the inner circle below -0.12 as the liquid's level surface. Its
            // radius of 0.5 inside the bottle's 0.6 leaves a wall of 0.1.
            return sdf::Intersect(sdf::Circle(p, g.P(0, -0.32f), g.L(0.5f)), p.y - g.P(0, -0.12f).y);
        },
        g.c, ShapeStyle{0, std::nullopt, true, true});
    g.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, g.P(0, 0.78f), g.L(0.24f), g.L(0.1f), g.L(0.04f)); },
               kBrown, g.Thin());
}

void Clover(GlyphPen& g) {
    g.pt.Shape([&](Vec2 p) { return sdf::Segment(p, g.P(0, 0), g.P(0.25f, -0.85f), g.L(0.07f)); },
               g.c.Scaled(0.7f), g.Thin());
    g.pt.Shape(
        [&](Vec2 p) {
            // A huge start distance is neutral for a union, so the first leaf replaces it.
            float d = 1e9f;
            for (int k = 0; k < 4; ++k) {
                const float a = (45.0f + 90.0f * static_cast<float>(k)) * std::numbers::pi_v<float> / 180.0f;
                // Leaves sit on the diagonals around (0, 0.1); for k = 0 the angle is 45 degrees
                // and the centre is about (0.25, 0.35).
                d = sdf::Union(
                    d, sdf::Circle(p, g.P(0.36f * std::cos(a), 0.1f + 0.36f * std::sin(a)), g.L(0.32f)));
            }
            return d;
        },
        g.c, g.Gloss());
}

void Hourglass(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(
                sdf::Polygon(p, {g.P(-0.55f, 0.7f), g.P(0.55f, 0.7f), g.P(0.06f, 0), g.P(-0.06f, 0)}),
                sdf::Polygon(p, {g.P(-0.06f, 0), g.P(0.06f, 0), g.P(0.55f, -0.7f), g.P(-0.55f, -0.7f)}));
        },
        g.c, g.Gloss());
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::RoundBox(p, g.P(0, 0.8f), g.L(0.72f), g.L(0.1f), g.L(0.05f)),
                              sdf::RoundBox(p, g.P(0, -0.8f), g.L(0.72f), g.L(0.1f), g.L(0.05f)));
        },
        g.A(kBrown), g.Line());
}

void Magnet(GlyphPen& g) {
    g.pt.Shape(
        [&](Vec2 p) {
            // The half ring ends at x = -0.5 and 0.5, y = 0.1, exactly where the legs start with
            // the same 0.2 thickness, so move these numbers together.
            float d = GlyphPen::Arc(p, g.P(0, 0.1f), g.L(0.5f), g.L(0.2f), 180, 360);
            d = sdf::Union(d, sdf::Segment(p, g.P(-0.5f, 0.1f), g.P(-0.5f, 0.75f), g.L(0.2f)));
            return sdf::Union(d, sdf::Segment(p, g.P(0.5f, 0.1f), g.P(0.5f, 0.75f), g.L(0.2f)));
        },
        g.c, g.Gloss());
    g.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::RoundBox(p, g.P(-0.5f, 0.7f), g.L(0.2f), g.L(0.12f), g.L(0.02f)),
                              sdf::RoundBox(p, g.P(0.5f, 0.7f), g.L(0.2f), g.L(0.12f), g.L(0.02f)));
        },
        g.A({0.85f, 0.85f, 0.9f, 1}), g.Thin());
}

}  // namespace

// Assigning by key replaces an entry that already has that name. The keys are what callers pass to
// IconPainter::Draw, which throws for a missing one; MonsterPainter asks for "crown", so renaming
// that key breaks the king slime.
void GoodsGlyphs::Register(GlyphTable& table) {
    table["chest"] = Chest;
    table["chest_open"] = ChestOpen;
    table["clover"] = Clover;
    table["coin"] = Coin;
    table["crown"] = Crown;
    table["gem"] = Gem;
    table["heart"] = Heart;
    table["hourglass"] = Hourglass;
    table["key"] = Key;
    table["magnet"] = Magnet;
    table["meat"] = Meat;
    table["potion"] = Potion;
    table["scroll"] = Scroll;
    table["star"] = StarGlyph;
    table["sticker"] = Sticker;
}
