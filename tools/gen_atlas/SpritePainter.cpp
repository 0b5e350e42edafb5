/*
 * Paints one sprite entry onto a canvas of its own size. Paint creates the canvas, DrawShape
 * chooses a branch by the shape word, draws its layers and returns the spot for the label, and
 * DrawLabel then puts the text on top. Simple shapes are built here from distance functions in
 * pixel coordinates with y pointing up; the others go to the icon, monster, hero, weapon, effect
 * and scene painters. Layer order matters, since later calls paint over earlier ones.
 */
#include "SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "EffectPainter.h"
#include "HeroPainter.h"
#include "IconPainter.h"
#include "MonsterPainter.h"
#include "ScenePainter.h"
#include "WeaponPainter.h"

using sdf::Vec2;

namespace {

const Colour kWhite{1, 1, 1, 1};

int Ceil(float v) {
    return static_cast<int>(std::ceil(v));
}

void Ball(Painter& pt, const SpriteEntry& spec) {
    const float w = static_cast<float>(spec.width);
    const float h = static_cast<float>(spec.height);
    const Vec2 c{w * 0.5f, h * 0.5f};
    // One pixel stays free around the disc: a 64x64 sprite gives r = 31.
    const float r = std::min(w, h) * 0.5f - 1.0f;
    pt.Shape([&](Vec2 p) { return sdf::Circle(p, c, r); }, spec.colour,
             ShapeStyle{-1, std::nullopt, true, false});
    // Spherical light from the upper left.
    pt.Flat(
        [&](Vec2 p) {
            return sdf::Ellipse(p, {c.x - r * 0.32f, c.y + r * 0.38f}, r * 0.34f, r * 0.22f);
        },
        kWhite.WithAlpha(0.45f));
    // An empty variant and "none" both leave the ball plain. The accent colours the glyph here,
    // whereas Relic uses it for the rim.
    if (spec.variant != "none" && !spec.variant.empty())
        IconPainter::Draw(pt, spec.variant, {c.x, c.y - r * 0.04f, r * 1.05f}, spec.accent.value_or(kWhite),
                          std::nullopt);
}

// Three layers from back to front: a hexagon in the accent colour or gold, a disc of 0.68 r in the
// main colour, and a white glyph. Unlike in Ball, the variant goes to the icon painter without a
// test for empty.
void Relic(Painter& pt, const SpriteEntry& spec) {
    const float w = static_cast<float>(spec.width);
    const float h = static_cast<float>(spec.height);
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float r = std::min(w, h) * 0.5f - 1.0f;
    const Colour rim = spec.accent.value_or(Colour{0.95f, 0.76f, 0.28f, 1});
    IconPainter::Draw(pt, "hexagon", {c.x, c.y, r * 2.0f}, rim, std::nullopt);
    pt.Shape([&](Vec2 p) { return sdf::Circle(p, c, r * 0.68f); }, spec.colour,
             ShapeStyle{-1, std::nullopt, true, true});
    IconPainter::Draw(pt, spec.variant, {c.x, c.y, r * 0.95f}, kWhite, std::nullopt);
}

}  // namespace

SpritePainter::SpritePainter(LabelRenderer& labels) : labels_(labels) {}

PaintedSprite SpritePainter::Paint(const SpriteEntry& spec) {
    PaintedSprite out{spec.name, Canvas(spec.width, spec.height)};
    // Errors thrown while drawing don't carry the list position, so it is added here. Exceptions
    // of types other than runtime_error pass through unchanged.
    try {
        const LabelSpot spot = DrawShape(spec, out);
        DrawLabel(spec, out.image, spot);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(spec.where + ": " + e.what());
    }
    // Applied after DrawShape, so that values given in the list replace the defaults of the shape.
    if (spec.border) out.border = *spec.border;
    if (spec.pivot) out.pivot = *spec.pivot;
    return out;
}

