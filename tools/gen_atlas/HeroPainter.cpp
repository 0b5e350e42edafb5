/*
 * Draws one animation frame of the hero from simple shapes and reports where the weapon sprite
 * attaches. PoseOf turns a pose name and frame number into angles, shifts and tints, and both Draw
 * and AnchorOf start from it. AnchorOf pushes the hand forward through the pose with Forward,
 * while Draw pulls each canvas point back through the inverse and tests it against an unposed
 * figure. The two transforms must stay exact opposites, or the weapon drifts away from the painted
 * hand.
 */
#include "HeroPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

using sdf::Vec2;

namespace {

// Figure layout on a 160 x 160 design grid, scaled to the canvas.
constexpr float kGrid = 160.0f;
constexpr float kFeetY = 6.0f;
const Vec2 kFeet{80, kFeetY};
const Vec2 kHip{80, 46};
const Vec2 kBackShoulder{72, 80};
const Vec2 kFrontShoulder{89, 80};
constexpr float kArmLength = 30.0f;

struct Pose {
    float dx = 0;
    float dy = 0;
    float body = 0;  // whole figure turn around the feet (die: falls backward)
    float lean = 0;  // upper body turn around the hip, positive = backward
    float frontArm = 25;
    float backArm = -15;
    float weapon = -35;  // weapon turn relative to the upper body
    float tint = 0;      // red flash
    float grey = 0;      // fading to grey while dying
};

// Frames wrap by remainder, so frame 5 equals frame 1 in a four-frame pose; frame must not be
// negative, since it indexes the tables. Angles are in degrees.
Pose PoseOf(const std::string& pose, int frame) {
    Pose p;
    if (pose == "idle") {
        static const float bob[4] = {0, 1.5f, 3, 1.5f};
        p.dy = bob[frame % 4];
        p.frontArm = 25 + bob[frame % 4];
        p.weapon = -35 + bob[frame % 4];
    } else if (pose == "attack") {
        static const float arm[4] = {160, 120, 70, 40};
        static const float lean[4] = {8, 0, -12, -4};
        static const float weapon[4] = {40, -20, -100, -60};
        p.frontArm = arm[frame % 4];
        p.lean = lean[frame % 4];
        p.weapon = weapon[frame % 4];
        // The back arm counters the lean: attack frame 2 leans -12, giving -30 + 12 = -18.
        p.backArm = -30 - lean[frame % 4];
    } else if (pose == "damage") {
        p.lean = 14;
        p.dx = -4;
        p.frontArm = 10;
        p.weapon = -10;
        // Even frames flash stronger than odd ones, which makes the hit flicker.
        p.tint = frame % 2 == 0 ? 0.5f : 0.28f;
    } else if (pose == "die") {
        static const float turn[4] = {10, 35, 60, 85};
        static const float shift[4] = {0, 16, 36, 56};
        p.body = turn[frame % 4];
        p.dx = shift[frame % 4];
        p.frontArm = 60;
        p.backArm = 40;
        p.weapon = -60;
        p.grey = 0.15f * static_cast<float>(frame % 4);
    } else {
        throw std::runtime_error("unknown hero pose: " + pose);
    }
    return p;
}

Vec2 Dir(float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::sin(a), -std::cos(a)};  // 0 = down, 90 = forward (right)
}

// Grid point of the upper body or legs -> grid point after the pose.
Vec2 Forward(const Pose& pose, Vec2 q, bool upper) {
    // The lean comes before the turn around the feet because kHip is a point of the unturned
    // figure.
    if (upper) q = sdf::Rotate(q, kHip, pose.lean);
    q = sdf::Rotate(q, kFeet, pose.body);
    return {q.x + pose.dx, q.y + pose.dy};
}

}  // namespace

bool HeroPainter::Has(const std::string& pose) {
    return pose == "idle" || pose == "attack" || pose == "damage" || pose == "die";
}

float HeroPainter::FeetLevel() {
    return kFeetY / kGrid;
}

// Repeats the scale and centring of Draw, so change both together. For idle frame 0 on a 160 x 160
// frame, the hand is about (101.7, 52.8) and the weapon turn is -35.
HeroPainter::Anchor HeroPainter::AnchorOf(const std::string& pose, int frame, int width, int height) {
    const Pose p = PoseOf(pose, frame);
    const float k = std::min(static_cast<float>(width), static_cast<float>(height)) / kGrid;
    const float ox = (static_cast<float>(width) - kGrid * k) * 0.5f;
    const Vec2 hand = Forward(p, kFrontShoulder + Dir(p.frontArm) * kArmLength, true);
    return {ox + hand.x * k, hand.y * k, p.weapon + p.lean + p.body};
}

