/*
 * Paints one frame of a battle effect by layering signed-distance shapes on a Painter. Draw looks
 * the kind up in a name table, packs painter, frame, progress and colours into an E, and passes
 * that to the matching function. Smooth motion follows the progress t, while irregular detail
 * comes from Hash, so nothing carries over between frames and they can be drawn in any order.
 * Layers go back to front, so the order of paint calls matters. Distances are in pixels, negative
 * inside a shape, with y growing upward.
 */
#include "EffectPainter.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>
#include <vector>

using sdf::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Deterministic noise in 0..1 from two integers.
float Hash(int a, int b) {
    // The casts to unsigned make negative inputs and overflowing products wrap in a defined way.
    std::uint32_t x = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // The mask keeps 24 bits, which a float holds exactly, and the divisor is 2^24, so the result
    // can be 0 but stays below 1.
    return static_cast<float>(x & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

// Context for painting one frame. It holds the painter by reference, so it must not outlive the
// Draw call that builds it.
struct E {
    Painter& pt;
    int frame;
    int count;
    float t;  // 0 at the first frame, 1 at the last
    Colour c;
    Colour acc;
    float w;
    float h;

    Vec2 C() const { return {w * 0.5f, h * 0.5f}; }
    // Half the shorter side less a 2 pixel margin; effects scale their radii from it to stay
    // inside the image.
    float R() const { return std::min(w, h) * 0.5f - 2.0f; }
};

const Colour kWhite{1, 1, 1, 1};

// Takes the nearest of the segments between neighbouring points. With fewer than two points it
// returns 1e9, which is far outside, so nothing is drawn.
float Polyline(Vec2 p, const std::vector<Vec2>& pts, float r) {
    float d = 1e9f;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, sdf::Segment(p, pts[i], pts[i + 1], r));
    return d;
}

// Splits the line from a to b into equal steps and pushes the inner points sideways along the unit
// normal n. Needs a and b to differ and steps to be at least 1, since both are divided by. Returns
// steps + 1 points; the same seed gives the same path.
std::vector<Vec2> Zigzag(Vec2 a, Vec2 b, int steps, float jitter, int seed) {
    std::vector<Vec2> pts;
    const Vec2 d = b - a;
    const float len = sdf::Length(d);
    const Vec2 n{-d.y / len, d.x / len};
    for (int i = 0; i <= steps; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(steps);
        // The two ends keep offset 0 so the path meets a and b exactly; inner points move by up to
        // jitter to either side.
        const float off = (i == 0 || i == steps) ? 0.0f : (Hash(seed, i) - 0.5f) * 2.0f * jitter;
        pts.push_back(a + d * s + n * off);
    }
    return pts;
}

// Draws the same path three times: a wide accent glow, the main colour, then a white core at 45%
// of the width. The core must come last or the body would hide it.
void Bolt(E& e, const std::vector<Vec2>& pts, float width, float alpha) {
    e.pt.Glow([&](Vec2 p) { return Polyline(p, pts, width); }, e.acc.WithAlpha(0.55f * alpha), width * 4);
    e.pt.Flat([&](Vec2 p) { return Polyline(p, pts, width); }, e.c.WithAlpha(alpha));
    e.pt.Flat([&](Vec2 p) { return Polyline(p, pts, width * 0.45f); }, kWhite.WithAlpha(alpha));
}

void Burst(E& e) {
    const float R = e.R();
    // Ease-out growth: fast at first, then slowing. At t = 0.5 grow is already 0.75, and fade,
    // which drops late, is also 0.75.
    const float grow = 1.0f - (1.0f - e.t) * (1.0f - e.t);
    const float fade = 1.0f - e.t * e.t;
    const Colour hot = e.acc.Mixed(e.c, std::min(e.t * 1.6f, 1.0f));
    const Colour smoke{0.35f, 0.32f, 0.32f, 1};
    // The smoke weight starts from 0 at t = 0.55, so the colour does not jump when the second
    // branch takes over.
    const Colour body = e.t < 0.55f ? hot : hot.Mixed(smoke, (e.t - 0.55f) / 0.45f);
    e.pt.Glow([&](Vec2 p) { return sdf::Circle(p, e.C(), R * (0.2f + 0.5f * grow)); },
              e.c.WithAlpha(0.5f * fade), R * 0.3f);
    e.pt.Flat(
        [&](Vec2 p) {
            float d = sdf::Circle(p, e.C(), R * (0.18f + 0.42f * grow));
            // Six puffs roughen the edge of the central ball. Their hashes use k but not the
            // frame, so each puff keeps its angle and relative size while it grows. At full growth
            // a puff sits at 0.65R with a radius below 0.26R * 1.3 = 0.338R, so it stays within R.
            for (int k = 0; k < 6; ++k) {
                const float a = 2 * kPi * (static_cast<float>(k) + Hash(k, 7)) / 6.0f;
                const float r = R * (0.3f + 0.35f * grow);
                d = sdf::Union(d, sdf::Circle(p, e.C() + Vec2{std::cos(a), std::sin(a)} * r,
                                              R * (0.1f + 0.16f * grow) * (0.7f + 0.6f * Hash(k, 3))));
            }
            return d;
        },
        body.WithAlpha(fade));
    // The white-hot core shrinks from 0.3R to nothing; at t = 0.3 it is 0.15R. The test keeps the
    // radius from going negative after t = 0.6.
    if (e.t < 0.6f)
        e.pt.Flat([&](Vec2 p) { return sdf::Circle(p, e.C(), R * 0.3f * (1.0f - e.t / 0.6f)); },
                  kWhite.Mixed(e.acc, 0.3f).WithAlpha(0.9f));
    e.pt.Flat(
        [&](Vec2 p) {
            // The absolute value turns the circle into a ring. It widens from 0.35R to 0.97R while
            // its half-thickness falls from 0.05R to 0.
            return std::fabs(sdf::Circle(p, e.C(), R * (0.35f + 0.62f * grow))) - R * 0.05f * (1.0f - e.t);
        },
        e.acc.Lightened(0.4f).WithAlpha(0.8f * (1.0f - e.t)));
    // Sparks fly out from 0.25R to 0.95R. With their own radius of 0.045R they end at 0.995R, just
    // inside the limit.
    for (int k = 0; k < 8; ++k) {
        const float a = 2 * kPi * (static_cast<float>(k) + 0.5f * Hash(k, 11)) / 8.0f;
        const Vec2 at = e.C() + Vec2{std::cos(a), std::sin(a)} * (R * (0.25f + 0.7f * grow));
        e.pt.Flat([&](Vec2 p) { return sdf::Circle(p, at, R * 0.045f); }, e.acc.WithAlpha(fade));
    }
}

void Heal(E& e) {
    const float R = e.R();
    // Fades in over the first fifth of the run, then out to 0 on the last frame.
    const float fade = e.t < 0.2f ? e.t / 0.2f : 1.0f - (e.t - 0.2f) / 0.8f;
    e.pt.Flat(
        [&](Vec2 p) {
            return std::fabs(sdf::Ellipse(p, {e.w * 0.5f, e.h * 0.28f}, R * (0.4f + 0.55f * e.t),
                                          R * (0.14f + 0.18f * e.t))) -
                   R * 0.04f;
        },
        e.c.WithAlpha(0.9f * fade));
    for (int k = 0; k < 4; ++k) {
        const float x = e.w * (0.2f + 0.2f * static_cast<float>(k));
        // The crosses rise on phases 0.27 apart, and fmod sends one that passes the top back to
        // the bottom. At t = 0.5 the cross k = 2 has phase 1.04, which wraps to 0.04, so y is
        // 0.224h.
        const float y = e.h * (0.2f + 0.6f * std::fmod(e.t + 0.27f * static_cast<float>(k), 1.0f));
        const float s = R * (0.2f + 0.06f * Hash(k, 5));
        e.pt.Shape(
            [&](Vec2 p) {
                return sdf::Union(sdf::RoundBox(p, {x, y}, s * 0.35f, s, s * 0.15f),
                                  sdf::RoundBox(p, {x, y}, s, s * 0.35f, s * 0.15f));
            },
            e.c.Lightened(0.25f).WithAlpha(fade), ShapeStyle{std::max(1.0f, s * 0.2f)});
    }
    e.pt.Glow(
        [&](Vec2 p) {
            return sdf::Circle(p, {e.w * 0.5f, e.h * 0.45f}, R * 0.2f);
        },
        e.acc.WithAlpha(0.35f * fade), R * 0.6f);
}

void Meteor(E& e) {
    const float r = std::min(e.w, e.h) * 0.26f;
    const Vec2 head{e.w - r - 3, e.h * 0.5f};
    // Flicker and spin follow the frame number rather than t, so their speed per frame does not
    // depend on count. The factor stays within 0.7 to 1.
    const float flick = 0.85f + 0.15f * std::sin(static_cast<float>(e.frame) * 2.1f);
    e.pt.Glow([&](Vec2 p) { return sdf::Circle(p, head, r); }, e.c.WithAlpha(0.5f), r * 0.8f);
    e.pt.Flat(
        [&](Vec2 p) {
            return sdf::Polygon(p, {{head.x, head.y + r * 0.95f},
                                    {head.x - (e.w - 2 * r) * flick, head.y},
                                    {head.x, head.y - r * 0.95f}});
        },
        e.c.WithAlpha(0.85f));
    e.pt.Flat(
        [&](Vec2 p) {
            return sdf::Polygon(p, {{head.x, head.y + r * 0.55f},
                                    {head.x - (e.w - 2 * r) * flick * 0.65f, head.y},
                                    {head.x, head.y - r * 0.55f}});
        },
        e.acc.WithAlpha(0.9f));
    e.pt.Shape(
        [&](Vec2 p) {
            // Turning the sample point about the head spins the rock by 25 degrees a frame without
            // recomputing its corners.
            const Vec2 q = sdf::Rotate(p, head, static_cast<float>(e.frame) * 25.0f);
            return sdf::Polygon(q, {{head.x - r, head.y},
                                    {head.x - r * 0.4f, head.y + r * 0.92f},
                                    {head.x + r * 0.6f, head.y + r * 0.8f},
                                    {head.x + r, head.y - r * 0.1f},
                                    {head.x + r * 0.3f, head.y - r},
                                    {head.x - r * 0.6f, head.y - r * 0.8f}});
        },
        {0.45f, 0.32f, 0.26f, 1}, ShapeStyle{-1, std::nullopt, true, true});
}

void Guide(E& e) {
    // The sine has the same value at t = 0 and t = 1, so the pulse loops smoothly. It runs from
    // 0.72 to 1, and the 3 pixel inset below leaves room for the 2 pixel half-thickness of the
    // outline.
    const float pulse = 0.86f + 0.14f * std::sin(2 * kPi * e.t);
    const float rx = (e.w * 0.5f - 3) * pulse;
    const float ry = (e.h * 0.5f - 3) * pulse;
    e.pt.Flat([&](Vec2 p) { return sdf::Ellipse(p, e.C(), rx, ry); }, e.c.WithAlpha(0.22f));
    e.pt.Flat([&](Vec2 p) { return std::fabs(sdf::Ellipse(p, e.C(), rx, ry)) - 2.0f; }, e.c.WithAlpha(0.95f));
    e.pt.Flat([&](Vec2 p) { return std::fabs(sdf::Ellipse(p, e.C(), rx * 0.55f, ry * 0.55f)) - 1.5f; },
              e.acc.WithAlpha(0.9f));
    // Four ticks point inward along the axes, from the outer ellipse to 0.7 of its radii, stopping
    // short of the inner ring at 0.55.
    for (int k = 0; k < 4; ++k) {
        const float a = kPi * 0.5f * static_cast<float>(k);
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 outer = e.C() + Vec2{dir.x * rx * 1.0f, dir.y * ry * 1.0f};
        const Vec2 inner = e.C() + Vec2{dir.x * rx * 0.7f, dir.y * ry * 0.7f};
        e.pt.Flat([&](Vec2 p) { return sdf::Segment(p, outer, inner, 2.0f); }, e.c);
    }
}

void Thunder(E& e) {
    static const float env[6] = {0.7f, 1.0f, 1.0f, 0.8f, 0.5f, 0.25f};
    // Spreads the six brightness levels over any number of frames. With count 4, frames 0 to 3
    // pick entries 0, 1, 3 and 4. The max avoids a division by zero and the min keeps the index in
    // the table.
    const float alpha = env[std::min(e.frame * 6 / std::max(e.count, 1), 5)];
    // The seed changes with the frame, so the bolt takes a new path each time.
    const auto pts = Zigzag({e.w * 0.5f, e.h - 2}, {e.w * 0.5f, 2}, 9, e.w * 0.22f, e.frame + 1);
    Bolt(e, pts, std::max(1.5f, e.w * 0.06f), alpha);
    // Nine steps give ten points, so an index of 3 to 5 is in range and starts the side branch
    // near the middle. The branch drops by 0.18h, so its ends differ, as Zigzag requires.
    const std::size_t from = 3 + static_cast<std::size_t>(e.frame % 3);
    const Vec2 a = pts[from];
    const Vec2 b{a.x + (Hash(e.frame, 99) - 0.5f) * e.w * 0.8f, a.y - e.h * 0.18f};
    Bolt(e, Zigzag(a, b, 3, e.w * 0.06f, e.frame + 50), std::max(1.0f, e.w * 0.03f), alpha * 0.8f);
}

void Fireball(E& e) {
    const float r = std::min(e.w, e.h) * 0.3f;
    const Vec2 head{e.w - r - 4, e.h * 0.5f};
    e.pt.Glow([&](Vec2 p) { return sdf::Circle(p, head, r); }, e.c.WithAlpha(0.5f), r * 0.7f);
    // Three flame tongues, one below, one on and one above the centre line, change length with the
    // frame. The ball is painted afterwards to cover their blunt ends.
    for (int k = 0; k < 3; ++k) {
        const float len = (e.w - 2 * r) * (0.55f + 0.35f * Hash(e.frame, k));
        const float y = head.y + (static_cast<float>(k) - 1.0f) * r * 0.45f;
        e.pt.Flat(
            [&](Vec2 p) {
                return sdf::Polygon(p,
                                    {{head.x, y + r * 0.5f}, {head.x - r - len, y}, {head.x, y - r * 0.5f}});
            },
            e.c.Mixed(e.acc, 0.3f * static_cast<float>(k)).WithAlpha(0.85f));
    }
    e.pt.Flat([&](Vec2 p) { return sdf::Circle(p, head, r); }, e.c);
    e.pt.Flat([&](Vec2 p) { return sdf::Circle(p, {head.x + r * 0.1f, head.y}, r * 0.62f); }, e.acc);
    e.pt.Flat(
        [&](Vec2 p) {
            return sdf::Circle(p, {head.x + r * 0.2f, head.y}, r * 0.3f);
        },
        kWhite.WithAlpha(0.85f));
}

void Hit(E& e) {
    const float R = e.R();
    const float grow = 0.35f + 0.65f * (1.0f - (1.0f - e.t) * (1.0f - e.t));
    const float fade = 1.0f - e.t;
    // The outer star turns by 10 degrees over the run while the inner one keeps its angle, so
    // their points shift against each other.
    e.pt.Flat([&](Vec2 p) { return sdf::Star(p, e.C(), R * grow, R * grow * 0.35f, 8, 10.0f * e.t); },
              e.c.WithAlpha(fade));
    e.pt.Flat([&](Vec2 p) { return sdf::Star(p, e.C(), R * grow * 0.55f, R * grow * 0.22f, 8, 32.0f); },
              e.acc.WithAlpha(fade));
}

void SparkRing(E& e) {
    const float R = e.R() * (0.55f + 0.4f * e.t);
    std::vector<Vec2> pts;
    // Point 16 repeats point 0 through k % 16, in both angle and hash, which closes the ring
    // without a gap.
    for (int k = 0; k <= 16; ++k) {
        const float a = 2 * kPi * static_cast<float>(k % 16) / 16.0f;
        const float r = R * (0.82f + 0.18f * Hash(e.frame * 31 + k % 16, 3));
        pts.push_back(e.C() + Vec2{std::cos(a), std::sin(a)} * r);
    }
    Bolt(e, pts, std::max(1.2f, R * 0.05f), 1.0f - 0.6f * e.t);
}

void Spark(E& e) {
    // Like Thunder, reseeds by frame for a new path, here running across the image 2 pixels clear
    // of both sides.
    const auto pts = Zigzag({2, e.h * 0.5f}, {e.w - 2, e.h * 0.5f}, 6, e.h * 0.3f, e.frame + 7);
    Bolt(e, pts, std::max(1.2f, e.h * 0.08f), 1.0f - 0.5f * e.t);
}

void IceDrop(E& e) {
    // The drop takes the first 70% of the run and the shatter the rest. With 8 frames, frame 4 (t
    // = 0.571) still falls and frame 5 (t = 0.714) already shows shards.
    const float fall = std::min(e.t / 0.7f, 1.0f);
    const float y = e.h * (0.72f - 0.5f * fall);
    const float hw = e.w * 0.3f;
    if (e.t <= 0.7f) {
        e.pt.Flat(
            [&](Vec2 p) {
                return sdf::Polygon(p, {{e.w * 0.5f - hw * 0.5f, y + e.h * 0.22f},
                                        {e.w * 0.5f, y + e.h * 0.4f},
                                        {e.w * 0.5f + hw * 0.5f, y + e.h * 0.22f}});
            },
            kWhite.WithAlpha(0.35f));
        e.pt.Shape(
            [&](Vec2 p) {
                return sdf::Polygon(p, {{e.w * 0.5f - hw, y + e.h * 0.16f},
                                        {e.w * 0.5f, y + e.h * 0.26f},
                                        {e.w * 0.5f + hw, y + e.h * 0.16f},
                                        {e.w * 0.5f, y - e.h * 0.2f}});
            },
            e.c, ShapeStyle{-1, std::nullopt, true, true});
        return;
    }
    const float s = (e.t - 0.7f) / 0.3f;
    // Five shards spread over the upper side, from 18 to 162 degrees, moving outward as s goes
    // from 0 to 1.
    for (int k = 0; k < 5; ++k) {
        const float a = kPi * (0.1f + 0.8f * static_cast<float>(k) / 4.0f);
        const Vec2 at =
            Vec2{e.w * 0.5f, e.h * 0.14f} + Vec2{std::cos(a), std::sin(a)} * (e.w * 0.38f * (0.4f + s));
        e.pt.Shape([&](Vec2 p) { return sdf::Diamond(p, at, e.w * 0.1f, e.h * 0.05f); },
                   e.c.WithAlpha(1.0f - s * 0.6f), ShapeStyle{1.0f});
    }
}

void Freeze(E& e) {
    const float o = std::max(1.5f, e.w / 40.0f);
    e.pt.Shape([&](Vec2 p) { return sdf::RoundBox(p, e.C(), e.w * 0.5f - 2, e.h * 0.5f - 2, e.w * 0.12f); },
               e.c.WithAlpha(0.45f), ShapeStyle{o, e.c.Scaled(0.8f).WithAlpha(0.9f), false, false});
    const float band = -e.w * 0.3f + e.w * 1.2f * e.t;
    e.pt.Flat(
        [&](Vec2 p) {
            // Lines of equal d are slanted, so this is a diagonal shine. Its centre at mid-height
            // moves from -0.3w to 0.9w, and the intersection clips it to the inside of the
            // outline.
            const float d = std::fabs((p.x - band) + (p.y - e.h * 0.5f) * 0.8f) - e.w * 0.06f;
            return sdf::Intersect(
                d, sdf::RoundBox(p, e.C(), e.w * 0.5f - 2 - o, e.h * 0.5f - 2 - o, e.w * 0.1f));
        },
        kWhite.WithAlpha(0.45f));
    const Vec2 star{e.w * (0.25f + 0.5f * Hash(e.frame, 1)), e.h * (0.3f + 0.5f * Hash(e.frame, 2))};
    e.pt.Flat([&](Vec2 p) { return sdf::Star(p, star, e.w * 0.08f, e.w * 0.02f, 4, 0); }, kWhite);
}

// Built once, on first use. "burst" and "firehit" share a function and differ only in the colours
// the caller passes.
const std::map<std::string, std::function<void(E&)>>& Kinds() {
    static const std::map<std::string, std::function<void(E&)>> kinds = {
        {"burst", Burst},         {"heal", Heal},         {"meteor", Meteor}, {"guide", Guide},
        {"thunder", Thunder},     {"fireball", Fireball}, {"firehit", Burst}, {"spark", Spark},
        {"sparkring", SparkRing}, {"icedrop", IceDrop},   {"freeze", Freeze}, {"hit", Hit},
    };
    return kinds;
}

}  // namespace

void EffectPainter::Draw(Painter& painter, const std::string& kind, int frame, int count,
                         const Colour& colour, const std::optional<Colour>& accent) {
    const auto it = Kinds().find(kind);
    // Throws before anything is painted, so an unknown kind leaves the image untouched.
    if (it == Kinds().end()) throw std::runtime_error("unknown effect kind: " + kind);
    // A single frame gets t = 0 instead of dividing by zero; frame 2 of 5 gets 0.5.
    const float t = count > 1 ? static_cast<float>(frame) / static_cast<float>(count - 1) : 0.0f;
    E e{painter,
        frame,
        count,
        t,
        colour,
        accent.value_or(colour.Lightened(0.5f)),
        static_cast<float>(painter.Width()),
        static_cast<float>(painter.Height())};
    it->second(e);
}
