/*
 * Paints a monster of a named kind and returns the spot where its label should go. Draw looks the
 * kind up in Kinds, wraps painter, size and colours in an M, and runs the kind's function with it.
 * Those functions lay shapes from back to front in coordinates relative to the canvas, and share
 * helpers for eyes, mouths and the two-legged body. Slime and Wisp also borrow pictograms from
 * IconPainter. Nothing is kept between calls except the table of kinds.
 */
#include "MonsterPainter.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "IconPainter.h"

using sdf::Vec2;

namespace {

// Monster coordinates: u across the width, v up the height, both 0..1.
struct M {
    // A reference to the caller's painter, so an M must not outlive the Draw call that built it.
    Painter& pt;
    Colour c;
    Colour acc;
    float w;
    float h;

    Vec2 P(float u, float v) const { return {u * w, v * h}; }
    // Lengths scale with the shorter side, so circles stay round on a canvas that is not square. P
    // stretches with width and height separately, so parts placed with P can drift apart when the
    // proportions change. On 200 x 100, P(0.5, 0.5) is (100, 50) and R(0.1) is 10.
    float R(float k) const { return k * std::min(w, h); }
    float Y(float v) const { return v * h; }
    ShapeStyle Body() const { return ShapeStyle{-1, std::nullopt, true, true}; }
    ShapeStyle Part() const { return ShapeStyle{}; }
    // A sixtieth of the shorter side for small details such as eyes and teeth, never below one
    // pixel: 240 gives 4, and 60 or less gives 1.
    ShapeStyle Fine() const { return ShapeStyle{std::max(1.0f, std::min(w, h) / 60.0f)}; }
};

const Colour kWhite{1, 1, 1, 1};
const Colour kInk{0.12f, 0.1f, 0.14f, 1};
const Colour kBone{0.93f, 0.91f, 0.84f, 1};

// White, pupil and highlight must be painted in this order. Pupil and highlight are shifted left,
// so the monster looks left. With r = 10 the pupil lies 3.5 to the left with radius 5.5, which
// still keeps it inside the white.
void Eye(M& m, Vec2 c, float r, const Colour& pupil = kInk) {
    m.pt.Shape([&](Vec2 p) { return sdf::Circle(p, c, r); }, kWhite, m.Fine());
    m.pt.Flat([&](Vec2 p) { return sdf::Circle(p, {c.x - r * 0.35f, c.y - r * 0.05f}, r * 0.55f); }, pupil);
    m.pt.Flat([&](Vec2 p) { return sdf::Circle(p, {c.x - r * 0.5f, c.y + r * 0.25f}, r * 0.18f); }, kWhite);
}

// The halo is painted before the disc so that the bright centre stays crisp on top. Both take the
// accent colour, not the main one.
void GlowEye(M& m, Vec2 c, float r) {
    m.pt.Glow([&](Vec2 p) { return sdf::Circle(p, c, r * 0.6f); }, m.acc.WithAlpha(0.7f), r * 1.6f);
    m.pt.Flat([&](Vec2 p) { return sdf::Circle(p, c, r); }, m.acc.Lightened(0.4f));
}

void Mouth(M& m, Vec2 c, float r) {
    m.pt.Flat(
        [&](Vec2 p) {
            // The circle is centred r above c, so its lowest point is c itself. The absolute value
            // turns it into a thin ring, and the second term keeps only what lies below c.y + 0.4
            // r, leaving a smile. With r = 10 and c.y = 0, the ring is centred at 10 and cut off
            // above 4.
            return sdf::Intersect(std::fabs(sdf::Circle(p, {c.x, c.y + r}, r)) - r * 0.18f,
                                  p.y - c.y - r * 0.4f);
        },
        kInk);
}

LabelSpot Slime(M& m, bool crown) {
    m.pt.Shape(
        [&](Vec2 p) {
            const float body = sdf::Union(sdf::Ellipse(p, m.P(0.5f, 0.3f), m.w * 0.44f, m.h * 0.27f),
                                          sdf::Circle(p, m.P(0.5f, 0.44f), m.R(0.27f)));
            // Cuts off everything below 0.04 to give a flat base; the ellipse alone would reach
            // down to 0.03.
            return sdf::Intersect(body, m.Y(0.04f) - p.y);
        },
        m.c, m.Body());
    m.pt.Flat([&](Vec2 p) { return sdf::Ellipse(p, m.P(0.33f, 0.58f), m.R(0.08f), m.R(0.05f)); },
              kWhite.WithAlpha(0.45f));
    Eye(m, m.P(0.36f, 0.4f), m.R(0.075f));
    Eye(m, m.P(0.56f, 0.4f), m.R(0.075f));
    Mouth(m, m.P(0.45f, 0.27f), m.R(0.05f));
    // The crown is painted after the head and overlaps it: on a square canvas its box spans 0.63
    // to 0.97 while the head ends at 0.71. The monster's accent is passed as the pictogram's main
    // colour.
    if (crown) IconPainter::Draw(m.pt, "crown", {m.w * 0.5f, m.h * 0.8f, m.R(0.34f)}, m.acc, std::nullopt);
    return {m.w * 0.5f, m.h * 0.15f, m.w * 0.6f, m.h * 0.14f};
}

LabelSpot Beast(M& m) {
    // Legs and tail are painted before the body, whose ellipse hides their upper ends.
    for (float x : {0.36f, 0.47f, 0.68f, 0.8f})
        m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(x, 0.32f), m.P(x, 0.07f), m.R(0.05f)); },
                   m.c.Scaled(0.8f), m.Part());
    m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(0.84f, 0.44f), m.P(0.97f, 0.64f), m.R(0.045f)); },
               m.c, m.Part());
    m.pt.Shape([&](Vec2 p) { return sdf::Ellipse(p, m.P(0.58f, 0.4f), m.w * 0.3f, m.h * 0.17f); }, m.c,
               m.Body());
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Polygon(p, {m.P(0.17f, 0.6f), m.P(0.2f, 0.8f), m.P(0.29f, 0.64f)}),
                              sdf::Polygon(p, {m.P(0.27f, 0.62f), m.P(0.34f, 0.79f), m.P(0.39f, 0.6f)}));
        },
        m.c.Scaled(0.85f), m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            // Head and muzzle are one union, so no outline runs between them. Drawing them after
            // the ears and body covers the base of the ears and the front of the body.
            return sdf::Union(sdf::Circle(p, m.P(0.28f, 0.5f), m.R(0.16f)),
                              sdf::Ellipse(p, m.P(0.12f, 0.45f), m.R(0.11f), m.R(0.075f)));
        },
        m.c, m.Body());
    m.pt.Flat([&](Vec2 p) { return sdf::Circle(p, m.P(0.03f, 0.47f), m.R(0.028f)); }, kInk);
    Eye(m, m.P(0.24f, 0.55f), m.R(0.048f));
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(p, {m.P(0.07f, 0.41f), m.P(0.1f, 0.34f), m.P(0.13f, 0.41f)});
        },
        kWhite, m.Fine());
    // The label lies on the flank, to the right of the face.
    return {m.w * 0.6f, m.h * 0.4f, m.w * 0.4f, m.h * 0.16f};
}

