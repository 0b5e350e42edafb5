/*
 * Paints a themed landscape from back to front: sky, sun disc, clouds, two rows of hills, ground,
 * props, lane and, for a card, the frame line. The theme name picks a palette and also the prop
 * shapes. Positions and most sizes are fractions of the canvas width or height, measured from the
 * bottom left, so one layout serves any size. Small variations come from a hash of fixed indices,
 * so a given theme and size always produces the same layout.
 */
#include "ScenePainter.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

using sdf::Vec2;

namespace {

// One palette per scene. The table below fills it by position, so adding or reordering a field
// means changing each entry in step. Far and near colour the two rows of hills, and propAccent
// colours trunks, snow caps, cracks or windows depending on the theme.
struct Theme {
    Colour skyTop, skyBottom, far, near, groundTop, groundBottom, lane, prop, propAccent;
    bool sun;
};

// Built on the first call and then shared, so the reference Draw takes to an entry stays valid. A
// new entry here also needs its own branch in Props, or it gets the towers of the final else.
const std::map<std::string, Theme>& Themes() {
    static const std::map<std::string, Theme> themes = {
        {"meadow",
         {{0.42f, 0.72f, 0.98f, 1},
          {0.78f, 0.92f, 1.0f, 1},
          {0.55f, 0.78f, 0.62f, 1},
          {0.38f, 0.68f, 0.36f, 1},
          {0.47f, 0.76f, 0.35f, 1},
          {0.3f, 0.55f, 0.24f, 1},
          {0.78f, 0.66f, 0.45f, 1},
          {0.26f, 0.56f, 0.25f, 1},
          {0.5f, 0.34f, 0.2f, 1},
          true}},
        {"desert",
         {{0.98f, 0.72f, 0.42f, 1},
          {1.0f, 0.9f, 0.68f, 1},
          {0.9f, 0.7f, 0.45f, 1},
          {0.86f, 0.6f, 0.34f, 1},
          {0.94f, 0.78f, 0.5f, 1},
          {0.8f, 0.6f, 0.34f, 1},
          {0.98f, 0.86f, 0.62f, 1},
          {0.36f, 0.6f, 0.3f, 1},
          {0.3f, 0.5f, 0.25f, 1},
          true}},
        {"snow",
         {{0.55f, 0.68f, 0.86f, 1},
          {0.86f, 0.92f, 0.98f, 1},
          {0.78f, 0.84f, 0.92f, 1},
          {0.68f, 0.76f, 0.86f, 1},
          {0.94f, 0.97f, 1.0f, 1},
          {0.76f, 0.84f, 0.92f, 1},
          {0.84f, 0.9f, 0.96f, 1},
          {0.22f, 0.42f, 0.36f, 1},
          {1, 1, 1, 1},
          false}},
        {"lava",
         {{0.22f, 0.08f, 0.1f, 1},
          {0.62f, 0.22f, 0.12f, 1},
          {0.3f, 0.14f, 0.14f, 1},
          {0.22f, 0.12f, 0.12f, 1},
          {0.32f, 0.2f, 0.18f, 1},
          {0.16f, 0.1f, 0.1f, 1},
          {0.42f, 0.28f, 0.22f, 1},
          {0.2f, 0.13f, 0.13f, 1},
          {1.0f, 0.45f, 0.1f, 1},
          false}},
        {"castle",
         {{0.2f, 0.18f, 0.38f, 1},
          {0.52f, 0.42f, 0.62f, 1},
          {0.32f, 0.28f, 0.46f, 1},
          {0.26f, 0.22f, 0.36f, 1},
          {0.46f, 0.44f, 0.5f, 1},
          {0.3f, 0.28f, 0.34f, 1},
          {0.58f, 0.56f, 0.6f, 1},
          {0.22f, 0.2f, 0.3f, 1},
          {1.0f, 0.85f, 0.4f, 1},
          false}},
    };
    return themes;
}

// Repeatable pseudo-random value from 0 up to but not including 1. The unsigned arithmetic wraps
// by definition, and keeping only 24 bits lets the float hold the number exactly, so it cannot
// round up to 1.
float Hash(int a, int b) {
    std::uint32_t x = static_cast<std::uint32_t>(a) * 2654435761u ^ static_cast<std::uint32_t>(b) * 40503u;
    x ^= x >> 15;
    x *= 0x2c1b3c6du;
    x ^= x >> 12;
    return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

// Area below a wavy horizon (base + sum of sines), as a distance-like field.
float Hills(Vec2 p, float w, float base, float amp, int seed) {
    // Adds three sines with amplitudes amp, amp/2 and amp/3, so the horizon strays at most about
    // 1.83 amp from base. The seed stretches each frequency by 0.7 to 1.7 and shifts its phase,
    // giving each row of hills its own outline. The result is the vertical gap to the horizon,
    // which is larger than the true distance on slopes.
    float y = base;
    for (int k = 1; k <= 3; ++k) {
        const float f = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / w;
        y += amp / static_cast<float>(k) *
             std::sin(p.x * f * (0.7f + Hash(seed, k)) + 6.0f * Hash(seed, k + 9));
    }
    return p.y - y;
}

// Sets five props along the upper edge of the ground. Parts joined by Union in one field share a
// single outline; parts drawn by a separate call lie on top of the earlier ones. The fields
// capture locals by reference, which works because Painter calls them only before it returns.
void Props(Painter& pt, const std::string& theme, const Theme& th, float w, float h, float groundY) {
    // An explicit outline replaces the automatic one, which would reach 5 pixels on any canvas
    // over 130: here a width of 1200 gives 4, and widths under 450 give 1.5.
    const ShapeStyle style{std::max(1.5f, w / 300.0f), std::nullopt, true, false};
    for (int k = 0; k < 5; ++k) {
        // Each prop has its own slot 0.21 of the width apart and moves at most 0.06 within it, so
        // the order never changes. The last one lands between 0.92 and 0.98 of the width.
        const float x = w * (0.08f + 0.21f * static_cast<float>(k) + 0.06f * Hash(k, 1));
        const float s = h * (0.09f + 0.04f * Hash(k, 2));
        const float y = groundY + h * 0.01f;
        if (theme == "meadow") {
            pt.Shape(
                [&](Vec2 p) {
                    return sdf::RoundBox(p, {x, y + s * 0.35f}, s * 0.09f, s * 0.35f, s * 0.04f);
                },
                th.propAccent, style);
            // Drawn after the trunk to hide its top: the trunk ends at 0.7 s, while the main crown
            // circle reaches down to 0.5 s.
            pt.Shape(
                [&](Vec2 p) {
                    return sdf::Union(sdf::Circle(p, {x, y + s * 0.95f}, s * 0.45f),
                                      sdf::Circle(p, {x - s * 0.3f, y + s * 0.7f}, s * 0.32f));
                },
                th.prop, style);
        } else if (theme == "desert") {
            pt.Shape(
                [&](Vec2 p) {
                    float d = sdf::RoundBox(p, {x, y + s * 0.5f}, s * 0.12f, s * 0.5f, s * 0.12f);
                    // The arms start 0.1 s from the centre, inside the trunk's half width of 0.12
                    // s, so they join it without a seam.
                    d = sdf::Union(d, sdf::Segment(p, {x - s * 0.1f, y + s * 0.45f},
                                                   {x - s * 0.3f, y + s * 0.7f}, s * 0.08f));
                    return sdf::Union(d, sdf::Segment(p, {x + s * 0.1f, y + s * 0.35f},
                                                      {x + s * 0.3f, y + s * 0.6f}, s * 0.08f));
                },
                th.prop, style);
        } else if (theme == "snow") {
            pt.Shape(
                [&](Vec2 p) {
                    return sdf::Union(sdf::Polygon(p, {{x - s * 0.4f, y + s * 0.2f},
                                                       {x, y + s * 1.2f},
                                                       {x + s * 0.4f, y + s * 0.2f}}),
                                      sdf::RoundBox(p, {x, y + s * 0.1f}, s * 0.07f, s * 0.12f, 0));
                },
                th.prop, style);
            pt.Flat(
                [&](Vec2 p) {
                    // The cap follows the tree's sides exactly: at 0.85 s the tree is 0.4 * (1.2 -
                    // 0.85) = 0.14 s wide on each side.
                    return sdf::Polygon(
                        p,
                        {{x - s * 0.14f, y + s * 0.85f}, {x, y + s * 1.2f}, {x + s * 0.14f, y + s * 0.85f}});
                },
                th.propAccent);
        } else if (theme == "lava") {
            pt.Shape(
                [&](Vec2 p) {
                    return sdf::Polygon(p, {{x - s * 0.45f, y},
                                            {x - s * 0.2f, y + s * 0.7f},
                                            {x + s * 0.15f, y + s * 0.9f},
                                            {x + s * 0.45f, y}});
                },
                th.prop, style);
            pt.Flat(
                [&](Vec2 p) {
                    return sdf::Segment(p, {x - s * 0.05f, y + s * 0.6f}, {x + s * 0.1f, y + s * 0.1f},
                                        s * 0.03f);
                },
                th.propAccent);
        } else {
            pt.Shape(
                [&](Vec2 p) {
                    float d = sdf::RoundBox(p, {x, y + s * 0.6f}, s * 0.22f, s * 0.6f, 0);
                    // Three battlements at -0.16 s, 0 and 0.16 s. Their bottoms at 1.19 s dip just
                    // below the tower's top at 1.2 s, so the union leaves no gap.
                    for (int b = 0; b < 3; ++b)
                        d = sdf::Union(
                            d, sdf::RoundBox(
                                   p, {x - s * 0.16f + s * 0.16f * static_cast<float>(b), y + s * 1.25f},
                                   s * 0.05f, s * 0.06f, 0));
                    return d;
                },
                th.prop, style);
            pt.Flat(
                [&](Vec2 p) {
                    return sdf::RoundBox(p, {x, y + s * 0.8f}, s * 0.05f, s * 0.09f, s * 0.04f);
                },
                th.propAccent);
        }
    }
}

}  // namespace

// The theme is looked up before any painting, so an unknown name throws with the canvas untouched.
// The outline colour is used only for a card.
void ScenePainter::Draw(Painter& pt, const std::string& theme, const Colour& outline, bool card) {
    const auto it = Themes().find(theme);
    if (it == Themes().end()) throw std::runtime_error("unknown scene theme: " + theme);
    const Theme& th = it->second;
    const float w = static_cast<float>(pt.Width());
    const float h = static_cast<float>(pt.Height());
    const float radius = std::min(w, h) * 0.1f;
    // Cards are clipped to a rounded frame; full backdrops cover the whole sprite.
    auto clip = [&](float d, Vec2 p) {
        // Intersect takes the larger distance, so a pixel must be inside both the shape and the
        // frame. The one pixel inset leaves room for the frame's soft edge.
        return card ? sdf::Intersect(
                          d, sdf::RoundBox(p, {w * 0.5f, h * 0.5f}, w * 0.5f - 1, h * 0.5f - 1, radius))
                    : d;
    };
    // Top of the ground band, above the lane's upper edge at 0.27 h. The ground gradient uses h /
    // groundY, about 2.94, as its mix factor, so it follows a change made here.
    const float groundY = h * 0.34f;
    // A constant far below zero counts as inside everywhere, so the sky fills the backdrop or,
    // once clipped, the whole card.
    pt.Gradient([&](Vec2 p) { return clip(-1e3f, p); }, th.skyTop, th.skyBottom);
    if (th.sun)
        pt.Flat(
            [&](Vec2 p) {
                return clip(sdf::Circle(p, {w * 0.86f, h * 0.84f}, h * 0.08f), p);
            },
            {1.0f, 0.97f, 0.8f, 0.9f});
    else
        pt.Flat(
            [&](Vec2 p) {
                return clip(sdf::Circle(p, {w * 0.86f, h * 0.86f}, h * 0.06f), p);
            },
            {1.0f, 0.96f, 0.86f, 0.7f});
    for (int k = 0; k < 3; ++k) {
        const float cx = w * (0.12f + 0.24f * static_cast<float>(k) + 0.06f * Hash(k, 4));
        const float cy = h * (0.74f + 0.1f * Hash(k, 5));
        pt.Flat(
            [&](Vec2 p) {
                // The three puffs are merged into one field because the colour is translucent;
                // separate calls would show brighter patches where they overlap.
                float d = sdf::Ellipse(p, {cx, cy}, w * 0.07f, h * 0.035f);
                d = sdf::Union(d, sdf::Circle(p, {cx - w * 0.03f, cy + h * 0.02f}, h * 0.035f));
                return clip(sdf::Union(d, sdf::Circle(p, {cx + w * 0.025f, cy + h * 0.025f}, h * 0.03f)), p);
            },
            {1, 1, 1, theme == "lava" ? 0.15f : 0.55f});
    }
    // The far row goes first so that the lower near row, based at 0.41 h instead of 0.5 h,
    // overlaps it.
    pt.Flat([&](Vec2 p) { return clip(Hills(p, w, h * 0.5f, h * 0.07f, 1), p); }, th.far);
    pt.Flat([&](Vec2 p) { return clip(Hills(p, w, h * 0.41f, h * 0.045f, 2), p); }, th.near);
    // The gradient spans the whole canvas; extend its top so the ground's upper edge gets groundTop exactly.
    pt.Gradient([&](Vec2 p) { return clip(p.y - groundY, p); },
                th.groundBottom.Mixed(th.groundTop, h / groundY), th.groundBottom);
    Props(pt, theme, th, w, h, groundY);
    // The walking lane: a lighter band the ground monsters and the hero stand on.
    pt.Flat([&](Vec2 p) { return clip(std::fabs(p.y - h * 0.2f) - h * 0.07f, p); }, th.lane.WithAlpha(0.85f));
    // These two lines, each two pixels thick, mark the lane's edges: 0.2 h plus and minus 0.07 h
    // gives 0.27 h and 0.13 h. Move them together with the lane.
    pt.Flat([&](Vec2 p) { return clip(std::fabs(p.y - h * 0.27f) - 1.0f, p); }, th.lane.Scaled(0.8f));
    pt.Flat([&](Vec2 p) { return clip(std::fabs(p.y - h * 0.13f) - 1.0f, p); }, th.lane.Scaled(0.8f));
    if (card) {
        const float o = std::max(2.0f, std::min(w, h) / 40.0f);
        pt.Flat(
            [&](Vec2 p) {
                const float d = sdf::RoundBox(p, {w * 0.5f, h * 0.5f}, w * 0.5f - 1, h * 0.5f - 1, radius);
                // Turns the frame's distance into a ring lying wholly inside its edge: the value
                // is zero at d = 0 and at d = -o. A shorter side of 400 makes it 10 pixels wide.
                // It comes last so that the scene cannot cover it.
                return std::fabs(d + o * 0.5f) - o * 0.5f;
            },
            outline);
    }
}