void HeroPainter::Draw(Painter& painter, const std::string& poseName, int frame, const Colour& colour,
                       const Colour& accent) {
    const Pose pose = PoseOf(poseName, frame);
    const float k =
        std::min(static_cast<float>(painter.Width()), static_cast<float>(painter.Height())) / kGrid;
    // Spare width is split between both sides; spare height stays above the figure, so the feet
    // keep their place near the bottom.
    const float ox = (static_cast<float>(painter.Width()) - kGrid * k) * 0.5f;
    // Canvas point -> design grid point before the pose, for the upper body or the legs.
    auto local = [&](Vec2 p, bool upper) {
        // Undoes Forward in reverse order: shift, then body turn, then lean, with negated angles.
        Vec2 q{(p.x - ox) / k - pose.dx, p.y / k - pose.dy};
        q = sdf::Rotate(q, kFeet, -pose.body);
        if (upper) q = sdf::Rotate(q, kHip, -pose.lean);
        return q;
    };
    auto look = [&](const Colour& c) {
        const Colour red{0.95f, 0.15f, 0.12f, c.a};
        const float lum = c.Luminance();
        // Red is mixed in before grey, and grey uses the luminance of the untinted colour. Alpha
        // is kept.
        return c.Mixed(red, pose.tint).Mixed({lum, lum, lum, c.a}, pose.grey);
    };
    const Colour skin = look({0.96f, 0.8f, 0.64f, 1});
    const Colour tunic = look(colour);
    const Colour hair = look(accent);
    const Colour pants = look({0.25f, 0.27f, 0.38f, 1});
    const Colour belt = look({0.45f, 0.28f, 0.15f, 1});
    // The outline is 3 grid units wide but at least 1.5 pixels, which takes over when k is below
    // 0.5.
    const ShapeStyle part{std::max(1.5f, 3.0f * k)};
    const ShapeStyle body{std::max(1.5f, 3.0f * k), std::nullopt, true, true};
    auto shape = [&](bool upper, auto fn, const Colour& c, const ShapeStyle& st) {
        // Fields are measured in grid units, so multiplying by k turns the distance back into
        // pixels.
        painter.Shape([&](Vec2 p) { return fn(local(p, upper)) * k; }, c, st);
    };

    // Painting runs from back to front: far arm, legs, boots, torso, belt, head, hair, eye, near
    // arm, hand.
    shape(
        true,
        [&](Vec2 q) {
            return sdf::Segment(q, kBackShoulder, kBackShoulder + Dir(pose.backArm) * kArmLength, 6);
        },
        skin.Scaled(0.85f), part);
    shape(
        false,
        [&](Vec2 q) {
            return sdf::Union(sdf::Segment(q, {74, 46}, {71, 12}, 7.5f),
                              sdf::Segment(q, {86, 46}, {89, 12}, 7.5f));
        },
        pants, part);
    shape(
        false,
        [&](Vec2 q) {
            return sdf::Union(sdf::RoundBox(q, {73, 9}, 10, 6, 4), sdf::RoundBox(q, {92, 9}, 10, 6, 4));
        },
        hair.Scaled(0.7f), part);
    shape(
        true,
        [&](Vec2 q) {
            return sdf::RoundBox(q, {80, 66}, 17, 22, 8);
        },
        tunic, body);
    shape(
        true,
        [&](Vec2 q) {
            return sdf::RoundBox(q, {80, 50}, 18, 4, 2);
        },
        belt, part);
    shape(
        true,
        [&](Vec2 q) {
            return sdf::Circle(q, {82, 104}, 20);
        },
        skin, body);
    shape(
        true,
        [&](Vec2 q) {
            // Keeps only the part of the circle above 104, so the hair leaves the lower face free.
            const float cap = sdf::Intersect(sdf::Circle(q, {80, 108}, 21), 104 - q.y);
            return sdf::Union(cap, sdf::Ellipse(q, {64, 100}, 7, 12));
        },
        hair, body);
    painter.Flat(
        [&](Vec2 p) {
            return sdf::Ellipse(local(p, true), {93, 104}, 2.6f, 3.6f) * k;
        },
        look({0.1f, 0.08f, 0.1f, 1}));
    shape(
        true,
        [&](Vec2 q) {
            return sdf::Segment(q, kFrontShoulder, kFrontShoulder + Dir(pose.frontArm) * kArmLength, 6);
        },
        skin, part);
    // The hand's centre uses the same expression as AnchorOf.
    shape(
        true, [&](Vec2 q) { return sdf::Circle(q, kFrontShoulder + Dir(pose.frontArm) * kArmLength, 7); },
        skin, part);
    // The last dying frame keeps 1 - 0.21 = 0.79.
    if (poseName == "die") painter.Target().Fade(1.0f - 0.07f * static_cast<float>(frame % 4));
}