// Common body for Goblin and Orc: legs, torso, one arm and head, each covering the joint of the
// part before it. Only the arm on the right is drawn, so a caller that wants the other adds it.
// headR is a fraction of the shorter side, like the argument of R. Anything meant to lie behind
// the body has to be painted before this call, anything in front after it.
void Humanoid(M& m, const Colour& skin, const Colour& cloth, float headR) {
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Segment(p, m.P(0.42f, 0.24f), m.P(0.4f, 0.05f), m.R(0.055f)),
                              sdf::Segment(p, m.P(0.58f, 0.24f), m.P(0.6f, 0.05f), m.R(0.055f)));
        },
        cloth.Scaled(0.7f), m.Part());
    m.pt.Shape(
        [&](Vec2 p) { return sdf::RoundBox(p, m.P(0.5f, 0.33f), m.w * 0.17f, m.h * 0.14f, m.R(0.06f)); },
        cloth, m.Body());
    m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(0.62f, 0.42f), m.P(0.72f, 0.26f), m.R(0.045f)); },
               skin, m.Part());
    m.pt.Shape([&](Vec2 p) { return sdf::Circle(p, m.P(0.5f, 0.6f), m.R(headR)); }, skin, m.Body());
}

LabelSpot Goblin(M& m) {
    // The ears come before Humanoid so that the head covers their roots.
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Polygon(p, {m.P(0.33f, 0.6f), m.P(0.1f, 0.74f), m.P(0.34f, 0.69f)}),
                              sdf::Polygon(p, {m.P(0.67f, 0.6f), m.P(0.9f, 0.74f), m.P(0.66f, 0.69f)}));
        },
        m.c, m.Part());
    Humanoid(m, m.c, m.acc, 0.19f);
    Eye(m, m.P(0.42f, 0.62f), m.R(0.05f));
    Eye(m, m.P(0.57f, 0.62f), m.R(0.05f));
    Mouth(m, m.P(0.47f, 0.52f), m.R(0.04f));
    m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(0.3f, 0.3f), m.P(0.16f, 0.55f), m.R(0.04f)); },
               {0.55f, 0.36f, 0.2f, 1}, m.Part());
    m.pt.Shape([&](Vec2 p) { return sdf::Circle(p, m.P(0.15f, 0.58f), m.R(0.075f)); },
               {0.55f, 0.36f, 0.2f, 1}, m.Part());
    // The second arm follows the club, so the hand lies over the handle.
    m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(0.38f, 0.42f), m.P(0.28f, 0.32f), m.R(0.045f)); },
               m.c, m.Part());
    return {m.w * 0.5f, m.h * 0.32f, m.w * 0.3f, m.h * 0.12f};
}

