/*
 * Distance functions for basic shapes, each returning a value below zero inside, zero on the edge
 * and above zero outside. They are pure functions of the sample point, so callers can combine
 * results freely. Diamond and Star only build corner lists and leave the distance to Polygon.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdf {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Turns the sample point, not the shape: a field evaluated at the turned point appears rotated the
// opposite way.
Vec2 Rotate(Vec2 p, Vec2 c, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    const Vec2 d = p - c;
    return {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
}

float Circle(Vec2 p, Vec2 c, float r) {
    return Length(p - c) - r;
}

float Ellipse(Vec2 p, Vec2 c, float rx, float ry) {
    // Scaled-circle approximation: exact on the axes, close enough elsewhere for soft placeholder art.
    const Vec2 d = p - c;
    // k is 1 on the edge, so the sign is right everywhere. Both radii must be nonzero.
    const float k = Length({d.x / rx, d.y / ry});
    return (k - 1.0f) * std::min(rx, ry);
}

float RoundBox(Vec2 p, Vec2 c, float halfW, float halfH, float radius) {
    // A radius larger than a half size would turn the inner box inside out; at the limit the box
    // becomes a capsule or circle.
    radius = std::min({radius, halfW, halfH});
    const float qx = std::fabs(p.x - c.x) - halfW + radius;
    const float qy = std::fabs(p.y - c.y) - halfH + radius;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    // Coinciding ends give h = 0, which leaves a circle around a.
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h) - radius;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    const std::size_t n = v.size();
    // Too few corners to enclose anything: the huge distance makes it draw nothing.
    if (n < 3) return 1e9f;
    Vec2 e0 = p - v[0];
    float d = e0.x * e0.x + e0.y * e0.y;
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float len2 = e.x * e.x + e.y * e.y;
        const float h = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec2 b = w - e * h;
        d = std::min(d, b.x * b.x + b.y * b.y);
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Flips the sign for each edge crossed level with p, so winding order does not matter.
        // Including only an edge's lower end counts a shared corner once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Diamond(Vec2 p, Vec2 c, float halfW, float halfH) {
    return Polygon(p, {{c.x, c.y + halfH}, {c.x + halfW, c.y}, {c.x, c.y - halfH}, {c.x - halfW, c.y}});
}

float Star(Vec2 p, Vec2 c, float outer, float inner, int points, float turnDegrees) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // With no turn the first tip points straight up; five points place a corner every 36
        // degrees.
        const float a = (turnDegrees + 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) *
                        std::numbers::pi_v<float> / 180.0f;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(p, v);
}

}  // namespace sdf
