/*
 * Measures distance to a round-ended arc, for use as a glyph shape.
 */
#include "GlyphPen.h"

#include <cmath>
#include <numbers>

using sdf::Vec2;

float GlyphPen::Arc(Vec2 p, Vec2 c, float r, float half, float fromDeg, float toDeg) {
    const float a = std::atan2(p.y - c.y, p.x - c.x) * 180.0f / std::numbers::pi_v<float>;
    // Brings the angle to 0 or more past fromDeg: from 200, a point at -90 gives -290, then 70.
    float t = a - fromDeg;
    while (t < 0) t += 360.0f;
    const float span = toDeg - fromDeg;
    if (t <= span) return std::fabs(sdf::Length(p - c) - r) - half;
    const float a0 = fromDeg * std::numbers::pi_v<float> / 180.0f;
    const float a1 = toDeg * std::numbers::pi_v<float> / 180.0f;
    const Vec2 e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    const Vec2 e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    // Beyond the span, the nearer end point rounds the tip.
    return std::min(sdf::Length(p - e0), sdf::Length(p - e1)) - half;
}
