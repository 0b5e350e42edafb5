/*
 * Draws weapons pointing up, built from layered shapes whose sizes are fractions of the canvas.
 * Draw checks the kind and then runs one branch after another; each finished weapon returns early,
 * and what is left at the end is a sword. GripLevel reports the height at which the hand holds the
 * weapon, so that callers can place the pivot there.
 */
#include "WeaponPainter.h"

#include <algorithm>
#include <stdexcept>

using sdf::Vec2;

namespace {

// Also the middle of the sword grip, which runs from 0.04 to 0.22. Moving this value shifts the
// wrap on the shafted weapons but not the sword grip.
constexpr float kGrip = 0.13f;
const Colour kWood{0.58f, 0.38f, 0.2f, 1};

}  // namespace

// Must agree with the branches in Draw: a kind added here without a branch of its own would be
// painted as a sword.
bool WeaponPainter::Has(const std::string& kind) {
    return kind == "stick" || kind == "sword" || kind == "axe" || kind == "spear" || kind == "hammer" ||
           kind == "greatsword";
}

float WeaponPainter::GripLevel() {
    return kGrip;
}

void WeaponPainter::Draw(Painter& pt, const std::string& kind, const Colour& colour, const Colour& accent) {
    if (!Has(kind)) throw std::runtime_error("unknown weapon kind: " + kind);
    const float w = static_cast<float>(pt.Width());
    const float h = static_cast<float>(pt.Height());
    const float cx = w * 0.5f;
    const float o = std::max(1.5f, w / 18.0f);
    const ShapeStyle line{o};
    const ShapeStyle shiny{o, std::nullopt, true, true};
    // Maps u from -1..1 across the width and v from 0..1 up the height to pixels. On a 40x100
    // canvas, P(0.5, 0.74) is (30, 74).
    auto P = [&](float u, float v) { return Vec2{cx + u * w * 0.5f, v * h}; };
    const float shaftR = w * 0.09f;
    if (kind == "stick") {
        pt.Shape([&](Vec2 p) { return sdf::Segment(p, P(0, 0.04f), P(0, 0.7f), shaftR * 1.3f); }, colour,
                 shiny);
        pt.Shape([&](Vec2 p) { return sdf::Circle(p, P(0, 0.72f), w * 0.2f); }, colour.Scaled(0.9f), shiny);
        return;
    }
    // Shared handle of three kinds. It is drawn first so that the head added below covers its
    // upper end.
    if (kind == "spear" || kind == "axe" || kind == "hammer") {
        const float top = kind == "spear" ? 0.78f : 0.86f;
        pt.Shape([&](Vec2 p) { return sdf::Segment(p, P(0, 0.03f), P(0, top), shaftR); }, kWood, line);
        pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, P(0, kGrip), shaftR * 1.3f, h * 0.07f, shaftR); },
                 accent.Scaled(0.8f), line);
    }
    if (kind == "spear") {
        pt.Shape(
            [&](Vec2 p) {
                return sdf::Polygon(p, {P(-0.42f, 0.74f), P(0, 0.99f), P(0.42f, 0.74f), P(0, 0.68f)});
            },
            colour, shiny);
        return;
    }
    if (kind == "axe") {
        pt.Shape(
            [&](Vec2 p) {
                // Keeps the part of the circle to the right of a vertical line near the shaft. At
                // w = 40 the circle has its centre at x = 18 and a radius of 19.2, and the blade
                // spans x = 21 to 37.2.
                return sdf::Intersect(sdf::Circle(p, P(-0.1f, 0.78f), w * 0.48f), P(0.05f, 0).x - p.x);
            },
            colour, shiny);
        return;
    }
    if (kind == "hammer") {
        pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, P(0, 0.84f), w * 0.44f, h * 0.11f, w * 0.08f); },
                 colour, shiny);
        pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, P(0, 0.84f), w * 0.12f, h * 0.115f, w * 0.03f); },
                 accent, line);
        return;
    }
    // Swords: grip, guard, blade.
    const float bladeHalf = kind == "greatsword" ? 0.3f : 0.2f;
    pt.Shape([&](Vec2 p) { return sdf::Segment(p, P(0, 0.04f), P(0, 0.22f), shaftR); }, kWood, line);
    pt.Shape([&](Vec2 p) { return sdf::Circle(p, P(0, 0.04f), shaftR * 1.5f); }, accent, line);
    pt.Shape(
        [&](Vec2 p) {
            return sdf::Polygon(p, {P(-bladeHalf, 0.24f), P(bladeHalf, 0.24f), P(bladeHalf, 0.86f),
                                    P(0, 0.99f), P(-bladeHalf, 0.86f)});
        },
        colour, shiny);
    pt.Flat([&](Vec2 p) { return sdf::Segment(p, P(0, 0.28f), P(0, 0.88f), w * 0.025f); },
            colour.Scaled(0.7f));
    // Painted after the blade in order to hide the blade's lower edge at 0.24.
    pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, P(0, 0.24f), w * 0.42f, h * 0.025f, h * 0.02f); }, accent,
             line);
    // Comes last so that the glow lies over the finished sword.
    if (kind == "greatsword")
        pt.Glow([&](Vec2 p) { return sdf::Segment(p, P(0, 0.3f), P(0, 0.9f), w * 0.05f); },
                accent.Lightened(0.5f).WithAlpha(0.45f), w * 0.25f);
}