LabelSpot Orc(M& m) {
    Humanoid(m, m.c, m.acc, 0.17f);
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Circle(p, m.P(0.33f, 0.45f), m.R(0.09f)),
                              sdf::Circle(p, m.P(0.67f, 0.45f), m.R(0.09f)));
        },
        m.acc.Scaled(0.8f), m.Part());
    // The tusks have their base at 0.52 and their tips at 0.6, so they point upward from the lower
    // face.
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Polygon(p, {m.P(0.4f, 0.52f), m.P(0.43f, 0.6f), m.P(0.46f, 0.52f)}),
                              sdf::Polygon(p, {m.P(0.54f, 0.52f), m.P(0.57f, 0.6f), m.P(0.6f, 0.52f)}));
        },
        kWhite, m.Fine());
    // The last argument replaces the default dark pupil with a red one.
    Eye(m, m.P(0.43f, 0.64f), m.R(0.045f), {0.8f, 0.1f, 0.1f, 1});
    Eye(m, m.P(0.57f, 0.64f), m.R(0.045f), {0.8f, 0.1f, 0.1f, 1});
    m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(0.26f, 0.2f), m.P(0.26f, 0.7f), m.R(0.03f)); },
               {0.5f, 0.33f, 0.18f, 1}, m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            // The second operand is negative to the right of 0.26, so half a disc remains as the
            // axe blade, with its straight edge along the middle of the handle. Both use 0.26;
            // move them together.
            return sdf::Intersect(sdf::Circle(p, m.P(0.26f, 0.62f), m.R(0.15f)), m.P(0.26f, 0).x - p.x);
        },
        {0.75f, 0.78f, 0.82f, 1}, m.Body());
    return {m.w * 0.5f, m.h * 0.3f, m.w * 0.3f, m.h * 0.12f};
}