// The lambdas return a signed distance from a pixel position to the shape's edge, negative inside.
// Most outlines stay one pixel within the canvas, which is where the recurring "- 1" comes from.
LabelSpot SpritePainter::DrawShape(const SpriteEntry& spec, PaintedSprite& out) {
    Painter pt(out.image);
    const float w = static_cast<float>(spec.width);
    const float h = static_cast<float>(spec.height);
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float side = std::min(w, h);
    const float o = pt.AutoOutline();
    const ShapeStyle glossy{-1, std::nullopt, true, true};
    // Default label area: centred, 80% of the width and 42% of the height. Branches whose picture
    // needs the text elsewhere overwrite it.
    LabelSpot spot{c.x, c.y, w * 0.8f, h * 0.42f};
    const std::string& s = spec.shape;
    const std::string& v = spec.variant;

    if (s == "solid") {
        // A constant, strongly negative distance puts each pixel deep inside the shape, so the
        // fill reaches the corners.
        pt.Flat([](Vec2) { return -1e3f; }, spec.colour);
    } else if (s == "rect") {
        pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, c, w * 0.5f, h * 0.5f, 0); }, spec.colour, glossy);
    } else if (s == "round-rect") {
        pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, c, w * 0.5f - 1, h * 0.5f - 1, side * 0.22f); },
                 spec.colour, glossy);
    } else if (s == "circle") {
        // Uses both half sides, so a sprite that isn't square gets an ellipse that fills it.
        pt.Shape([&](Vec2 p) { return sdf::Ellipse(p, c, w * 0.5f - 1, h * 0.5f - 1); }, spec.colour, glossy);
    } else if (s == "diamond") {
        pt.Shape([&](Vec2 p) { return sdf::Diamond(p, c, w * 0.5f - 1, h * 0.5f - 1); }, spec.colour, glossy);
    } else if (s == "ring") {
        // The absolute distance to a middle ellipse, less t / 2, leaves a band of thickness t.
        // That ellipse is shrunk by t / 2 to keep the outer edge one pixel inside the canvas: at
        // 100x100, t is 14, the middle radius is 42 and the band runs from 35 to 49.
        const float t = side * 0.14f;
        pt.Shape(
            [&](Vec2 p) {
                return std::fabs(sdf::Ellipse(p, c, w * 0.5f - 1 - t * 0.5f, h * 0.5f - 1 - t * 0.5f)) -
                       t * 0.5f;
            },
            spec.colour, glossy);
    } else if (s == "bar") {
        const float r = h * 0.5f - 1;
        if (v == "fill") {
            pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, c, w * 0.5f - 1, h * 0.5f - 1, r); }, spec.colour,
                     ShapeStyle{std::max(1.0f, h / 12.0f), std::nullopt, true, true});
        } else if (v.empty()) {
            pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, c, w * 0.5f - 1, h * 0.5f - 1, r); }, spec.colour,
                     ShapeStyle{std::max(1.0f, h / 10.0f), spec.colour.Scaled(0.45f), false, false});
            // Shades the upper part of the trough, three pixels in from its edge. The second term
            // is negative where p.y exceeds c.y + 0.15 h; at h = 20 the shade starts at y = 13.
            pt.Flat(
                [&](Vec2 p) {
                    return sdf::Intersect(sdf::RoundBox(p, c, w * 0.5f - 3, h * 0.5f - 3, r - 2),
                                          c.y + h * 0.15f - p.y);
                },
                Colour{0, 0, 0, 0.25f});
        } else {
            throw std::runtime_error("unknown bar variant: " + v);
        }
        // The left and right borders cover the rounded ends, so that nine-slice stretching affects
        // just the straight middle.
        const int b = Ceil(r + 1);
        out.border = {b, 0, b, 0};
    } else if (s == "frame9") {
        const float r = side * 0.22f;
        const float ow = std::max(2.0f, side / 24.0f);
        pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, c, w * 0.5f - 1, h * 0.5f - 1, r); }, spec.colour,
                 ShapeStyle{ow, spec.accent, true, false});
        const Colour inner = v == "inset" ? spec.colour.Scaled(0.72f) : spec.colour.Lightened(0.12f);
        if (v != "inset" && !v.empty()) throw std::runtime_error("unknown frame9 variant: " + v);
        // Moves the inner panel past the outline and part of the corner curve, so a rim of the
        // outer colour remains visible.
        const float inset = ow + r * 0.35f;
        pt.Shape(
            [&](Vec2 p) { return sdf::RoundBox(p, c, w * 0.5f - 1 - inset, h * 0.5f - 1 - inset, r * 0.6f); },
            inner, ShapeStyle{std::max(1.0f, ow * 0.5f), spec.colour.Scaled(0.8f), v == "inset", false});
        // The border must contain the whole corner with its outline: a side of 96 gives r = 21.12
        // and ow = 4, so b is 27.
        const int b = Ceil(r + ow + 1);
        out.border = {b, b, b, b};
    } else if (s == "button") {
        const float r = side * 0.3f;
        const float lip = std::max(2.0f, h * 0.09f);
        pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, c, w * 0.5f - 1, h * 0.5f - 1, r); },
                 spec.colour.Scaled(0.62f), ShapeStyle{-1, spec.colour.Scaled(0.4f), false, false});
        // The face is raised by half the lip and its half height is reduced by the same amount.
        // Its top therefore keeps the distance o from the top of the darker base, and the full lip
        // shows below it.
        pt.Shape(
            [&](Vec2 p) {
                return sdf::RoundBox(p, {c.x, c.y + lip * 0.5f}, w * 0.5f - 1 - o,
                                     h * 0.5f - 1 - o - lip * 0.5f, r - o);
            },
            spec.colour, ShapeStyle{0, std::nullopt, true, true});
        const int b = Ceil(r + 1);
        // The bottom border also takes in the lip, which would otherwise be stretched with the
        // middle.
        out.border = {b, b + Ceil(lip), b, b};
        spot = {c.x, c.y + lip * 0.5f, w * 0.82f, h * 0.4f};
    } else if (s == "shadow") {
        for (int y = 0; y < spec.height; ++y)
            for (int x = 0; x < spec.width; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - c.x) / (w * 0.5f);
                const float dy = (static_cast<float>(y) + 0.5f - c.y) / (h * 0.5f);
                // k falls from 1 at the centre to 0 on the ellipse that touches the canvas edges.
                // The min stops it from going negative in the corners, where sqrt would give NaN.
                // Halfway out, k is 0.75 and the opacity factor about 0.65.
                const float k = 1.0f - std::min(dx * dx + dy * dy, 1.0f);
                out.image.Blend(x, y, spec.colour, k * std::sqrt(k));
            }
    } else if (s == "icon") {
        IconPainter::Draw(pt, v, {c.x, c.y, side - 2}, spec.colour, spec.accent);
    } else if (s == "badge" || s == "tile") {
        if (s == "badge")
            pt.Shape([&](Vec2 p) { return sdf::Circle(p, c, side * 0.5f - 1); }, spec.colour, glossy);
        else
            pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, c, w * 0.5f - 1, h * 0.5f - 1, side * 0.18f); },
                     spec.colour, glossy);
        if (!v.empty())
            IconPainter::Draw(pt, v, {c.x, c.y, side * 0.6f}, spec.accent.value_or(kWhite), std::nullopt);
    } else if (s == "ball") {
        Ball(pt, spec);
    } else if (s == "relic") {
        Relic(pt, spec);
    } else if (s == "monster") {
        // The monster painter decides where its label goes. The pivot defaults to the middle of
        // the bottom edge.
        spot = MonsterPainter::Draw(pt, v, spec.colour, spec.accent);
        out.pivot = {0.5f, 0.0f};
    } else if (s == "hero") {
        if (!HeroPainter::Has(v)) throw std::runtime_error("unknown hero pose: " + v);
        HeroPainter::Draw(pt, v, spec.frame, spec.colour,
                          spec.accent.value_or(Colour{0.4f, 0.25f, 0.15f, 1}));
        // The level comes from the painter that draws the pose, so the pivot follows when the art
        // is changed there. Weapons do the same with their grip.
        out.pivot = {0.5f, HeroPainter::FeetLevel()};
    } else if (s == "weapon") {
        WeaponPainter::Draw(pt, v, spec.colour, spec.accent.value_or(Colour{0.95f, 0.76f, 0.28f, 1}));
        out.pivot = {0.5f, WeaponPainter::GripLevel()};
    } else if (s == "effect") {
        EffectPainter::Draw(pt, v, spec.frame, spec.frameCount, spec.colour, spec.accent);
    } else if (s == "field" || s == "card") {
        ScenePainter::Draw(pt, v, spec.accent.value_or(spec.colour), s == "card");
        // The label sits low in scenes, centred at a fifth of the height.
        spot = {c.x, h * 0.2f, w * 0.5f, h * 0.16f};
    } else {
        throw std::runtime_error("unknown shape: " + s);
    }
    return spot;
}

void SpritePainter::DrawLabel(const SpriteEntry& spec, Canvas& canvas, const LabelSpot& spot) {
    if (spec.label.empty()) return;
    // Dark text is chosen only when the entry sets no text colour and its main colour is bright.
    // The test uses the colour from the list, not the pixels painted under the label.
    const bool darkText = !spec.textColour && spec.colour.Luminance() > 0.68f;
    const Colour text = spec.textColour.value_or(darkText ? Colour{0.16f, 0.14f, 0.18f, 1} : kWhite);
    // The ring contrasts with the text: dark letters get a translucent white one, light letters a
    // darkened main colour. An explicit text colour is judged by its own luminance, so white text
    // on a yellow sprite gets the dark ring.
    const Colour ring = darkText || text.Luminance() < 0.5f ? Colour{1, 1, 1, 0.75f}
                                                            : spec.colour.Scaled(0.35f).WithAlpha(0.9f);
    labels_.Draw(canvas, spec.label, spot.cx, spot.cy, spot.maxW, spot.maxH, text, ring);
}
