#pragma once

#include <functional>
#include <vector>

// Signed distance fields in pixel units: negative inside, positive outside. Shapes are built from these so
// every edge can be antialiased and outlined the same way.
namespace sdf {

struct Vec2 {
    float x = 0;
    float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}

using Field = std::function<float(Vec2)>;

float Length(Vec2 v);
// Point p turned by `degrees` (counter-clockwise, y pointing up) around centre c.
Vec2 Rotate(Vec2 p, Vec2 c, float degrees);

float Circle(Vec2 p, Vec2 c, float r);
float Ellipse(Vec2 p, Vec2 c, float rx, float ry);
float RoundBox(Vec2 p, Vec2 c, float halfW, float halfH, float radius);
// Capsule around the segment a-b.
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius);
float Polygon(Vec2 p, const std::vector<Vec2>& points);
float Diamond(Vec2 p, Vec2 c, float halfW, float halfH);
// Regular star with `points` tips.
float Star(Vec2 p, Vec2 c, float outer, float inner, int points, float turnDegrees);

inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}
inline float Subtract(float a, float b) {
    return a > -b ? a : -b;
}

}  // namespace sdf