LabelSpot Skeleton(M& m) {
    // Bones take the caller's colour, not kBone, so a tinted skeleton is tinted throughout.
    const Colour bone = m.c;
    auto seg = [&](Vec2 a, Vec2 b, float r) {
        m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, a, b, r); }, bone, m.Part());
    };
    seg(m.P(0.44f, 0.24f), m.P(0.42f, 0.05f), m.R(0.035f));
    seg(m.P(0.56f, 0.24f), m.P(0.58f, 0.05f), m.R(0.035f));
    seg(m.P(0.5f, 0.24f), m.P(0.5f, 0.5f), m.R(0.035f));
    for (int k = 0; k < 3; ++k) {
        // The ribs lie at heights 0.30, 0.37 and 0.44, all across the spine, which runs from 0.24
        // to 0.5.
        const float y = 0.3f + 0.07f * static_cast<float>(k);
        seg(m.P(0.38f, y), m.P(0.62f, y), m.R(0.025f));
    }
    seg(m.P(0.4f, 0.46f), m.P(0.28f, 0.3f), m.R(0.03f));
    seg(m.P(0.6f, 0.46f), m.P(0.7f, 0.3f), m.R(0.03f));
    // The blade starts at (0.28, 0.3), where the left arm ends, so moving that hand means moving
    // this point too.
    m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(0.28f, 0.3f), m.P(0.18f, 0.66f), m.R(0.025f)); },
               {0.72f, 0.74f, 0.8f, 1}, m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Circle(p, m.P(0.5f, 0.66f), m.R(0.16f)),
                              sdf::RoundBox(p, m.P(0.5f, 0.53f), m.R(0.09f), m.R(0.05f), m.R(0.02f)));
        },
        bone, m.Body());
    m.pt.Flat(
        [&](Vec2 p) {
            return sdf::Union(sdf::Circle(p, m.P(0.44f, 0.66f), m.R(0.045f)),
                              sdf::Circle(p, m.P(0.56f, 0.66f), m.R(0.045f)));
        },
        kInk);
    // The glowing pupils are smaller than the sockets, 0.02 against 0.045, and must follow them or
    // the dark circles would cover the light.
    GlowEye(m, m.P(0.44f, 0.66f), m.R(0.02f));
    GlowEye(m, m.P(0.56f, 0.66f), m.R(0.02f));
    return {m.w * 0.5f, m.h * 0.14f, m.w * 0.5f, m.h * 0.11f};
}

LabelSpot Golem(M& m) {
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::RoundBox(p, m.P(0.4f, 0.1f), m.R(0.08f), m.h * 0.09f, m.R(0.03f)),
                              sdf::RoundBox(p, m.P(0.66f, 0.1f), m.R(0.08f), m.h * 0.09f, m.R(0.03f)));
        },
        m.c.Scaled(0.8f), m.Part());
    m.pt.Shape(
        [&](Vec2 p) { return sdf::RoundBox(p, m.P(0.53f, 0.42f), m.w * 0.3f, m.h * 0.25f, m.R(0.1f)); }, m.c,
        m.Body());
    m.pt.Shape(
        [&](Vec2 p) { return sdf::RoundBox(p, m.P(0.42f, 0.75f), m.w * 0.14f, m.h * 0.1f, m.R(0.05f)); }, m.c,
        m.Body());
    // The fists differ in size and height, and torso and head are both off centre, so this figure
    // cannot be mirrored around 0.5 like the bat.
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Circle(p, m.P(0.2f, 0.38f), m.R(0.12f)),
                              sdf::Circle(p, m.P(0.86f, 0.36f), m.R(0.1f)));
        },
        m.c.Scaled(0.9f), m.Body());
    m.pt.Flat(
        [&](Vec2 p) {
            // The two segments share the point (0.58, 0.45), which makes them read as one bent
            // crack.
            return sdf::Union(sdf::Segment(p, m.P(0.5f, 0.6f), m.P(0.58f, 0.45f), m.R(0.012f)),
                              sdf::Segment(p, m.P(0.58f, 0.45f), m.P(0.52f, 0.3f), m.R(0.012f)));
        },
        m.c.Scaled(0.45f));
    GlowEye(m, m.P(0.37f, 0.76f), m.R(0.03f));
    GlowEye(m, m.P(0.48f, 0.76f), m.R(0.03f));
    return {m.w * 0.55f, m.h * 0.34f, m.w * 0.4f, m.h * 0.14f};
}

LabelSpot Mushroom(M& m) {
    m.pt.Shape(
        [&](Vec2 p) { return sdf::RoundBox(p, m.P(0.5f, 0.26f), m.w * 0.15f, m.h * 0.21f, m.R(0.08f)); },
        m.acc, m.Body());
    m.pt.Shape(
        [&](Vec2 p) {
            // Keeps the part of the ellipse above 0.46 as a cap with a flat underside. The stalk
            // reaches 0.26 + 0.21 = 0.47, so its top edge is hidden beneath the cap painted after
            // it.
            return sdf::Intersect(sdf::Ellipse(p, m.P(0.5f, 0.5f), m.w * 0.45f, m.h * 0.34f),
                                  m.Y(0.46f) - p.y);
        },
        m.c, m.Body());
    m.pt.Flat(
        [&](Vec2 p) {
            float d = sdf::Circle(p, m.P(0.32f, 0.64f), m.R(0.06f));
            d = sdf::Union(d, sdf::Circle(p, m.P(0.55f, 0.75f), m.R(0.07f)));
            return sdf::Union(d, sdf::Circle(p, m.P(0.74f, 0.58f), m.R(0.05f)));
        },
        kWhite.WithAlpha(0.9f));
    Eye(m, m.P(0.44f, 0.3f), m.R(0.045f));
    Eye(m, m.P(0.56f, 0.3f), m.R(0.045f));
    return {m.w * 0.5f, m.h * 0.13f, m.w * 0.28f, m.h * 0.1f};
}

LabelSpot Plant(M& m) {
    const Colour stem{0.3f, 0.62f, 0.25f, 1};
    m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(0.55f, 0.05f), m.P(0.5f, 0.45f), m.R(0.05f)); }, stem,
               m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            // Each leaf turns around its own centre, and the opposite signs of the angles make the
            // two lean in opposite ways.
            return sdf::Union(
                sdf::Ellipse(sdf::Rotate(p, m.P(0.7f, 0.2f), 40), m.P(0.7f, 0.2f), m.R(0.16f), m.R(0.06f)),
                sdf::Ellipse(sdf::Rotate(p, m.P(0.36f, 0.16f), -35), m.P(0.36f, 0.16f), m.R(0.15f),
                             m.R(0.055f)));
        },
        stem.Lightened(0.15f), m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            const float head = sdf::Circle(p, m.P(0.48f, 0.6f), m.R(0.22f));
            const float jaw = sdf::Polygon(p, {m.P(0.2f, 0.64f), m.P(0.5f, 0.6f), m.P(0.2f, 0.5f)});
            // Cuts a wedge out of the head to open the mouth. The wedge narrows to its tip at
            // (0.5, 0.6) and widens leftward past the head's edge, so the mouth is open on that
            // side.
            return sdf::Subtract(head, jaw);
        },
        m.c, m.Body());
    m.pt.Shape(
        [&](Vec2 p) {
            // One tooth hangs to 0.58 and the other rises to 0.57, so their tips almost meet
            // inside the opening. Changing the wedge means moving the teeth with it.
            return sdf::Union(sdf::Polygon(p, {m.P(0.3f, 0.62f), m.P(0.34f, 0.58f), m.P(0.37f, 0.62f)}),
                              sdf::Polygon(p, {m.P(0.3f, 0.53f), m.P(0.34f, 0.57f), m.P(0.37f, 0.53f)}));
        },
        kWhite, m.Fine());
    Eye(m, m.P(0.52f, 0.72f), m.R(0.055f));
    return {m.w * 0.55f, m.h * 0.52f, m.w * 0.28f, m.h * 0.1f};
}

LabelSpot Bat(M& m) {
    m.pt.Shape(
        [&](Vec2 p) {
            const float left =
                sdf::Polygon(p, {m.P(0.4f, 0.62f), m.P(0.04f, 0.8f), m.P(0.1f, 0.56f), m.P(0.03f, 0.42f),
                                 m.P(0.18f, 0.47f), m.P(0.28f, 0.38f), m.P(0.4f, 0.5f)});
            // Mirrors the left wing point by point with x replaced by 1 - x, such as 0.04 and
            // 0.96, so a change to one wing needs the same change in the other. The inner edges at
            // 0.4 and 0.6 disappear under the body on a square canvas.
            const float right =
                sdf::Polygon(p, {m.P(0.6f, 0.62f), m.P(0.96f, 0.8f), m.P(0.9f, 0.56f), m.P(0.97f, 0.42f),
                                 m.P(0.82f, 0.47f), m.P(0.72f, 0.38f), m.P(0.6f, 0.5f)});
            return sdf::Union(left, right);
        },
        m.acc, m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            float d = sdf::Circle(p, m.P(0.5f, 0.55f), m.R(0.16f));
            d = sdf::Union(d, sdf::Polygon(p, {m.P(0.38f, 0.64f), m.P(0.4f, 0.8f), m.P(0.46f, 0.68f)}));
            return sdf::Union(d, sdf::Polygon(p, {m.P(0.62f, 0.64f), m.P(0.6f, 0.8f), m.P(0.54f, 0.68f)}));
        },
        m.c, m.Body());
    Eye(m, m.P(0.45f, 0.58f), m.R(0.04f));
    Eye(m, m.P(0.55f, 0.58f), m.R(0.04f));
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Polygon(p, {m.P(0.45f, 0.49f), m.P(0.47f, 0.44f), m.P(0.49f, 0.49f)}),
                              sdf::Polygon(p, {m.P(0.51f, 0.49f), m.P(0.53f, 0.44f), m.P(0.55f, 0.49f)}));
        },
        kWhite, m.Fine());
    // The label hangs in the empty space under the body.
    return {m.w * 0.5f, m.h * 0.27f, m.w * 0.5f, m.h * 0.12f};
}

LabelSpot Ghost(M& m) {
    m.pt.Shape(
        [&](Vec2 p) {
            float d = sdf::Union(sdf::Circle(p, m.P(0.5f, 0.6f), m.R(0.26f)),
                                 sdf::RoundBox(p, m.P(0.5f, 0.44f), m.w * 0.26f, m.h * 0.16f, m.R(0.02f)));
            // The circles are centred on the lower edge of the box, 0.44 - 0.16 = 0.28, so each
            // bites a half-round notch into it and the hem looks wavy.
            for (float x : {0.37f, 0.63f}) d = sdf::Subtract(d, sdf::Circle(p, m.P(x, 0.28f), m.R(0.07f)));
            return d;
        },
        m.c.WithAlpha(0.92f), m.Body());
    m.pt.Flat(
        [&](Vec2 p) {
            return sdf::Union(sdf::Ellipse(p, m.P(0.42f, 0.62f), m.R(0.035f), m.R(0.06f)),
                              sdf::Ellipse(p, m.P(0.56f, 0.62f), m.R(0.035f), m.R(0.06f)));
        },
        kInk);
    m.pt.Flat([&](Vec2 p) { return sdf::Ellipse(p, m.P(0.48f, 0.5f), m.R(0.03f), m.R(0.04f)); }, kInk);
    return {m.w * 0.5f, m.h * 0.2f, m.w * 0.5f, m.h * 0.12f};
}

LabelSpot Bird(M& m) {
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(p, {m.P(0.72f, 0.52f), m.P(0.95f, 0.62f), m.P(0.92f, 0.42f)});
        },
        m.c.Scaled(0.8f), m.Part());
    m.pt.Shape([&](Vec2 p) { return sdf::Ellipse(p, m.P(0.52f, 0.5f), m.w * 0.25f, m.h * 0.16f); }, m.c,
               m.Body());
    // The wing is painted over the body and before the head, so the head stays in front of both.
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(p, {m.P(0.42f, 0.56f), m.P(0.66f, 0.92f), m.P(0.74f, 0.56f)});
        },
        m.c.Scaled(0.9f), m.Body());
    m.pt.Shape([&](Vec2 p) { return sdf::Circle(p, m.P(0.3f, 0.6f), m.R(0.13f)); }, m.c, m.Body());
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(p, {m.P(0.2f, 0.64f), m.P(0.05f, 0.58f), m.P(0.2f, 0.53f)});
        },
        m.acc, m.Fine());
    Eye(m, m.P(0.28f, 0.63f), m.R(0.04f));
    return {m.w * 0.55f, m.h * 0.45f, m.w * 0.34f, m.h * 0.12f};
}

LabelSpot Eyeball(M& m) {
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Polygon(p, {m.P(0.22f, 0.6f), m.P(0.04f, 0.8f), m.P(0.1f, 0.5f)}),
                              sdf::Polygon(p, {m.P(0.78f, 0.6f), m.P(0.96f, 0.8f), m.P(0.9f, 0.5f)}));
        },
        m.acc, m.Part());
    // The ball stays white whatever colour is passed; the main colour goes only to the iris. The
    // style follows Body() except for a darkened accent in its second field.
    m.pt.Shape([&](Vec2 p) { return sdf::Circle(p, m.P(0.5f, 0.55f), m.R(0.3f)); }, kWhite,
               ShapeStyle{-1, m.acc.Scaled(0.6f), true, true});
    // Iris, pupil and highlight sit at 0.42, 0.38 and 0.36, each further left than the one before,
    // so the eye looks left. The pupil stays inside the iris, reaching 0.31 on a square canvas
    // where the iris reaches 0.27.
    m.pt.Shape([&](Vec2 p) { return sdf::Circle(p, m.P(0.42f, 0.56f), m.R(0.15f)); }, m.c, m.Part());
    m.pt.Flat([&](Vec2 p) { return sdf::Circle(p, m.P(0.38f, 0.56f), m.R(0.07f)); }, kInk);
    m.pt.Flat([&](Vec2 p) { return sdf::Circle(p, m.P(0.36f, 0.6f), m.R(0.025f)); }, kWhite);
    return {m.w * 0.5f, m.h * 0.15f, m.w * 0.5f, m.h * 0.12f};
}

LabelSpot Wisp(M& m) {
    m.pt.Glow([&](Vec2 p) { return sdf::Circle(p, m.P(0.5f, 0.45f), m.R(0.2f)); }, m.c.WithAlpha(0.5f),
              m.R(0.2f));
    // Depends on a pictogram registered as "flame"; IconPainter::Draw throws if the name is
    // missing. The glow lies behind it and the eyes are added on top.
    IconPainter::Draw(m.pt, "flame", {m.w * 0.5f, m.h * 0.52f, m.R(0.7f)}, m.c, m.acc);
    Eye(m, m.P(0.43f, 0.42f), m.R(0.045f));
    Eye(m, m.P(0.56f, 0.42f), m.R(0.045f));
    return {m.w * 0.5f, m.h * 0.12f, m.w * 0.5f, m.h * 0.12f};
}

LabelSpot Dragon(M& m) {
    m.pt.Shape(
        [&](Vec2 p) {
            float d =
                sdf::Polygon(p, {m.P(0.52f, 0.5f), m.P(0.6f, 0.96f), m.P(0.98f, 0.8f), m.P(0.86f, 0.5f)});
            // Three circles along the wing's lower edge are cut out one after another, leaving a
            // scalloped edge with points between them.
            for (float u : {0.66f, 0.78f, 0.9f})
                d = sdf::Subtract(d, sdf::Circle(p, m.P(u, 0.5f), m.R(0.07f)));
            return d;
        },
        m.c.Scaled(0.7f), m.Part());
    m.pt.Flat(
        [&](Vec2 p) {
            return sdf::Union(sdf::Segment(p, m.P(0.6f, 0.94f), m.P(0.66f, 0.56f), m.R(0.012f)),
                              sdf::Segment(p, m.P(0.6f, 0.94f), m.P(0.84f, 0.56f), m.R(0.012f)));
        },
        m.c.Scaled(0.45f));
    m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(0.84f, 0.32f), m.P(0.98f, 0.16f), m.R(0.06f)); }, m.c,
               m.Part());
    for (float x : {0.45f, 0.72f})
        m.pt.Shape([&](Vec2 p) { return sdf::Segment(p, m.P(x, 0.3f), m.P(x, 0.06f), m.R(0.06f)); },
                   m.c.Scaled(0.8f), m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            // The neck joins the body in one union, so no outline separates them. Wing, tail and
            // legs come earlier and have their inner ends covered.
            return sdf::Union(sdf::Ellipse(p, m.P(0.6f, 0.38f), m.w * 0.3f, m.h * 0.2f),
                              sdf::Segment(p, m.P(0.42f, 0.45f), m.P(0.3f, 0.66f), m.R(0.09f)));
        },
        m.c, m.Body());
    m.pt.Shape([&](Vec2 p) { return sdf::Ellipse(p, m.P(0.56f, 0.3f), m.w * 0.18f, m.h * 0.08f); }, m.acc,
               m.Part());
    // Horns go before the head, which then hides their bases.
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Polygon(p, {m.P(0.26f, 0.76f), m.P(0.3f, 0.93f), m.P(0.33f, 0.76f)}),
                              sdf::Polygon(p, {m.P(0.33f, 0.75f), m.P(0.4f, 0.9f), m.P(0.39f, 0.72f)}));
        },
        kBone, m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Ellipse(p, m.P(0.26f, 0.7f), m.R(0.13f), m.R(0.09f)),
                              sdf::RoundBox(p, m.P(0.13f, 0.66f), m.R(0.09f), m.R(0.05f), m.R(0.03f)));
        },
        m.c, m.Body());
    GlowEye(m, m.P(0.24f, 0.73f), m.R(0.025f));
    return {m.w * 0.62f, m.h * 0.4f, m.w * 0.36f, m.h * 0.12f};
}

LabelSpot Demon(M& m) {
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Polygon(p, {m.P(0.4f, 0.62f), m.P(0.08f, 0.9f), m.P(0.12f, 0.5f)}),
                              sdf::Polygon(p, {m.P(0.6f, 0.62f), m.P(0.92f, 0.9f), m.P(0.88f, 0.5f)}));
        },
        m.acc.Scaled(0.7f), m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Segment(p, m.P(0.42f, 0.25f), m.P(0.38f, 0.04f), m.R(0.06f)),
                              sdf::Segment(p, m.P(0.58f, 0.25f), m.P(0.62f, 0.04f), m.R(0.06f)));
        },
        m.c.Scaled(0.7f), m.Part());
    m.pt.Shape(
        [&](Vec2 p) {
            // The torso narrows from 0.44 of the width at the shoulders to 0.24 at the hips.
            // Subtracting R(0.03) grows it a little and rounds its corners.
            return sdf::Polygon(
                       p, {m.P(0.28f, 0.58f), m.P(0.72f, 0.58f), m.P(0.62f, 0.22f), m.P(0.38f, 0.22f)}) -
                   m.R(0.03f);
        },
        m.c, m.Body());
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Segment(p, m.P(0.3f, 0.54f), m.P(0.2f, 0.3f), m.R(0.05f)),
                              sdf::Segment(p, m.P(0.7f, 0.54f), m.P(0.8f, 0.3f), m.R(0.05f)));
        },
        m.c, m.Part());
    // Wings, legs, arms, horns and eyes are all mirrored around x = 0.5, so edit both halves
    // together.
    m.pt.Shape(
        [&](Vec2 p) {
            return sdf::Union(sdf::Polygon(p, {m.P(0.4f, 0.76f), m.P(0.3f, 0.95f), m.P(0.46f, 0.8f)}),
                              sdf::Polygon(p, {m.P(0.6f, 0.76f), m.P(0.7f, 0.95f), m.P(0.54f, 0.8f)}));
        },
        kBone, m.Part());
    m.pt.Shape([&](Vec2 p) { return sdf::Circle(p, m.P(0.5f, 0.69f), m.R(0.14f)); }, m.c, m.Body());
    GlowEye(m, m.P(0.45f, 0.71f), m.R(0.025f));
    GlowEye(m, m.P(0.55f, 0.71f), m.R(0.025f));
    return {m.w * 0.5f, m.h * 0.38f, m.w * 0.26f, m.h * 0.1f};
}

using KindFn = std::function<LabelSpot(M&)>;

// The table is built on first use and then shared by later calls. Slime is wrapped in lambdas
// because its crown flag does not fit the common signature; both slime kinds run the same code.
const std::map<std::string, KindFn>& Kinds() {
    static const std::map<std::string, KindFn> kinds = {
        {"slime", [](M& m) { return Slime(m, false); }},
        {"kingslime", [](M& m) { return Slime(m, true); }},
        {"beast", Beast},
        {"goblin", Goblin},
        {"skeleton", Skeleton},
        {"golem", Golem},
        {"mushroom", Mushroom},
        {"plant", Plant},
        {"orc", Orc},
        {"bat", Bat},
        {"ghost", Ghost},
        {"bird", Bird},
        {"eyeball", Eyeball},
        {"wisp", Wisp},
        {"dragon", Dragon},
        {"demon", Demon},
    };
    return kinds;
}

}  // namespace

LabelSpot MonsterPainter::Draw(Painter& painter, const std::string& kind, const Colour& colour,
                               const std::optional<Colour>& accent) {
    const auto it = Kinds().find(kind);
    // An unknown kind fails here, before anything has been painted.
    if (it == Kinds().end()) throw std::runtime_error("unknown monster kind: " + kind);
    // Without an accent, the main colour scaled by 0.65 stands in, so two-coloured kinds still
    // show contrast. The values fill the fields of M in declaration order, so reordering those
    // fields breaks this line.
    M m{painter, colour, accent.value_or(colour.Scaled(0.65f)), static_cast<float>(painter.Width()),
        static_cast<float>(painter.Height())};
    // The returned spot is already in canvas pixels. For a slime on a 200 x 100 canvas it is
    // centred at (100, 15) with a box of 120 x 14.
    return it->second(m);
}
